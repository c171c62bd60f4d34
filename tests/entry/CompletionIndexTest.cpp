// Completion's index against the scan it stands for, over randomised ledgers changed by
// appends, inserts, edits and deletes as the entry row changes them, with texts that differ
// only in case or fold unusually; and the index following a ledger's announcements.
#include "entry/Completion.h"
#include "entry/CompletionIndex.h"
#include "entry/LedgerCompletion.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace entry;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// Shared beginnings, case twins, folds that change length in full folding (ß, ẞ), dotted
// and dotless i, final sigma, a pair outside the basic plane (Deseret), a lone high surrogate
// before a letter past the surrogates, and empty texts.
const QStringList& Payees()
{
    static const QStringList p = {U("Grocery"),
                                  U("GROCERY"),
                                  U("grocery barn"),
                                  U("Gro"),
                                  U("Gas & Go"),
                                  U("gas"),
                                  U(""),
                                  U("Straße"),
                                  U("STRASSE"),
                                  U("straẞe"),
                                  U("İstanbul"),
                                  U("istanbul"),
                                  U("ıstanbul"),
                                  U("Σίσυφος"),
                                  U("σίσυφος"),
                                  U("ς"),
                                  U("𐐀dam"),
                                  U("𐐨dam"),
                                  U("Éclair"),
                                  U("éclair"),
                                  U("e"),
                                  U("Zed"),
                                  QString(QChar(0xD801)) + QChar(0xFF21)};
    return p;
}

const QStringList& Categories()
{
    static const QStringList c = {U("Food"), U("food"), U("Food:Out"), U("Fuel"),  U(""),
                                  U("Auto"), U("AUTO"), U("Ärzte"),    U("ärzte"), U("𐐨x")};
    return c;
}

const QStringList& Memos()
{
    static const QStringList m = {U(""),     U(" "),      U("memo 1"),      U("Memo 12"), U("memo 2"),
                                  U("MEMO"), U("weekly"), U("Weekly shop"), U("ß"),       U("𐐀")};
    return m;
}

class RandomLedger {
public:
    explicit RandomLedger(unsigned seed) : rng_(seed) {}

    std::vector<cRecordPtr> records;
    CompletionIndex index;

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString Text(const QStringList& pool) { return pool[Pick(int(pool.size()))]; }

    std::optional<platform::Date> DayBetween(int first, int last)
    {
        if (Pick(15) == 0)
            return std::nullopt; // undated: counts as 1899
        return platform::Date::FromFields(2020, 1, 1 + first + Pick(last - first + 1));
    }

    void Fill(cRecord& r)
    {
        r.Payee = Text(Payees());
        r.Category = Text(Categories());
        r.Memo = Text(Memos());
        r.Amount = Pick(200) - 100;
    }

    int LastDay() const
    {
        for (auto it = records.rbegin(); it != records.rend(); ++it)
            if ((*it)->txDate)
                return int((*it)->txDate->DayNumber() - platform::Date::FromFields(2020, 1, 1).DayNumber());
        return 0;
    }

    // The register refilled as FillList leaves it: in order, each index its position.
    void Refill()
    {
        ledger::SortRegister(records);
        ledger::Renumber(records);
    }

    void Append()
    {
        auto r = std::make_shared<cRecord>();
        Fill(*r);
        const int last = LastDay();
        r->txDate = platform::Date::FromFields(2020, 1, 1 + last + Pick(3));
        records.push_back(r);
        r->index = std::int64_t(records.size()) - 1;
        index.Add(r);
    }

    void Insert()
    {
        auto r = std::make_shared<cRecord>();
        Fill(*r);
        r->txDate = DayBetween(0, LastDay());
        records.push_back(r);
        r->index = std::int64_t(records.size()) - 1;
        Refill();
        index.Renumbered();
        index.Add(r);
    }

    void Edit()
    {
        if (records.empty())
            return;
        const cRecordPtr r = records[std::size_t(Pick(int(records.size())))];
        index.Withdraw(records, *r);
        // Often one field only, as an edit mostly is.
        switch (Pick(5)) {
        case 0:
            r->Payee = Text(Payees());
            break;
        case 1:
            r->Category = Text(Categories());
            break;
        case 2:
            r->Memo = Text(Memos());
            break;
        case 3:
            r->txDate = DayBetween(0, LastDay() + 2);
            break;
        default:
            Fill(*r);
            r->txDate = DayBetween(0, LastDay() + 2);
            break;
        }
        Refill();
        index.Renumbered();
        index.Add(r);
    }

    void Delete()
    {
        if (records.empty())
            return;
        const std::size_t at = std::size_t(Pick(int(records.size())));
        const cRecordPtr gone = records[at];
        index.Withdraw(records, *gone);
        records.erase(records.begin() + std::ptrdiff_t(at));
        Refill();
        index.Renumbered();
    }

    void Change()
    {
        const int op = Pick(10);
        if (op < 4)
            Append();
        else if (op < 6)
            Insert();
        else if (op < 8)
            Edit();
        else
            Delete();
    }

    // Typed texts: whole texts, their beginnings (also cut inside a surrogate pair), other
    // case, and texts nobody has.
    QStringList Typed(const QStringList& pool)
    {
        QStringList typed = {U(""), U("q"), U("Grocery barn and more")};
        for (const QString& t : pool) {
            typed << t << t.toUpper() << t.toLower();
            for (int n = 1; n < t.size() && n <= 3; ++n)
                typed << t.left(n);
        }
        return typed;
    }

private:
    std::mt19937 rng_;
};

// Every answer of the index against the scan over the same records.
void ExpectSameAsScan(RandomLedger& l, const std::vector<cRecordPtr>& records, const CompletionIndex& index,
                      const std::string& when)
{
    for (const QString& t : l.Typed(Payees()))
        ASSERT_EQ(index.FindNewest(Field::Payee, t), FindNewestRecord(records, Field::Payee, t))
            << when << " payee typed " << t.toStdString();
    for (const QString& t : l.Typed(Memos()))
        ASSERT_EQ(index.FindNewest(Field::Memo, t), FindNewestRecord(records, Field::Memo, t))
            << when << " memo typed " << t.toStdString();
    const QStringList categories = l.Typed(Categories());
    for (const QString& payee : Payees() + QStringList{U("GROCERY BARN"), U("nobody")}) {
        for (const QString& t : categories)
            ASSERT_EQ(index.FindNewestCategoryOfPayee(t, payee), FindNewestCategoryOfPayee(records, t, payee))
                << when << " category typed " << t.toStdString() << " for " << payee.toStdString();
    }
}

void ExpectSameAsScan(RandomLedger& l, const CompletionIndex& index, const std::string& when)
{
    ExpectSameAsScan(l, l.records, index, when);
}

void ExpectSameStep(const CompletionStep& a, const CompletionStep& b, const std::string& when)
{
    EXPECT_EQ(a.proposes, b.proposes) << when;
    EXPECT_EQ(a.text, b.text) << when;
    EXPECT_EQ(a.selectionStart, b.selectionStart) << when;
    EXPECT_EQ(a.selectionLength, b.selectionLength) << when;
    EXPECT_EQ(a.fills, b.fills) << when;
    EXPECT_EQ(a.clearBackKey, b.clearBackKey) << when;
}

} // namespace

TEST(CompletionIndex, AnswersAsTheScanThroughRandomAppendsInsertsEditsAndDeletes)
{
    for (const unsigned seed : {1u, 2u, 3u}) {
        RandomLedger l(seed);
        ASSERT_TRUE(l.index.Build(l.records));
        ExpectSameAsScan(l, l.index, "empty");
        for (int step = 0; step < 250; ++step) {
            l.Change();
            const std::string when = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            ExpectSameAsScan(l, l.index, when);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Built anew from the same records, it answers the same again.
        CompletionIndex fresh;
        ASSERT_TRUE(fresh.Build(l.records));
        ExpectSameAsScan(l, fresh, "rebuilt");
    }
}

TEST(CompletionIndex, MakesTheSameCompletionStepsAsTheScan)
{
    RandomLedger l(7);
    for (int i = 0; i < 120; ++i)
        l.Change();
    const std::vector<cCategory> categories = {cCategory(U("0,Auto")), cCategory(U("0,Books")), cCategory(U("0,Food")),
                                               cCategory(U("1,Salary"))};
    for (int i = 0; i < 600; ++i) {
        const int column = l.Pick(7);
        RowTexts cells;
        cells[ColPayee] = l.Text(l.Typed(Payees()));
        cells[ColCategory] = l.Text(l.Typed(Categories()));
        cells[ColMemo] = l.Text(l.Typed(Memos()));
        cells[ColPayment] = l.Pick(2) ? U("12.00") : U("");
        cells[ColDeposit] = l.Pick(3) ? U("") : U("0");
        EntryFlags flags;
        flags.didBackKey = l.Pick(6) == 0;
        flags.newRecordIsTouched = l.Pick(2) == 0;
        flags.newRecordMemoIsTouched = l.Pick(2) == 0;
        const std::string when = "change " + std::to_string(i) + " column " + std::to_string(column);
        ExpectSameStep(CompleteChange(l.records, categories, column, cells, flags, &l.index),
                       CompleteChange(l.records, categories, column, cells, flags), when);
    }
}

TEST(LedgerCompletion, FollowsTheLedgerThroughItsChangesAndAnswersAsTheScan)
{
    for (const unsigned seed : {4u, 5u}) {
        RandomLedger gen(seed); // texts, dates and choices
        ledger::Ledger l;
        LedgerCompletion completion(l);
        ASSERT_NE(completion.Index(), nullptr);
        const auto lastDay = [&] {
            for (std::size_t p = l.size(); p-- > 0;)
                if (l[p]->txDate)
                    return int(l[p]->txDate->DayNumber() - platform::Date::FromFields(2020, 1, 1).DayNumber());
            return 0;
        };
        // A new record as the entry row commits it: numbered by its place at the end.
        const auto fresh = [&](std::optional<platform::Date> date) {
            auto r = std::make_shared<cRecord>();
            gen.Fill(*r);
            r->txDate = date;
            r->index = std::int64_t(l.size());
            return r;
        };
        for (int step = 0; step < 200; ++step) {
            const std::string when = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            bool followed = true; // the index follows the change without being made again
            switch (gen.Pick(8)) {
            case 0:
            case 1: // typed after every record
                l.Append(fresh(platform::Date::FromFields(2020, 1, 1 + lastDay() + gen.Pick(3))));
                break;
            case 2: // typed before the last record: sorted in
                l.Append(fresh(gen.DayBetween(0, lastDay())));
                l.Sort();
                break;
            case 3: // edited
                if (!l.empty()) {
                    const std::size_t at = std::size_t(gen.Pick(int(l.size())));
                    cRecord values = *l[at];
                    gen.Fill(values);
                    values.txDate = gen.DayBetween(0, lastDay() + 2);
                    l.Replace(at, values);
                    l.Sort();
                }
                break;
            case 4: // deleted
                if (!l.empty()) {
                    l.Remove(std::size_t(gen.Pick(int(l.size()))));
                    l.Sort();
                }
                break;
            case 5: // an import's rows, in any order, sorted at its end
                for (int i = gen.Pick(5); i >= 0; --i)
                    l.Append(fresh(gen.DayBetween(0, lastDay() + 3)));
                l.Sort();
                break;
            case 6: { // an import taken back
                const std::size_t first = l.size();
                for (int i = gen.Pick(3); i >= 0; --i)
                    l.Append(fresh(gen.DayBetween(0, lastDay() + 3)));
                l.TakeBackFrom(first);
                followed = false;
                break;
            }
            default: // a refill without sorting
                l.Renumber();
                break;
            }
            EXPECT_EQ(completion.Follows(), followed) << when;
            const CompletionIndex* index = completion.Index();
            ASSERT_NE(index, nullptr) << when;
            ExpectSameAsScan(gen, l.Records(), *index, when);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST(CompletionIndex, RefusesRecordsOutOfTheirPlaces)
{
    RandomLedger l(11);
    for (int i = 0; i < 20; ++i)
        l.Append();
    CompletionIndex index;
    ASSERT_TRUE(index.Build(l.records));
    EXPECT_TRUE(index.Usable());
    std::swap(l.records[3], l.records[4]); // their indexes no longer name their positions
    EXPECT_FALSE(index.Build(l.records));
    EXPECT_FALSE(index.Usable());
}

namespace {

cRecordPtr Safeway(int day, const char* category, const char* memo, double amount, std::int64_t index)
{
    auto r = std::make_shared<cRecord>();
    r->txDate = platform::Date::FromFields(2024, 3, day);
    r->Payee = U("Safeway");
    r->Category = U(category);
    r->Memo = U(memo);
    r->Amount = amount;
    r->index = index;
    return r;
}

// What the index answers, against the scan over the records in register order.
void ExpectIndexAnswersAsTheScan(LedgerCompletion& completion, const ledger::Ledger& l, const std::string& when)
{
    const CompletionIndex* index = completion.Index();
    ASSERT_NE(index, nullptr) << when;
    for (const QString& typed : {U(""), U("s"), U("Saf"), U("SAFEWAY")})
        EXPECT_EQ(index->FindNewest(Field::Payee, typed), FindNewestRecord(l.Records(), Field::Payee, typed))
            << when << " payee " << typed.toStdString();
    for (const QString& typed : {U(""), U("w"), U("f"), U("b")})
        EXPECT_EQ(index->FindNewest(Field::Memo, typed), FindNewestRecord(l.Records(), Field::Memo, typed))
            << when << " memo " << typed.toStdString();
    for (const QString& typed : {U(""), U("F"), U("G"), U("H")})
        EXPECT_EQ(index->FindNewestCategoryOfPayee(typed, U("safeway")),
                  FindNewestCategoryOfPayee(l.Records(), typed, U("safeway")))
            << when << " category " << typed.toStdString();
    // And the entry row's step, typing the payee on a fresh row and the category after it.
    for (const int column : {int(ColPayee), int(ColCategory), int(ColMemo)}) {
        RowTexts cells;
        cells[ColPayee] = U("Saf");
        if (column == ColCategory)
            cells[ColPayee] = U("Safeway");
        cells[ColMemo] = column == ColMemo ? U("") : QString();
        ExpectSameStep(CompleteChange(l.Records(), {}, column, cells, EntryFlags{}, index),
                       CompleteChange(l.Records(), {}, column, cells, EntryFlags{}), when);
    }
}

} // namespace

// The index made while appended or changed records wait for a sort holds them where they
// stood; the sort moves them, and the index must answer as the scan does afterwards.
TEST(LedgerCompletion, MadeWhileRecordsWaitForASortAnswersAsTheScanAfterIt)
{
    // "Safeway" of 3/5 in the ledger, "Safeway" of 3/3 appended after it (as the entry row
    // and an import append it, numbered by its place), the index asked, then the sort.
    for (const bool askedBefore : {false, true}) {
        const std::string when = askedBefore ? "index made before the append" : "index first made after the append";
        ledger::Ledger l;
        LedgerCompletion completion(l);
        l.Append(Safeway(5, "Food", "weekly", -50, 0));
        l.Sort();
        if (askedBefore)
            ExpectIndexAnswersAsTheScan(completion, l, when + ", before it");
        l.Append(Safeway(3, "Gas", "fuel", -20, 1));
        ExpectIndexAnswersAsTheScan(completion, l, when + ", waiting for the sort");
        l.Sort();
        ASSERT_EQ(l[1]->Category, U("Food")); // 3/5 is now the newest
        ExpectIndexAnswersAsTheScan(completion, l, when + ", after the sort");
        EXPECT_EQ(completion.Index()->FindNewest(Field::Payee, U("Saf")), 1) << when;
        // The index made again follows the next changes without being made again.
        l.Append(Safeway(9, "Home", "bulbs", -5, 2));
        EXPECT_TRUE(completion.Follows()) << when;
        ExpectIndexAnswersAsTheScan(completion, l, when + ", appended in order");
    }
}

TEST(LedgerCompletion, MadeWhileAnImportOrAnEditWaitsForASortAnswersAsTheScanAfterIt)
{
    {
        // An import's rows, newest first, the entry row asked between them.
        ledger::Ledger l;
        LedgerCompletion completion(l);
        l.Append(Safeway(20, "Food", "weekly", -50, 0));
        l.Sort();
        for (int day = 12; day >= 9; --day) {
            l.Append(Safeway(day, day % 2 ? "Gas" : "Home", day % 2 ? "fuel" : "bulbs", -day, std::int64_t(l.size())));
            ExpectIndexAnswersAsTheScan(completion, l, "import row " + std::to_string(day));
        }
        l.Sort();
        ExpectIndexAnswersAsTheScan(completion, l, "import sorted");
    }
    {
        // An edit that moves the newest record back in time.
        ledger::Ledger l;
        LedgerCompletion completion(l);
        l.Append({Safeway(3, "Food", "weekly", -50, 0), Safeway(5, "Gas", "fuel", -20, 1)});
        l.Sort();
        ExpectIndexAnswersAsTheScan(completion, l, "edit, before it");
        cRecord values = *l[1];
        values.txDate = platform::Date::FromFields(2024, 3, 1);
        l.Replace(1, values);
        ExpectIndexAnswersAsTheScan(completion, l, "edit, waiting for the sort");
        l.Sort();
        ASSERT_EQ(l[1]->Category, U("Food"));
        ExpectIndexAnswersAsTheScan(completion, l, "edit, after the sort");
    }
}
