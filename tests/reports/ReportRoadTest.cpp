// The three report commands of the main window, from the File menu through the
// date-range dialog and the report window (both driven inside the modal hook) to the
// register shown again: what the report and the register behind it show, and that the
// ledger, every index, the register's rows, selection, filter and scroll position and the
// unsaved-changes flag come back as they were, with one refill.
#include "ReportWindowFixture.h"
#include "StubLedgerWindow.h"
#include "dialogs/DialogSlots.h"
#include "dialogs/frmDateSelector.h"
#include "platform/Dialogs.h"
#include "platform/widgets/MenuBar.h"
#include "ledger/Register.h"
#include "register/Window1.h"
#include "reports/BuildReport.h"
#include "reports/CategoryExpenseReport.h"
#include "reports/ReportRoad.h"
#include "reports/ReportSelection.h"
#include "reports/ReportWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <memory>
#include <stdexcept>

using platform::Date;
using reports::ReportKind;
using reports::ReportWindow;
using reptest::Day;

namespace {

// The date-range dialog answered with a range, or cancelled.
std::function<void(frmDateSelector&)> Choose(Date from, Date to)
{
    // The range is captured by value so the script still holds it when the dialog opens later;
    // both pickers are set before PushButton2 is clicked, the button that accepts here, where
    // Cancel clicks PushButton1.
    return [from, to](frmDateSelector& d) {
        d.SetStartPicked(from);
        d.SetEndPicked(to);
        d.PushButton2()->click();
    };
}

void Cancel(frmDateSelector& d) { d.PushButton1()->click(); }

// What the user can tell of the ledger and its register.
struct Seen {
    // Record handles alone would still compare equal after an index was rewritten in place, so the
    // indexes are copied out separately.
    std::vector<cRecordPtr> records;
    std::vector<std::int64_t> indexes;
    std::vector<std::string> rows;
    QString balance;
    // -1 until read from the list, the value a register without a selection would give.
    int selected = -1;
    bool filtered = false;
    bool dirty = false;

    // A snapshot taken at construction, so a Seen made before a report and one made after can be
    // compared field by field.
    explicit Seen(const Window1& w)
        : records(w.myRecords.Records())
        , rows(reptest::ListLines(*w.Listbox1()))
        , balance(w.lblBalanceToday()->text())
        , selected(w.Listbox1()->ListIndex())
        , filtered(w.lblFiltered()->isVisible())
        , dirty(w.isDirty)
    {
        for (const cRecordPtr& r : records)
            indexes.push_back(r->index);
    }
};

// Each aspect is checked on its own so a failure names what did not come back: order, index, row
// text, balance label, selection, filter label or dirty flag.
void ExpectSame(const Seen& after, const Seen& before)
{
    EXPECT_EQ(after.records, before.records);
    EXPECT_EQ(after.indexes, before.indexes);
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.balance, before.balance);
    EXPECT_EQ(after.selected, before.selected);
    EXPECT_EQ(after.filtered, before.filtered);
    EXPECT_EQ(after.dirty, before.dirty);
}

class ReportRoad : public reptest::ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        Load(reptest::FixtureLedger());
    }
    // useMyParent is cleared before the window is destroyed, since the report road leaves it
    // pointing at w (see the check that it equals w.get()); dialogs closed during the test are
    // freed last.
    void TearDown() override
    {
        Module1::useMyParent = nullptr;
        w.reset();
        reptest::FreeClosedDialogs();
        ReportTest::TearDown();
    }

    // FillList(true) numbers the records 0..n-1 in sorted order, and the dirty flag is reset
    // afterwards so that loading counts as no unsaved change.
    void Load(std::vector<cRecordPtr> records)
    {
        w->Ledger().ReplaceAll(std::move(records));
        w->FillList(true);
        w->isDirty = false;
    }

    // Every test expects this queue to stay empty: no message box may appear on the report road.
    platform::ScopedScriptedDialogs messages;
    std::unique_ptr<Window1> w = std::make_unique<Window1>();
    // The same dates that the Choose scripts answer with, so the report built here can be compared
    // with the one on screen.
    const reports::DateRange range = reptest::Range(2025, 11, 1, 2026, 2, 28);
};

} // namespace

TEST_F(ReportRoad, EachReportShowsItsRowsPrintsAndGivesTheRegisterBackAsItWas)
{
    struct Case {
        const char* item;
        ReportKind kind;
        const char* title;
    };
    const Case cases[] = {
        {"mnuCategoryDetailReport", ReportKind::CategoryDetail, "Category Detail Report"},
        {"mnuCategoryExpenseReport", ReportKind::CategoryExpense, "Category Expense Report"},
        {"mnuCategoryExpenseByMonth", ReportKind::CategoryExpenseByMonth, "Category Expense By Month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A selection other than the first row, so the test can tell whether the selection was
        // restored or reset.
        w->Listbox1()->SetListIndex(5);
        const Seen before(*w);
        // Built from the snapshot before the command runs, so the window's grid is checked against
        // an independent build.
        const reports::Report expected = reports::BuildReport(c.kind, before.records, range);

        std::vector<std::string> grid;
        std::vector<std::string> behind;
        std::size_t ledgerWhileOpen = 0;
        {
            // The modal hooks exist only inside this block; the ReportWindow script runs while the
            // window is modal, so everything seen through w there is the register behind the
            // report.
            reptest::ModalScripts modal;
            modal.On<frmDateSelector>(Choose(Day(2025, 11, 1), Day(2026, 2, 28)))
                .On<ReportWindow>([&](ReportWindow& report) {
                    EXPECT_EQ(report.windowTitle(), c.title);
                    EXPECT_EQ(report.parentWidget(), w.get());
                    grid = reptest::ListLines(*report.Listbox1());
                    behind = reptest::ListLines(*w->Listbox1());
                    ledgerWhileOpen = w->myRecords.size();
                    // A print answer must be queued before PushButton2 prints; without one the
                    // print counts as cancelled and prints->shown stays empty.
                    AnswerPrint();
                    report.PushButton2()->click();
                    report.PushButton1()->click();
                });
            EXPECT_TRUE(w->CurrentMenuBar()->Trigger(QString::fromLatin1(c.item)));
        }
        EXPECT_EQ(grid, reptest::CellLines(expected));

        // Behind the report: the detail report's selection with its own balances, or
        // one scratch row per category with its expense amount in the Payment column.
        if (c.kind == ReportKind::CategoryDetail) {
            // While the detail report is open, the register's ledger is the selection itself, so
            // its size and its payees (cell 2 of each row) match SelectDetail.
            const auto selection = reports::SelectDetail(before.records, range);
            EXPECT_EQ(ledgerWhileOpen, selection.size());
            ASSERT_EQ(behind.size(), selection.size());
            for (std::size_t i = 0; i < selection.size(); ++i)
                EXPECT_EQ(QString::fromStdString(behind[i]).split(u'|')[2], selection[i]->Payee) << i;
        } else {
            // The expense reports leave the ledger's size alone; the register instead lists one
            // scratch row per category, with the category in cell 3 and the expense text in cell
            // 5.
            EXPECT_EQ(ledgerWhileOpen, before.records.size());
            const auto scratch = c.kind == ReportKind::CategoryExpense
                ? reports::CategoryExpenseScratch(before.records, range)
                : reports::CategoryExpenseByMonthScratch(before.records, range);
            ASSERT_EQ(behind.size(), scratch.size());
            for (std::size_t i = 0; i < scratch.size(); ++i) {
                const QStringList cells = QString::fromStdString(behind[i]).split(u'|');
                EXPECT_EQ(cells[3], scratch[i].first->Category) << i;
                EXPECT_EQ(cells[5], scratch[i].expenseText) << i;
            }
        }

        ASSERT_EQ(prints->shown.size(), 1u);
        EXPECT_TRUE(prints->shown[0].landscape);
        // Cleared so that the next case's print count starts at zero.
        prints->shown.clear();

        ExpectSame(Seen(*w), before);
        // After the single refill, every record's index equals its position again.
        for (std::size_t p = 0; p < w->myRecords.size(); ++p)
            EXPECT_EQ(w->myRecords[p]->index, std::int64_t(p));
        EXPECT_EQ(w->startDate->ShortDate() + " " + w->endDate->ShortDate(), "11/1/2025 2/28/2026");
        // The end date is moved to the last second of its day: 23*3600 + 59*60 + 59 = 86399.
        EXPECT_EQ(w->endDate->Hour() * 3600 + w->endDate->Minute() * 60 + w->endDate->Second(), 86399);
        EXPECT_EQ(Module1::useMyParent, w.get());
        EXPECT_TRUE(messages->shown.empty());
        // Returns false, so closing is not held up and no save prompt appears; the dirty flag came
        // back false.
        EXPECT_FALSE(w->Event_CancelClose()); // nothing to save: closing asks nothing
        EXPECT_TRUE(messages->shown.empty());
        reptest::FreeClosedDialogs();
    }
}

// Behind the detail report the register lists the selection by category; the last one,
// Utilities, ends with a bill after today. The figure is what the listed rows add up to,
// and the ledger's balance of today again once the report is closed.
TEST_F(ReportRoad, BalanceBesideTheDetailReportIsTheSumOfItsRows)
{
    // A fixed now puts the last selected bill (a Utilities record) after today, so the label has
    // to count it, because it shows the sum of the listed rows rather than a cut-off at today.
    const Date today = Day(2026, 2, 1, 12, 0, 0);
    Date::SetNowForTesting(&today);
    Load(reptest::FixtureLedger());
    const QString ledgerToday = w->lblBalanceToday()->text();
    double sum = 0;
    for (const cRecordPtr& r : reports::SelectDetail(w->myRecords.Records(), range))
        sum += r->Amount;
    EXPECT_GT(*reports::SelectDetail(w->myRecords.Records(), range).back()->txDate, today);

    QString whileOpen;
    {
        reptest::ModalScripts modal;
        modal.On<frmDateSelector>(Choose(Day(2025, 11, 1), Day(2026, 2, 28)))
            .On<ReportWindow>([&](ReportWindow& report) {
                whileOpen = w->lblBalanceToday()->text();
                report.PushButton1()->click();
            });
        EXPECT_TRUE(w->CurrentMenuBar()->Trigger(QStringLiteral("mnuCategoryDetailReport")));
    }
    EXPECT_EQ(whileOpen, ledger::BalanceTodayText(sum));
    EXPECT_EQ(w->lblBalanceToday()->text(), ledgerToday);
    // Reached even when an expectation fails, because only EXPECTs come before it.
    Date::SetNowForTesting(nullptr);
}

TEST_F(ReportRoad, CancellingTheRangeShowsNoReportAndChangesNothing)
{
    w->Listbox1()->SetListIndex(2);
    // Set to true so the test checks that a cancelled command keeps the unsaved-changes flag
    // rather than clearing it.
    w->isDirty = true;
    const Seen before(*w);
    reptest::ModalScripts modal;
    modal.On<frmDateSelector>(Cancel);
    // The command reports true even when the range dialog is cancelled.
    EXPECT_TRUE(w->_mnuCategoryDetailReport_Action());
    EXPECT_TRUE(w->_mnuCategoryExpenseReport_Action());
    EXPECT_TRUE(w->_mnuCategoryExpenseByMonth_Action());
    ExpectSame(Seen(*w), before);
    // An unfiltered register gets no stored range from a cancelled command.
    EXPECT_FALSE(w->startDate);
}

TEST_F(ReportRoad, AFilteredRegisterComesBackFilteredOnItsOwnRange)
{
    // The filter ends at 23:59:59 on Dec 31 so that all six December records are in it.
    w->SetDateRange(Day(2025, 12, 1), Day(2025, 12, 31, 23, 59, 59));
    w->ShowDateRange();
    w->Listbox1()->SetListIndex(1);
    w->isDirty = true;
    const Seen before(*w);
    ASSERT_TRUE(before.filtered);
    ASSERT_EQ(before.rows.size(), 6u);

    for (const char* item : {"mnuCategoryDetailReport", "mnuCategoryExpenseReport", "mnuCategoryExpenseByMonth"}) {
        SCOPED_TRACE(item);
        {
            reptest::ModalScripts modal;
            // The report range is wider than the filter, so restoring the filter must bring back
            // the register's own range, not the report's.
            modal.On<frmDateSelector>(Choose(Day(2025, 1, 1), Day(2026, 12, 31)))
                .On<ReportWindow>([](ReportWindow& report) { report.PushButton1()->click(); });
            w->CurrentMenuBar()->Trigger(QString::fromLatin1(item));
        }
        ExpectSame(Seen(*w), before);
        // The filter's own range again, so a record entered next keeps the same rows.
        EXPECT_EQ(w->startDate->ShortDate() + " " + w->endDate->ShortDate(), "12/1/2025 12/31/2025");
        EXPECT_TRUE(w->IsFiltered());
        reptest::FreeClosedDialogs();
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(ReportRoad, SelectionAndScrollPositionOfALongRegisterComeBack)
{
    std::vector<cRecordPtr> many;
    for (int i = 0; i < 400; ++i)
        many.push_back(testledger::MakeRecord(Day(2025, 1 + i % 12, 1 + i % 28), QStringLiteral("Payee %1").arg(i),
                                              -1.0 - i, 0, i % 2 ? QStringLiteral("Dining") : QStringLiteral("Gifts"),
                                              {}, i));
    Load(std::move(many));
    w->Listbox1()->SetListIndex(300);
    w->Listbox1()->verticalScrollBar()->setValue(200);
    // setValue may clamp, so the value actually reached is what gets compared after each report.
    const int scrolled = w->Listbox1()->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    const Seen before(*w);

    reptest::ModalScripts modal;
    modal.On<frmDateSelector>(Choose(Day(2025, 3, 1), Day(2025, 6, 30))).On<ReportWindow>([](ReportWindow& report) {
        report.PushButton1()->click();
    });
    w->_mnuCategoryDetailReport_Action();
    ExpectSame(Seen(*w), before);
    EXPECT_EQ(w->Listbox1()->verticalScrollBar()->value(), scrolled);
    w->_mnuCategoryExpenseByMonth_Action();
    ExpectSame(Seen(*w), before);
    EXPECT_EQ(w->Listbox1()->verticalScrollBar()->value(), scrolled);
}

TEST_F(ReportRoad, AStartAfterTheEndShowsEmptyReportsOverAnEmptyRegister)
{
    const Seen before(*w);
    std::vector<int> gridRows;
    std::vector<int> behindRows;
    reptest::ModalScripts modal;
    modal.On<frmDateSelector>(Choose(Day(2026, 2, 1), Day(2025, 11, 1))).On<ReportWindow>([&](ReportWindow& report) {
        gridRows.push_back(report.Listbox1()->RowCount());
        behindRows.push_back(w->Listbox1()->RowCount());
        report.PushButton1()->click();
    });
    w->_mnuCategoryDetailReport_Action();
    w->_mnuCategoryExpenseReport_Action();
    w->_mnuCategoryExpenseByMonth_Action();
    // Only the opening rows are left: 25, 5 and 3 grid rows for detail, expense and by-month,
    // while the register behind each report is empty.
    EXPECT_EQ(gridRows, (std::vector<int>{25, 5, 3}));
    EXPECT_EQ(behindRows, (std::vector<int>{0, 0, 0}));
    ExpectSame(Seen(*w), before);
}

TEST_F(ReportRoad, AnErrorWhileTheDetailReportIsOpenStillGivesTheLedgerBack)
{
    // Otherwise the next save would write only the report's selection.
    const Seen before(*w);
    {
        reptest::ModalScripts modal;
        modal.On<frmDateSelector>(Choose(Day(2025, 12, 1), Day(2025, 12, 31))).On<ReportWindow>([](ReportWindow&) {
            throw std::runtime_error("failed while the report was open");
        });
        // The throw comes out of the menu action while the ledger is on loan; the Seen check below
        // shows it was still given back.
        EXPECT_THROW(w->_mnuCategoryDetailReport_Action(), std::runtime_error);
    }
    ExpectSame(Seen(*w), before);
}

namespace {

// A main window that writes down what the report commands ask of it.
class CountingLedger : public StubLedgerWindow {
public:
    platform::Listbox list;
    std::optional<Date> start, end;

    // The fixture's 18 records, the count that the refill closure logs once the ledger is back.
    CountingLedger() { records.ReplaceAll(reptest::FixtureLedger()); }
    void FillList(bool sort) override
    {
        calls << (sort ? "FillList(true)" : "FillList(false)");
        // Renumbers the ledger as the register's refill does, which the Lend and GiveBack sequence
        // depends on.
        records.Renumber();
    }
    void SetDateRange(const Date& s, const Date& e) override
    {
        start = s;
        end = e;
    }
    std::optional<Date> StartDate() const override { return start; }
    std::optional<Date> EndDate() const override { return end; }
    platform::Listbox* RegisterList() override { return &list; }
    double FillListRecord(const cRecordPtr& rec, platform::Listbox* to) override
    {
        calls << "FillListRecord";
        to->AddRow(rec->DateText());
        return 0;
    }
    std::function<void()> KeepRegisterView() override
    {
        calls << "KeepRegisterView";
        // The closure logs the record count when it is called, so the log shows whether the full
        // ledger was back before the refill.
        return [this] { calls << QStringLiteral("refill with %1 records").arg(records.size()); };
    }
};

} // namespace

TEST_F(ReportRoad, TheRegisterIsRefilledOnceAfterEachReport)
{
    CountingLedger ledger;
    reptest::ModalScripts modal;
    modal.On<frmDateSelector>(Choose(Day(2025, 11, 1), Day(2026, 2, 28))).On<ReportWindow>([](ReportWindow& report) {
        report.PushButton1()->click();
    });

    reports::CategoryDetailReportCommand(ledger);
    // The detail report fills the register from the selection with FillList(false), then refills
    // once with all 18 records.
    EXPECT_EQ(ledger.calls, QStringList({"KeepRegisterView", "FillList(false)", "refill with 18 records"}));

    // Computed before the command runs: one FillListRecord call is expected per scratch row.
    const QStringList scratchRows(int(reports::CategoryExpenseScratch(ledger.records.Records(), range).size()),
                                  QStringLiteral("FillListRecord"));
    ledger.calls.clear();
    reports::CategoryExpenseReportCommand(ledger);
    EXPECT_EQ(ledger.calls, QStringList{"KeepRegisterView"} + scratchRows + QStringList{"refill with 18 records"});
    // The stub's refill closure does not clear the list, so only the scratch rows are in it.
    EXPECT_EQ(ledger.list.RowCount(), scratchRows.size());
}
