// Report totals in whole cents: each amount counts as the cents its money text shows,
// so a total equals the sum of the rows above it and no number of additions can
// drift it by a cent.
#pragma once

#include <QString>

namespace reports {

class Cents {
public:
    Cents() = default;
    // The cents of Module1::formatMoney(amount): the amount rounded as it is shown.
    static Cents Of(double amount);

    Cents& operator+=(const Cents& other);
    friend Cents operator+(Cents a, const Cents& b) { return a += b; }
    Cents operator-() const;
    bool IsZero() const { return value_ == 0; }
    bool operator==(const Cents&) const = default;
    int Sign() const { return value_ > 0 ? 1 : (value_ < 0 ? -1 : 0); }

    // "-#,###,###.00", exactly as Module1::formatMoney writes the same amount.
    QString MoneyText() const;
    // Plain number text without grouping or exponent ("-1234.50"), which reads back
    // through platform::Val to the same amount.
    QString PlainText() const;

private:
    // Wide enough that summing any ledger cannot overflow; amounts and sums beyond
    // 10^34 dollars are held at that bound.
    __int128 value_ = 0;
};

} // namespace reports
