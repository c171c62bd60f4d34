// Search, Search Again and the date filter, driven through the menu handlers.
#include "RegisterFixture.h"

#include "dialogs/frmDateSelector.h"
#include "dialogs/frmSearch.h"
#include "platform/widgets/MenuBar.h"
#include "platform/widgets/ModalWindow.h"

#include <QAction>
#include <QLineEdit>

using namespace regtest;

namespace {

class SearchFilter : public WindowTest {
protected:
    SearchFilter()
    {
        // Rows 0..7; "Coffee" in rows 1 and 6 only.
        Load({
            Rec(Day(2021, 2, 28), "Grocer", -20, 0),
            Rec(Day(2021, 3, 1), "Coffee shop", -3.5, 1),
            Rec(Day(2021, 3, 2), "Salary", 1000, 2),
            Rec(Day(2021, 3, 10), "Rent", -700, 3, 0, "Housing"),
            Rec(Day(2021, 3, 15), "Book", -12, 4),
            Rec(Day(2021, 3, 20), "Bakery", -4, 5),
            Rec(Day(2021, 3, 31), "coffee beans", -9, 6),
            Rec(Day(2021, 4, 1), "Gas", -30, 7),
        });
    }

    // Runs "Search..." answering the prompt with the given text.
    void Search(const QString& typed)
    {
        platform::ScopedModalHook hook([&](QDialog& d) {
            auto& prompt = static_cast<frmSearch&>(d);
            prompt.TextField1()->setText(typed);
            prompt.PushButton1_Action();
            return int(QDialog::Accepted);
        });
        w->_mnuSearch_Action();
    }

    bool SearchAgainEnabled()
    {
        w->CurrentMenuBar()->UpdateEnabling();
        return w->mnuSearchAgain()->isEnabled();
    }

    void Filter(platform::Date from, platform::Date to)
    {
        w->startDate = from;
        w->endDate = to;
        w->ShowDateRange();
    }
};

} // namespace

TEST_F(SearchFilter, FindsTheNextMatchIgnoringCaseAndBlanks)
{
    Search("  COFFEE ");
    EXPECT_EQ(w->Listbox1()->ListIndex(), 1);
    EXPECT_EQ(w->LastSearch, "COFFEE");
    Search("coffee");
    EXPECT_EQ(w->Listbox1()->ListIndex(), 6);
    EXPECT_TRUE(Messages().isEmpty());
    // From the last match nothing follows: no wrap-around, selection kept.
    Search("coffee");
    EXPECT_EQ(Messages(), QStringList{"coffee not found."});
    EXPECT_EQ(w->Listbox1()->ListIndex(), 6);
}

TEST_F(SearchFilter, FindsDatesAmountsBalancesAndTextWrittenOverThem)
{
    // A report may write its own text over a register cell: it is searched as written.
    w->Listbox1()->SetCell(5, 5, "Total Food");
    const struct {
        const char* typed;
        int row;
    } cases[] = {
        {"3/15/2021", 4}, // a date
        {"700.00", 3}, // a payment
        {"1,000", 2}, // a deposit
        {"976.50", 2}, // a balance
        {"-23.5", 1}, // a negative balance
        {"total food", 5}, // written over an amount
        {"4.00", -1}, // the amount that text replaced
    };
    for (const auto& c : cases) {
        w->Listbox1()->SetListIndex(-1);
        Search(QString::fromUtf8(c.typed));
        EXPECT_EQ(w->Listbox1()->ListIndex(), c.row) << c.typed;
    }
}

TEST_F(SearchFilter, StartingPointBoundaries)
{
    struct Case {
        int selected;
        QString text;
        int found; // -1: not found
    } cases[] = {
        {7, "Grocer", 0}, // last row selected: starts again from the top
        {5, "Rent", -1}, // only rows 6 onward are searched
        {5, "coffee", 6},    {-1, "Grocer", 0}, // nothing selected: from the first row
        {0, "1,000.00", 2}, // formatted money is searched as shown
        {0, "3/10/2021", 3}, // and so is the date
        {0, "housing", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        script->shown.clear();
        w->Listbox1()->SetListIndex(c.selected);
        Search(c.text);
        if (c.found < 0)
            EXPECT_EQ(Messages(), QStringList{c.text + " not found."});
        else
            EXPECT_EQ(w->Listbox1()->ListIndex(), c.found);
    }
}

TEST_F(SearchFilter, EmptyTextSearchesNothingAndEmptyRegisterFindsNothing)
{
    Search("   ");
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(w->LastSearch, "");
    Load({});
    Search("x");
    EXPECT_EQ(Messages(), QStringList{"x not found."});
}

TEST_F(SearchFilter, SearchAgainRepeatsTheLastFoundTextAndIsEnabledByIt)
{
    EXPECT_FALSE(SearchAgainEnabled());
    w->LastSearch = "   ";
    EXPECT_FALSE(SearchAgainEnabled());
    Search("Coffee");
    EXPECT_TRUE(SearchAgainEnabled());
    Search("Nowhere"); // a failed search does not replace the remembered text
    EXPECT_EQ(w->LastSearch, "Coffee");
    w->CurrentMenuBar()->Trigger("mnuSearchAgain");
    EXPECT_EQ(w->Listbox1()->ListIndex(), 6);

    // While an entry is open Search Again does nothing.
    w->Listbox1()->SetListIndex(0);
    w->btnNewRecord()->setEnabled(false);
    w->_mnuSearchAgain_Action();
    EXPECT_EQ(w->Listbox1()->ListIndex(), 0);
}

TEST_F(SearchFilter, SearchDuringAnOpenEntryKeepsTheEntryButtons)
{
    w->NewRecordPushed(true);
    Search("coffee");
    EXPECT_EQ(w->Listbox1()->ListIndex(), 1);
    EXPECT_TRUE(w->btnRecord()->isEnabled());
    EXPECT_TRUE(w->btnCancel()->isEnabled());
    EXPECT_FALSE(w->btnNewRecord()->isEnabled());
    EXPECT_FALSE(w->btnEditRecord()->isEnabled());
    EXPECT_FALSE(w->btnDeleteRecord()->isEnabled());

    // Once the entry is closed the selection sets the buttons again.
    w->btnCancel_Action();
    w->Listbox1()->SetListIndex(2);
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    EXPECT_TRUE(w->btnEditRecord()->isEnabled());
}

TEST_F(SearchFilter, FilterIncludesBothEndsWithWholeLedgerBalances)
{
    const QStringList full = Column(*w, 7);
    const QString label = w->lblBalanceToday()->text();
    Filter(Day(2021, 3, 1), Day(2021, 3, 31, 23, 59, 59));
    EXPECT_EQ(Column(*w, 2), (QStringList{"Coffee shop", "Salary", "Rent", "Book", "Bakery", "coffee beans"}));
    EXPECT_EQ(Column(*w, 7), full.mid(1, 6));
    EXPECT_EQ(w->lblBalanceToday()->text(), label);
    EXPECT_FALSE(w->lblFiltered()->isHidden());
    EXPECT_EQ(w->myRecords.size(), 8u);

    // While filtered, Search sees only the rows shown.
    Search("Grocer");
    EXPECT_EQ(Messages(), QStringList{"Grocer not found."});

    w->_mnuFilterShowAll_Action();
    EXPECT_TRUE(w->lblFiltered()->isHidden());
    EXPECT_EQ(Column(*w, 7), full);
}

TEST_F(SearchFilter, ReversedRangeShowsNoRowsButStaysFiltered)
{
    Filter(Day(2021, 5, 10), Day(2021, 5, 1, 23, 59, 59));
    EXPECT_EQ(w->Listbox1()->RowCount(), 0);
    EXPECT_FALSE(w->lblFiltered()->isHidden());
}

TEST_F(SearchFilter, UndatedRecordsCountAsFirstOfJanuary1899)
{
    Load({Rec(std::nullopt, "Undated", 1, 0), Rec(Day(1900, 1, 1), "Later", 1, 1)});
    Filter(Day(1899, 1, 1), Day(1899, 1, 1, 23, 59, 59));
    EXPECT_EQ(Column(*w, 2), QStringList{"Undated"});
}

TEST_F(SearchFilter, RecordingWhileFilteredKeepsBalancesRight)
{
    Filter(Day(2021, 3, 1), Day(2021, 3, 2, 23, 59, 59));
    // What the entry row does for a record appended at the end of the ledger.
    auto rec = Rec(Day(2021, 4, 2), "Late", 100, 8);
    w->Ledger().Append(rec);
    w->FillListRecord(rec, w->Listbox1());
    w->reBalance(8, 8);
    EXPECT_EQ(w->Listbox1()->RowCount(), 3);
    EXPECT_EQ(w->Listbox1()->Cell(1, 7), "976.50"); // untouched by the rebalance
    EXPECT_EQ(w->Listbox1()->Cell(2, 7), "321.50"); // exact whole-ledger balance
    EXPECT_EQ(w->lblBalanceToday()->text(), "$321.50");
}

TEST_F(SearchFilter, CancelledDateDialogChangesNothing)
{
    platform::ScopedModalHook hook([](QDialog&) { return int(QDialog::Rejected); });
    w->Listbox1()->SetListIndex(2);
    w->_mnuFilterbyDate_Action();
    EXPECT_EQ(w->Listbox1()->RowCount(), 8);
    EXPECT_EQ(w->Listbox1()->ListIndex(), 2);
    EXPECT_TRUE(w->lblFiltered()->isHidden());
    EXPECT_EQ(Module1::useMyParent, w.get());
    EXPECT_FALSE(Module1::gBoolean);
}

TEST_F(SearchFilter, DateDialogOkFiltersTheRegister)
{
    platform::ScopedModalHook hook([](QDialog& d) {
        auto& dialog = static_cast<frmDateSelector&>(d);
        dialog.SetStartPicked(Day(2021, 3, 1));
        dialog.SetEndPicked(Day(2021, 3, 31));
        dialog.PushButton2_Action();
        return int(QDialog::Accepted);
    });
    w->_mnuFilterbyDate_Action();
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(w->startDate, Day(2021, 3, 1));
    EXPECT_EQ(w->endDate, Day(2021, 3, 31, 23, 59, 59));
    EXPECT_EQ(Column(*w, 2), (QStringList{"Coffee shop", "Salary", "Rent", "Book", "Bakery", "coffee beans"}));
    EXPECT_FALSE(w->lblFiltered()->isHidden());
}
