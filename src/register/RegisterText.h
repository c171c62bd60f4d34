// Cell texts of the register, made fast enough to fill 100,000 rows at once.
#pragma once

#include <QString>

namespace registerText {

// Exactly Module1::formatMoney(amount), with one allocation in the common case.
QString Money(double amount);

} // namespace registerText
