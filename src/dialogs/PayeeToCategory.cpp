#include "dialogs/PayeeToCategory.h"

#include "platform/Text.h"

#include <QHash>

namespace dialogs {

namespace {

// The payee with each character case-folded on its own, as the case-insensitive
// comparison does, so equal keys are exactly the payees that match.
QString PayeeKey(const QString& payee)
{
    QString key;
    key.reserve(payee.size());
    for (qsizetype i = 0; i < payee.size(); ++i) {
        const QChar c = payee.at(i);
        if (c.isHighSurrogate() && i + 1 < payee.size() && payee.at(i + 1).isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, payee.at(i + 1)));
            key += QString::fromUcs4(&folded, 1);
            ++i;
        } else {
            key += c.toCaseFolded(); // a lone surrogate stays as it is, as in the comparison
        }
    }
    return key;
}

} // namespace

bool PayeesMatch(const QString& a, const QString& b)
{
    return platform::EqualsNoCase(a, b);
}

int SetCategoryForPayee(std::vector<cRecordPtr>& records, const QString& payee, const QString& category)
{
    int changed = 0;
    for (const cRecordPtr& rec : records) {
        if (!rec || !rec->Category.isEmpty() || !PayeesMatch(rec->Payee, payee))
            continue;
        rec->Category = category;
        if (!category.isEmpty())
            ++changed;
    }
    return changed;
}

int FillCategoriesFromPayees(std::vector<cRecordPtr>& records)
{
    // Filling in register order, where a record filled earlier lends to the later
    // ones, leaves every empty category with its payee's first category in the
    // ledger. One pass finds those, so a large ledger is not compared with itself.
    QHash<QString, QString> firstCategory;
    for (const cRecordPtr& rec : records) {
        if (!rec || rec->Category.isEmpty())
            continue;
        const QString key = PayeeKey(rec->Payee);
        if (!firstCategory.contains(key))
            firstCategory.insert(key, rec->Category);
    }
    int filled = 0;
    for (const cRecordPtr& rec : records) {
        if (!rec || !rec->Category.isEmpty())
            continue;
        const auto found = firstCategory.constFind(PayeeKey(rec->Payee));
        if (found == firstCategory.cend())
            continue;
        rec->Category = *found;
        ++filled;
    }
    return filled;
}

} // namespace dialogs
