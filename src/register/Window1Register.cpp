// The register list: rows, running balances, register order and the list's events.
#include "register/Window1.h"

#include "dialogs/DialogSlots.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/widgets/Listbox.h"
#include "register/RegisterRows.h"
#include "storage/CategoryLoading.h"

#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

using Align = platform::Listbox::Align;

} // namespace

// ---- Filling

void Window1::FillList(bool sort)
{
    platform::Listbox* list = Listbox1();
    try {
        list->hide();
        list->DeleteAllRows();
        rows_->Clear();
        if (sort)
            ledger_->Sort();
        else
            ledger_->Renumber();
        // Row p is record p; its texts are made when the list shows them.
        if (ledger_->Complete()) {
            list->AddSourceRows(RegisterRows::LedgerKey(0), int(myRecords.size()));
        } else {
            std::size_t run = 0; // records in a row without a missing one, up to p
            for (std::size_t p = 0; p < myRecords.size(); ++p) {
                if (myRecords[p]) {
                    ++run;
                    continue;
                }
                list->AddSourceRows(RegisterRows::LedgerKey(p - run), int(run));
                run = 0;
                MsgBoxFillListRecord(list);
            }
            list->AddSourceRows(RegisterRows::LedgerKey(myRecords.size() - run), int(run));
        }
        shown_->ShowLedger();
        ShowBalanceToday();
        list->show();
        list->setFocus();
    } catch (const std::exception&) {
        platform::MsgBox(QStringLiteral("Error filling list."));
        list->show();
    }
}

std::function<void()> Window1::KeepRegisterView()
{
    platform::Listbox* list = Listbox1();
    const int selected = list->ListIndex();
    const int scrolled = list->verticalScrollBar()->value();
    // The date filter's rows, when they are what the register shows; the filter reads its
    // range from startDate and endDate, which a report's own range will have replaced.
    const std::optional<ledger::DateRange> range = shown_->ShownRange();
    return [this, selected, scrolled, range] {
        platform::Listbox* list = Listbox1();
        if (range) {
            SetDateRange(range->start, range->end);
            ShowDateRangeAgain(false);
        } else {
            FillList(true);
        }
        if (selected >= 0 && selected < list->RowCount())
            list->SetListIndex(selected);
        list->doItemsLayout(); // the scroll range must know the rows before it takes the value
        list->verticalScrollBar()->setValue(scrolled);
    };
}

void Window1::MsgBoxFillListRecord(platform::Listbox* list)
{
    platform::MsgBox(QStringLiteral("Error filling list record."));
    list->show();
}

double Window1::FillListRecord(const cRecordPtr& rec, platform::Listbox* list)
{
    if (!rec || !list) {
        if (list)
            MsgBoxFillListRecord(list);
        return 0.0;
    }
    if (rec->index < 0) {
        WriteRow(rec, list, nullptr);
        return 0.0;
    }
    // The balance covers the whole ledger up to this record, whatever list is filled.
    const std::optional<double> balance = ledger_->BalanceThrough(std::size_t(rec->index));
    if (!balance) {
        WriteRow(rec, list, nullptr);
        MsgBoxFillListRecord(list);
        return 0.0;
    }
    WriteRow(rec, list, &*balance);
    return *balance;
}

void Window1::WriteRow(const cRecordPtr& rec, platform::Listbox* list, const double* balance)
{
    if (list == Listbox1()) {
        // The texts are made when shown: a record at its place in the ledger from the
        // ledger, any other from the record and balance kept for its row. Keys of rows the
        // list no longer holds are not needed any more.
        if (list->RowCount() == 0)
            rows_->Clear();
        const std::size_t position = std::size_t(rec->index);
        if (balance && position < myRecords.size() && myRecords[position] == rec)
            list->AddSourceRows(RegisterRows::LedgerKey(position), 1);
        else
            list->AddSourceRows(rows_->Add(rec, balance ? std::optional<double>(*balance) : std::nullopt), 1);
        return;
    }
    // Any other list (the entry row) is given the texts.
    list->AddRow(ledger::RowText(*rec, balance, ledger::ColDate));
    const int row = list->LastIndex();
    for (int c = 0; c < ledger::kColumns; ++c) {
        // The Number cell of a record without a check number and the Balance cell of a row
        // without a balance are left unwritten.
        const bool written = c != ledger::ColDate && (c != ledger::ColNumber || rec->CheckNumber > 0)
            && (c != ledger::ColBalance || balance);
        if (written)
            list->SetCell(row, c, ledger::RowText(*rec, balance, c));
        switch (ledger::RowAlignment(c, balance != nullptr)) {
        case ledger::RowAlign::Left:
            list->SetCellAlignment(row, c, Align::Left);
            break;
        case ledger::RowAlign::Right:
            list->SetCellAlignment(row, c, Align::Right);
            break;
        case ledger::RowAlign::None:
            break;
        }
    }
}

void Window1::reBalance(int fromRow, int toRow)
{
    // The ledger's rows read their balances from the ledger's running balances, each the
    // exact sum carried from the top (never a rounded text), so a refill later shows the
    // same balances; the rows are only shown anew.
    platform::Listbox* list = Listbox1();
    const int rows = list->RowCount();
    if (rows > 0)
        list->SourceRowsChanged(std::clamp(fromRow, 0, rows - 1), std::clamp(toRow, 0, rows - 1));
    ShowBalanceToday();
}

void Window1::ShowBalanceToday()
{
    lblBalanceToday()->setText(ledger::BalanceTodayText(ledger_->BalanceToday(platform::Date::Now())));
}

// ---- Register order

int Window1::CompareDateIndex(cRecord& a, cRecord& b) { return ledger::CompareDateIndex(a, b); }

int Window1::CompareDate(cRecord& a, cRecord& b) { return ledger::CompareDate(a, b); }

int Window1::CompareDateCat(cRecord& a, cRecord& b) { return ledger::CompareDateCat(a, b); }

int Window1::CompareCategory(cRecord& a, cRecord& b) { return ledger::CompareCategory(a, b); }

int Window1::CompareCatDate(cRecord& a, cRecord& b) { return ledger::CompareCatDate(a, b); }

// ---- Categories

void Window1::LoadCategories() { storage::LoadCategories(Module1::myINI.get()); }

// ---- Events of the register list

void Window1::Listbox1_Open()
{
    static const char* const headings[ledger::kColumns] = {"Date", "Number",  "Payee",   "Category",
                                                           "Memo", "Payment", "Deposit", "Balance"};
    platform::Listbox* list = Listbox1();
    for (int c = 0; c < ledger::kColumns; ++c)
        list->SetHeading(c, QString::fromLatin1(headings[c]));
    for (int c = 0; c < ledger::kColumns; ++c)
        list->SetColumnAlignment(c, Align::Center);
}

bool Window1::Listbox1_CellBackgroundPaint(QPainter& g, const QRect& rect, int row, int)
{
    if (row % 2 == 0)
        g.fillRect(rect, QColor(243, 246, 250));
    return false;
}

bool Window1::Listbox1_CellClick(int, int column, int, int)
{
    ledgerClickColumn = column;
    return false;
}

void Window1::Listbox1_Change()
{
    // The register is disabled while an entry is open, but Search may still move its
    // selection; the entry's buttons must then stay as the entry row set them, or
    // Record and Cancel would go dark under an open row.
    if (lbNewRecord()->RowCount() > 0)
        return;
    const bool selected = Listbox1()->ListIndex() >= 0;
    btnNewRecord()->setEnabled(true);
    btnEditRecord()->setEnabled(selected);
    btnDeleteRecord()->setEnabled(selected);
    btnCancel()->setEnabled(false);
    btnRecord()->setEnabled(false);
}

void Window1::Listbox1_DoubleClick()
{
    if (IsFiltered())
        return;
    if (!btnEditRecord()->isEnabled())
        return;
    btnEditRecord()->click();
    if (ledgerClickColumn >= 0)
        lbNewRecord()->EditCell(0, ledgerClickColumn);
}

bool Window1::Listbox1_HeaderPressed(int)
{
    // Only a filtered view may be re-ordered by a heading; the whole ledger stays in
    // register order, which the row-to-record mapping relies on.
    return !IsFiltered();
}

bool Window1::Listbox1_SortColumn(int) { return false; }
