#include "reports/ReportRoad.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/LedgerWindow.h"
#include "dialogs/frmDateSelector.h"
#include "ledger/Ledger.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"
#include "reports/CategoryDetailReport.h"
#include "reports/CategoryExpenseReport.h"
#include "reports/ReportSelection.h"
#include "reports/ReportWindow.h"

#include <optional>

namespace reports {
namespace {

// The date-range dialog for the window; the range chosen, or none when it was cancelled.
std::optional<DateRange> AskRange(LedgerWindow& window)
{
    Module1::gBoolean = false;
    Module1::useMyParent = &window;
    platform::ModalWindow::ShowModal(*frmDateSelector::Instance());
    const std::optional<platform::Date> start = window.StartDate();
    const std::optional<platform::Date> end = window.EndDate();
    if (!Module1::gBoolean || !start || !end)
        return std::nullopt;
    return DateRange{*start, *end};
}

// The register (and, for the detail report, the ledger) lent to a report: given back when
// the report ends, however it ends, so no error can leave the ledger holding only a
// report's selection for the next save.
class BorrowedRegister {
public:
    explicit BorrowedRegister(LedgerWindow& window) : window_(window), showAgain_(window.KeepRegisterView()) {}
    ~BorrowedRegister()
    {
        if (lent_)
            window_.Ledger().GiveBack();
        showAgain_();
    }
    BorrowedRegister(const BorrowedRegister&) = delete;
    BorrowedRegister& operator=(const BorrowedRegister&) = delete;

    // The ledger holds records in place of its own until the report ends.
    void LendLedger(std::vector<cRecordPtr> records)
    {
        window_.Ledger().Lend(std::move(records));
        lent_ = true;
    }

private:
    LedgerWindow& window_;
    std::function<void()> showAgain_;
    bool lent_ = false;
};

void ShowReport(LedgerWindow& window, ReportWindow& report, Report rows)
{
    Module1::useMyParent = &window;
    report.FillGrid(std::move(rows));
    platform::ModalWindow::ShowModal(report);
}

// The scratch rows in the register: each the register row of its category's first
// record, with the category's expense amount in the Payment column.
void ShowScratch(LedgerWindow& window, const std::vector<ScratchRow>& scratch)
{
    platform::Listbox* list = window.RegisterList();
    list->DeleteAllRows();
    for (const ScratchRow& row : scratch) {
        window.FillListRecord(row.first, list);
        list->SetCell(list->LastIndex(), 5, row.expenseText);
    }
}

void ExpenseReportCommand(LedgerWindow& window, bool byMonth)
{
    const std::optional<DateRange> range = AskRange(window);
    if (!range)
        return;
    BorrowedRegister borrowed(window);
    const std::vector<ScratchRow> scratch = byMonth ? CategoryExpenseByMonthScratch(window.Records(), *range)
                                                    : CategoryExpenseScratch(window.Records(), *range);
    ShowScratch(window, scratch);
    if (byMonth)
        ShowReport(window, *frmCategoryExpenseByMonth::Instance(), CategoryExpenseByMonthGrid(scratch, *range));
    else
        ShowReport(window, *frmCategoryExpenseReport::Instance(), CategoryExpenseGrid(scratch, *range));
}

} // namespace

void CategoryDetailReportCommand(LedgerWindow& window)
{
    const std::optional<DateRange> range = AskRange(window);
    if (!range)
        return;
    BorrowedRegister borrowed(window);
    borrowed.LendLedger(SelectDetail(window.Records(), *range));
    window.FillList(false);
    ShowReport(window, *frmCategoryDetailReport::Instance(), CategoryDetailReport(window.Records(), *range));
}

void CategoryExpenseReportCommand(LedgerWindow& window) { ExpenseReportCommand(window, false); }

void CategoryExpenseByMonthReportCommand(LedgerWindow& window) { ExpenseReportCommand(window, true); }

} // namespace reports
