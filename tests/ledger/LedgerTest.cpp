// The ledger without a window: its running balances through every kind of change, what it
// announces of each change, and a report's selection lent and given back.
#include "LedgerFixtures.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "model/Module1.h"

#include <QStringList>
#include <gtest/gtest.h>

using platform::Date;
using testledger::Day;

namespace {

// The other MakeRecord arguments stay at zero and empty; index defaults to 0.
cRecordPtr Rec(std::optional<Date> date, QString payee, double amount, std::int64_t index = 0)
{
    return testledger::MakeRecord(date, std::move(payee), amount, 0, {}, {}, index);
}

// Records dated on consecutive days from 2021-01-01 with payees r0, r1… and indexes 0, 1…, so they
// are already in sorted order.
std::vector<cRecordPtr> Repeated(double amount, int count)
{
    std::vector<cRecordPtr> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Rec(Day(2021, 1, 1 + i), QStringLiteral("r%1").arg(i), amount, i));
    return records;
}

// The balances summed from the top for each position, as the register's definition says.
std::vector<double> SummedFromTheTop(const ledger::Ledger& l)
{
    std::vector<double> out;
    for (std::size_t p = 0; p < l.size(); ++p) {
        // Starts from zero for each position and adds record by record from the first, the order
        // whose exact double result the ledger's balances must equal.
        double balance = 0.0;
        for (std::size_t q = 0; q <= p; ++q)
            balance += l[q]->Amount;
        out.push_back(balance);
    }
    return out;
}

std::vector<double> Balances(const ledger::Ledger& l)
{
    std::vector<double> out;
    for (std::size_t p = 0; p < l.size(); ++p)
        out.push_back(*l.BalanceThrough(p));
    return out;
}

QStringList Payees(const ledger::Ledger& l)
{
    QStringList out;
    for (const cRecordPtr& r : l)
        out << r->Payee;
    return out;
}

// Writes down what a ledger announces.
class Recorder final : public ledger::Ledger::Listener {
public:
    // Follows on construction and unfollows on destruction, so a Recorder must not outlive its
    // ledger.
    explicit Recorder(ledger::Ledger& l) : ledger_(l) { l.Follow(this); }
    ~Recorder() override { ledger_.Unfollow(this); }
    QStringList heard;
    // Returns what was heard and empties it, so each check sees only the announcements since the
    // last Take.
    QStringList Take() { return std::exchange(heard, {}); }

    void RecordsAppended(std::size_t first) override { heard << QStringLiteral("appended %1").arg(first); }
    void RecordChanging(std::size_t p) override
    {
        // Told before: the record still has what it had.
        heard << QStringLiteral("changing %1 %2").arg(p).arg(ledger_[p]->Payee);
    }
    void RecordChanged(std::size_t p) override
    {
        // Read after the change, so a changing/changed pair shows the old and the new payee.
        heard << QStringLiteral("changed %1 %2").arg(p).arg(ledger_[p]->Payee);
    }
    void RecordRemoved(std::size_t p) override { heard << QStringLiteral("removed %1").arg(p); }
    void RecordsReordered() override { heard << "reordered"; }
    void RecordsReset() override { heard << "reset"; }

private:
    ledger::Ledger& ledger_;
};

} // namespace

TEST(LedgerBalances, EveryWayToABalanceMakesTheSameAdditions)
{
    // Amounts that binary fractions cannot hold: a balance reached any other way than
    // record by record from the top would come out a cent off somewhere.
    const struct {
        double amount;
        int count;
        QStringList texts;
    } cases[] = {
        {0.004, 5, {"0.00", "0.01", "0.01", "0.02", "0.02"}},
        {-0.004, 3, {"0.00", "-0.01", "-0.01"}},
        {0.1, 3, {"0.10", "0.20", "0.30"}},
        {1234.5678, 2, {"1,234.57", "2,469.14"}},
        {0.105, 40, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        ledger::Ledger appended;
        for (const cRecordPtr& r : Repeated(c.amount, c.count))
            appended.Append(r);
        ledger::Ledger opened;
        // The opened ledger comes from ReplaceAll and Sort, the appended one from Append record by
        // record; both must give identical doubles.
        opened.ReplaceAll(Repeated(c.amount, c.count));
        opened.Sort();
        EXPECT_EQ(Balances(appended), SummedFromTheTop(appended));
        EXPECT_EQ(Balances(opened), SummedFromTheTop(opened));
        EXPECT_EQ(Balances(appended), Balances(opened));
        if (c.texts.isEmpty())
            continue;
        QStringList texts;
        for (std::size_t p = 0; p < opened.size(); ++p)
            texts << Module1::formatMoney(opened.CarriedBalance(p));
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(LedgerBalances, FollowEveryChange)
{
    ledger::Ledger l;
    l.ReplaceAll(Repeated(0.25, 6));
    l.Sort();
    const auto expectSums = [&](const char* when) { EXPECT_EQ(Balances(l), SummedFromTheTop(l)) << when; };

    cRecord values = *l[2];
    values.Amount = 100.1;
    // Replace takes a copy of a record's values, not the record object itself.
    l.Replace(2, values);
    expectSums("an amount changed in the middle");
    l.Remove(0);
    expectSums("the first record removed");
    l.Append(Rec(Day(2020, 1, 1), "early", -3.3, 9));
    expectSums("appended out of order");
    l.Sort();
    expectSums("sorted");
    EXPECT_EQ(l[0]->Payee, "early");
    l.Append(std::vector<cRecordPtr>{Rec(Day(2022, 1, 1), "a", 1.1), Rec(Day(2022, 1, 2), "b", 2.2)});
    expectSums("a batch appended");
    // Takes back exactly the two records of the batch just appended.
    l.TakeBackFrom(l.size() - 2);
    expectSums("the batch taken back");
    l.Remove(l.size() - 1);
    l.Append(Rec(Day(2022, 1, 1), "last", 0.7));
    expectSums("the last record replaced by another");
    l.EditRecords([](const std::vector<cRecordPtr>& records) { records[1]->Amount = -50; });
    expectSums("edited in place");

    // Past the end, BalanceThrough is empty while CarriedBalance gives 0.
    EXPECT_FALSE(l.BalanceThrough(l.size())); // past the end
    EXPECT_EQ(l.CarriedBalance(l.size()), 0);
}

TEST(LedgerBalances, AMissingRecordStopsTheExactBalanceAndAddsNothingToTheCarriedOne)
{
    ledger::Ledger l;
    // A null entry is a gap: the exact balance is empty from it onward, while the carried one
    // skips it, 10 + -4 = 6.
    l.ReplaceAll({Rec(Day(2021, 1, 1), "a", 10), nullptr, Rec(Day(2021, 1, 2), "b", -4)});
    EXPECT_FALSE(l.Complete());
    EXPECT_EQ(l.BalanceThrough(0), 10);
    EXPECT_FALSE(l.BalanceThrough(1));
    EXPECT_FALSE(l.BalanceThrough(2));
    EXPECT_EQ(l.CarriedBalance(2), 6);
    l.Remove(1);
    EXPECT_TRUE(l.Complete());
    EXPECT_EQ(l.BalanceThrough(1), 6);

    // Sorting meets the gap before it moves anything, and says nothing.
    l.Append(nullptr);
    const Recorder recorder(l);
    // Sort throws on a gap without announcing anything and leaves the order as it was.
    EXPECT_THROW(l.Sort(), std::runtime_error);
    EXPECT_EQ(recorder.heard, QStringList{});
    EXPECT_EQ(l[0]->Payee, "a");
}

TEST(LedgerBalances, BalanceTodayIsThroughTheLastRecordDatedTodayOrEarlier)
{
    // A record at 23:59 today still counts, so days are compared, not times: 1000 - 20 = 980,
    // without the post-dated -500.
    const Date today = Day(2024, 3, 20, 10, 30);
    struct Case {
        const char* what;
        std::vector<cRecordPtr> records;
        const char* text;
    } cases[] = {
        {"empty ledger", {}, "$0.00"},
        {"post-dated record left out",
         {Rec(Day(2024, 3, 1), "pay", 1000), Rec(Day(2024, 3, 20, 23, 59), "today late", -20),
          Rec(Day(2024, 3, 21), "post-dated", -500)},
         "$980.00"},
        {"every record after today",
         {Rec(Day(2024, 4, 1), "later", 50), Rec(Day(2025, 1, 1), "much later", 5)},
         "$0.00"},
        {"undated counts as 1899", {Rec(std::nullopt, "undated", -7.5), Rec(Day(2030, 1, 1), "later", 3)}, "$-7.50"},
        {"sub-cent amounts summed exactly",
         {Rec(Day(2024, 3, 1), "a", 0.004), Rec(Day(2024, 3, 2), "b", 0.004), Rec(Day(2024, 3, 3), "c", 0.004),
          Rec(Day(2024, 3, 4), "d", 0.004), Rec(Day(2024, 3, 5), "e", 0.004), Rec(Day(2024, 3, 25), "f", 1)},
         "$0.02"},
        {"in the ledger's own order, not sorted",
         {Rec(Day(2024, 3, 25), "later first", 100), Rec(Day(2024, 3, 2), "earlier last", 1)},
         "$101.00"},
    };
    for (Case& c : cases) {
        ledger::Ledger l;
        l.ReplaceAll(c.records);
        // In the last case the last record on or before today is "earlier last" at position 1, so
        // the balance runs through both: 100 + 1 = 101.
        EXPECT_EQ(ledger::BalanceTodayText(l.BalanceToday(today)), c.text) << c.what;
    }
}

TEST(LedgerAnnouncements, EachChangeIsAnnouncedAndAReorderOnlyWhenTheOthersKeptTheirOrder)
{
    ledger::Ledger l;
    Recorder recorder(l);
    l.ReplaceAll({Rec(Day(2021, 1, 3), "c", 1, 0), Rec(Day(2021, 1, 1), "a", 1, 1), Rec(Day(2021, 1, 2), "b", 1, 2)});
    // ReplaceAll and a Sort after it each announce one reset.
    EXPECT_EQ(recorder.Take(), QStringList{"reset"});
    l.Sort(); // the records came in any order: anything may have moved
    EXPECT_EQ(recorder.Take(), QStringList{"reset"});
    EXPECT_EQ(Payees(l), (QStringList{"a", "b", "c"}));

    l.Append(Rec(Day(2021, 1, 1), "early", 1, 3));
    cRecord values = *l[1];
    values.Payee = "B";
    l.Replace(1, values);
    l.Sort(); // only the appended and the changed record may have moved
    // Appending, a change and then a Sort that moves only those records give per-record
    // announcements and then one reorder.
    EXPECT_EQ(recorder.Take(), (QStringList{"appended 3", "changing 1 b", "changed 1 B", "reordered"}));
    EXPECT_EQ(Payees(l), (QStringList{"a", "early", "B", "c"}));
    // Sort also sets every index to its position.
    for (std::size_t p = 0; p < l.size(); ++p)
        EXPECT_EQ(l[p]->index, std::int64_t(p));

    l.Remove(0);
    l.Renumber();
    // Removing the first record announces the change with the old payee first, then the removal;
    // with Renumber a reorder follows.
    EXPECT_EQ(recorder.Take(), (QStringList{"changing 0 a", "removed 0", "reordered"}));
    EXPECT_EQ(l[0]->index, 0);

    const int changed = l.EditRecords([](const std::vector<cRecordPtr>& records) {
        records[0]->Category = "Food";
        return 1;
    });
    EXPECT_EQ(changed, 1);
    // EditRecords returns the callback's result and announces a reset.
    EXPECT_EQ(recorder.Take(), QStringList{"reset"});
    l.Append(std::vector<cRecordPtr>{Rec(Day(2021, 2, 1), "x", 1), Rec(Day(2021, 2, 2), "y", 1)});
    l.TakeBackFrom(3);
    // Taking back announces a reset, not one removal per record.
    EXPECT_EQ(recorder.Take(), (QStringList{"appended 3", "reset"}));
    EXPECT_EQ(Payees(l), (QStringList{"early", "B", "c"}));
}

TEST(LedgerLending, GivesBackTheOrderAndEveryIndex)
{
    ledger::Ledger l;
    l.ReplaceAll(Repeated(1, 6));
    l.Sort();
    const std::vector<cRecordPtr> original = l.Records();
    Recorder recorder(l);
    // A report's selection takes the ledger's place and is renumbered by the register's refill.
    l.Lend({original[4], original[1]});
    EXPECT_TRUE(l.IsLent());
    l.Renumber();
    EXPECT_EQ(original[4]->index, 0);
    // Over the two lent records of 1 each, the carried balance through position 1 is 2.
    EXPECT_EQ(l.CarriedBalance(1), 2);
    l.GiveBack();
    EXPECT_FALSE(l.IsLent());
    EXPECT_EQ(l.Records(), original);
    for (std::size_t p = 0; p < l.size(); ++p)
        EXPECT_EQ(l[p]->index, std::int64_t(p));
    // After GiveBack, order, indexes and balances are as before: six records of 1 carry 6.
    EXPECT_EQ(l.CarriedBalance(5), 6);
    // Lending, renumbering and giving back give exactly these three announcements.
    EXPECT_EQ(recorder.heard, (QStringList{"reset", "reordered", "reset"}));
}

// While a report lends its selection in category order, "Balance Today:" is the sum of the
// rows listed; the today rule needs register order, lent or not.
TEST(LedgerLending, BalanceTodayOfASelectionOutOfRegisterOrderIsItsSum)
{
    const Date today = Day(2024, 3, 20);
    ledger::Ledger l;
    l.ReplaceAll({Rec(Day(2024, 3, 1), "food", -10), Rec(Day(2024, 3, 5), "rent", -500),
                  Rec(Day(2024, 3, 10), "food", -20), Rec(Day(2024, 3, 25), "rent", -400)});
    l.Sort();
    const std::vector<cRecordPtr> r = l.Records();
    // -10 - 500 - 20 = -530; the 3/25 rent record is after today and left out.
    EXPECT_EQ(l.BalanceToday(today), -530);

    // By category: food, then rent with a record after today last.
    l.Lend({r[0], r[2], r[1], r[3]});
    l.Renumber();
    // Lent in category order the dates are 3/1, 3/10, 3/5, 3/25, not in register order, so all
    // listed rows are summed, -400 included: -930.
    EXPECT_EQ(l.BalanceToday(today), -930);
    // One category stands in register order: today's balance of what is listed.
    l.Lend({r[1], r[3]});
    l.Renumber();
    // The two rent records stand in date order, so the today rule applies again and only -500
    // counts.
    EXPECT_EQ(l.BalanceToday(today), -500);
    l.Lend({});
    // An empty selection gives 0.
    EXPECT_EQ(l.BalanceToday(today), 0);

    l.GiveBack();
    EXPECT_EQ(l.BalanceToday(today), -530);
}
