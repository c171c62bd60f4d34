#include "entry/Completion.h"

#include "entry/EntryRules.h"
#include "platform/Text.h"

#include <QStringView>
#include <functional>

namespace entry {

bool MatchesTyped(const QString& candidate, const QString& typed)
{
    // A null text begins with no empty text in StartsWithNoCase; here nothing typed matches all.
    if (typed.isEmpty())
        return true;
    // Folded comparison in place: no upper-case copy of each candidate, since a
    // keystroke may scan the whole ledger.
    return platform::StartsWithNoCase(candidate, typed);
}

static const QString& fieldOf(const cRecord& r, Field field)
{
    switch (field) {
    case Field::Payee:
        return r.Payee;
    case Field::Category:
        return r.Category;
    case Field::Memo:
        break;
    }
    return r.Memo;
}

namespace {

// A cheap first-character test in front of the full comparison: most candidates of a
// long ledger differ there, and a keystroke may have to pass over all of them.
class Matcher {
public:
    explicit Matcher(const QString& typed)
        : typed_(typed)
        , first_(typed.isEmpty() ? 0 : FirstFolded(typed))
        // Characters outside the basic plane fold as pairs; those take the full test.
        , quick_(!typed.isEmpty() && !typed.front().isSurrogate())
    {
    }
    bool operator()(const QString& candidate) const
    {
        if (quick_) {
            if (candidate.size() < typed_.size())
                return false;
            const QChar c = candidate.front();
            if (c.unicode() != first_ && !c.isSurrogate() && FirstFolded(candidate) != first_)
                return false;
        }
        return MatchesTyped(candidate, typed_);
    }

private:
    static char32_t FirstFolded(const QString& text)
    {
        char16_t last = 0;
        return platform::FoldCase(text.front().unicode(), last);
    }

    const QString& typed_;
    char32_t first_;
    bool quick_;
};

} // namespace

qsizetype FindNewestRecord(const std::vector<cRecordPtr>& records, Field field, const QString& typed)
{
    const Matcher matches(typed);
    for (qsizetype i = qsizetype(records.size()) - 1; i >= 0; --i) {
        const cRecord* r = records[size_t(i)].get();
        if (r && matches(fieldOf(*r, field)))
            return i;
    }
    return -1;
}

qsizetype FindNewestCategoryOfPayee(const std::vector<cRecordPtr>& records, const QString& typed, const QString& payee)
{
    const Matcher matches(typed);
    for (qsizetype i = qsizetype(records.size()) - 1; i >= 0; --i) {
        const cRecord* r = records[size_t(i)].get();
        if (r && matches(r->Category) && platform::EqualsNoCase(r->Payee, payee))
            return i;
    }
    return -1;
}

qsizetype FindCategoryName(const std::vector<cCategory>& categories, const QString& typed)
{
    for (qsizetype i = 0; i < qsizetype(categories.size()); ++i) {
        if (MatchesTyped(categories[size_t(i)].Name, typed))
            return i;
    }
    return -1;
}

// The index's answer where it names a record of records that has the text typed (else the
// index has not followed some change of records, and the scan answers).
static qsizetype checkedAnswer(const std::vector<cRecordPtr>& records, qsizetype at, Field field, const QString& typed,
                               const std::function<qsizetype()>& scan)
{
    if (at < 0)
        return at;
    if (at < qsizetype(records.size()) && records[size_t(at)]
        && MatchesTyped(fieldOf(*records[size_t(at)], field), typed))
        return at;
    return scan();
}

static void propose(CompletionStep& step, const QString& candidate, const QString& typed)
{
    step.proposes = true;
    step.text = candidate;
    step.selectionStart = int(typed.size());
    step.selectionLength = int(qMax<qsizetype>(0, candidate.size() - typed.size()));
}

static void fillAmounts(CompletionStep& step, double amount)
{
    const AmountCells a = AmountCellsFor(amount);
    step.fills.emplace_back(ColPayment, a.payment);
    step.fills.emplace_back(ColDeposit, a.deposit);
}

CompletionStep CompleteChange(const std::vector<cRecordPtr>& records, const std::vector<cCategory>& categories,
                              int column, const RowTexts& cells, const EntryFlags& flags, const CompletionIndex* index)
{
    CompletionStep step;
    const bool inRow = column >= 0 && column < int(cells.size());
    const QString typed = inRow ? cells[size_t(column)] : QString();

    if (!flags.didBackKey && column == ColPayee) {
        const auto scan = [&] { return FindNewestRecord(records, Field::Payee, typed); };
        const qsizetype at =
            index ? checkedAnswer(records, index->FindNewest(Field::Payee, typed), Field::Payee, typed, scan) : scan();
        if (at >= 0) {
            const cRecord& r = *records[size_t(at)];
            propose(step, r.Payee, typed);
            if (!flags.newRecordIsTouched) {
                step.fills.emplace_back(ColCategory, r.Category);
                step.fills.emplace_back(ColMemo, r.Memo);
                fillAmounts(step, r.Amount);
            }
            return step;
        }
        if (!flags.newRecordIsTouched) {
            step.fills.emplace_back(ColCategory, QString());
            step.fills.emplace_back(ColPayment, QString());
            step.fills.emplace_back(ColDeposit, QString());
        }
        // Tested apart from the flag above: an edited record whose memo was not typed in
        // loses its memo when the payee no longer matches.
        if (!flags.newRecordMemoIsTouched)
            step.fills.emplace_back(ColMemo, QString());
    } else if (!flags.didBackKey && column == ColCategory) {
        if (!records.empty()) {
            if (!flags.newRecordMemoIsTouched) {
                const auto scan = [&] { return FindNewestCategoryOfPayee(records, typed, cells[ColPayee]); };
                const qsizetype at = index
                    ? checkedAnswer(records, index->FindNewestCategoryOfPayee(typed, cells[ColPayee]), Field::Category,
                                    typed, scan)
                    : scan();
                if (at >= 0) {
                    const cRecord& r = *records[size_t(at)];
                    propose(step, r.Category, typed);
                    if (QStringView(cells[ColMemo]).trimmed().isEmpty()) // no copy of a long memo
                        step.fills.emplace_back(ColMemo, r.Memo);
                    if (platform::Val(cells[ColPayment]) == 0 && platform::Val(cells[ColDeposit]) == 0)
                        fillAmounts(step, r.Amount);
                    return step;
                }
            } else {
                // Once the memo is typed in, only the latest record's category is offered.
                const cRecord* last = records.back().get();
                if (last && MatchesTyped(last->Category, typed))
                    propose(step, last->Category, typed);
                return step;
            }
        }
        const qsizetype at = FindCategoryName(categories, typed);
        if (at >= 0) {
            propose(step, categories[size_t(at)].Name, typed);
            return step;
        }
    } else if (!flags.didBackKey && column == ColMemo) {
        const auto scan = [&] { return FindNewestRecord(records, Field::Memo, typed); };
        const qsizetype at =
            index ? checkedAnswer(records, index->FindNewest(Field::Memo, typed), Field::Memo, typed, scan) : scan();
        if (at >= 0) {
            propose(step, records[size_t(at)]->Memo, typed);
            return step;
        }
    } else if (!flags.didBackKey && column == ColPayment) {
        step.fills.emplace_back(ColDeposit, QString());
    } else if (!flags.didBackKey && column == ColDeposit) {
        step.fills.emplace_back(ColPayment, QString());
    }
    step.clearBackKey = true;
    return step;
}

} // namespace entry
