// Entry row of the main window: the five entry buttons, New Record, Record and the
// cell events of lbNewRecord. The rules themselves (date text, amounts, completion)
// live in EntryRules and Completion; these handlers read and write the controls.
#include "register/Window1.h"

#include "entry/Completion.h"
#include "entry/CompletionIndex.h"
#include "entry/EntryRules.h"
#include "entry/LedgerCompletion.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Listbox.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kInvalidDate = QStringLiteral("Invalid Date");
const QString kInvalidAmount = QStringLiteral("Invalid Amount");

// Buttons while a record is open in the entry row, and after it is closed.
void setEntryOpenButtons(Window1& w, bool open)
{
    w.btnNewRecord()->setEnabled(!open);
    w.btnEditRecord()->setEnabled(false);
    w.btnDeleteRecord()->setEnabled(false);
    w.btnCancel()->setEnabled(open);
    w.btnRecord()->setEnabled(open);
}

// Empties the entry row. A pending re-open of a refused date cell belongs to the row
// that goes, so it goes too.
void closeEntryRow(Window1& w)
{
    w.Timer1()->stop();
    w.lbNewRecord()->DeleteAllRows();
}

// Says what is wrong with a cell ("Invalid Date") and re-opens it once the current event
// is over. Return in a cell both records and ends the cell's editing, and a click on
// "Record" ends it too, so one mistake reaches both checks: while a re-opening is
// pending the mistake has been reported already.
void reportInvalidCell(Window1& w, const QString& message, int row, int column)
{
    if (w.Timer1()->isActive())
        return;
    platform::MsgBox(message);
    w.tRow = row;
    w.tColumn = column;
    w.Timer1()->setSingleShot(true);
    w.Timer1()->start(1);
}

// The entry row once Record has stored its record: closed, the register back in use and
// the ledger changed.
void entryRowRecorded(Window1& w)
{
    setEntryOpenButtons(w, false);
    closeEntryRow(w);
    w.Listbox1()->setEnabled(true);
    w.isEdit = false;
    w.editedRecord.reset();
    w.isDirty = true;
}

} // namespace

void Window1::btnNewRecord_Action() { NewRecordPushed(false); }

void Window1::ShowNewRecord()
{
    lbNewRecord()->setVisible(true);
    lbNewRecord()->setFocus();
}

void Window1::NewRecordPushed(bool noEdit)
{
    // An edit left open (an import started during it, say) is abandoned here; left set,
    // the next commit would write the new row over the record that was being edited.
    isEdit = false;
    editedRecord.reset();

    setEntryOpenButtons(*this, true);
    closeEntryRow(*this);

    auto rec = std::make_shared<cRecord>();
    const platform::Date now = platform::Date::Now();
    rec->txDate = now;
    bool fromLastEntered = false;
    if (lastEnteredDate && !lastEnteredDate->SameDay(now)) {
        rec->txDate = lastEnteredDate;
        fromLastEntered = true;
    }

    platform::Listbox* row = lbNewRecord();
    FillListRecord(rec, row);
    ShowNewRecord();
    row->SetCell(0, entry::ColDeposit, QString());

    if (!noEdit) {
        row->EditCell(0, entry::ColDate);
        if (QLineEdit* editor = row->ActiveTextControl()) {
            // A day carried over from the last entry has its day digits selected, ready
            // to be typed over; today's date is shown with nothing selected.
            if (fromLastEntered) {
                const entry::TextRange day = entry::DayDigits(editor->text());
                editor->setSelection(day.start, day.length);
            } else {
                editor->deselect();
            }
        }
    }

    Listbox1()->setEnabled(false);
    newRecordIsTouched = false;
    newRecordMemoIsTouched = false;
    NoteEntryOpened();
}

void Window1::btnEditRecord_Action()
{
    const int selected = Listbox1()->ListIndex();
    if (IsFiltered() || selected < 0 || selected >= int(myRecords.size()))
        return;

    setEntryOpenButtons(*this, true);
    closeEntryRow(*this);
    FillListRecord(myRecords[std::size_t(selected)], lbNewRecord());

    lbNewRecord()->EditCell(0, entry::ColDate);
    isEdit = true;
    editedRecord = myRecords[std::size_t(selected)];
    Listbox1()->setEnabled(false);
    newRecordIsTouched = true;
    newRecordMemoIsTouched = false;
    ShowNewRecord();
    NoteEntryOpened();
}

void Window1::NoteEntryOpened()
{
    const platform::Listbox* row = lbNewRecord();
    entryOpenedWith_.clear();
    for (int c = 0; c < row->ColumnCount(); ++c)
        entryOpenedWith_.push_back(row->Cell(0, c));
}

bool Window1::EntryRowChanged() const
{
    const platform::Listbox* row = lbNewRecord();
    if (row->RowCount() == 0)
        return false;
    for (int c = 0; c < row->ColumnCount(); ++c) {
        const QString opened = std::size_t(c) < entryOpenedWith_.size() ? entryOpenedWith_[std::size_t(c)] : QString();
        if (row->Cell(0, c) != opened)
            return true;
    }
    return false;
}

void Window1::btnCancel_Action()
{
    setEntryOpenButtons(*this, false);
    closeEntryRow(*this);
    isEdit = false;
    editedRecord.reset();
    Listbox1()->setEnabled(true);
}

void Window1::btnRecord_Action() { RecordPushed(); }

void Window1::RecordPushed()
{
    platform::Listbox* row = lbNewRecord();
    if (row->RowCount() == 0)
        return;

    // Refused when the date text is not three parts or names no calendar day (13/45/2024
    // must not quietly become a date in 2025), or an amount is not a number.
    entry::RowTexts cells;
    for (int c = 0; c < int(cells.size()); ++c)
        cells[std::size_t(c)] = row->Cell(0, c);
    cRecord typed;
    const int refused = entry::ReadEntryRow(cells, platform::Date::Now(), typed);
    if (refused >= 0) {
        reportInvalidCell(*this, refused == entry::ColDate ? kInvalidDate : kInvalidAmount, 0, refused);
        return;
    }

    // The record opened by Edit Record, not whatever the register selects now: a search
    // or a refill while the row is open moves the selection, and the edit must not land
    // on another record. Gone from the ledger (another file opened meanwhile), the typed
    // row is kept as a new record.
    const std::optional<std::size_t> editedAt =
        isEdit && editedRecord ? ledger_->PositionOf(*editedRecord) : std::nullopt;
    const bool resort = editedAt || entry::NewRecordNeedsResort(Records(), *typed.txDate);
    lastEnteredDate = typed.txDate;

    // Into the ledger, whose followers (the register's rows, completion's index) follow;
    // the register then shows the change.
    cRecordPtr rec = editedRecord;
    if (editedAt) {
        ledger_->Replace(*editedAt, typed);
    } else {
        rec = std::make_shared<cRecord>(std::move(typed));
        rec->index = std::int64_t(myRecords.size());
        ledger_->Append(rec);
    }

    if (import_) {
        // One row of an import: it keeps its place after the ledger's records until
        // EndImport sorts and shows them all at once, so newest-first files cost no
        // refill per row.
        import_->last = rec;
        import_->resort = import_->resort || resort;
    } else if (IsFiltered()) {
        // The register shows only the chosen range: its rows are not ledger positions,
        // so neither an appended row nor reBalance fits.
        ShowDateRangeAgain(resort);
    } else if (resort) {
        FillList(true);
    } else {
        FillListRecord(rec, Listbox1());
        const int last = int(myRecords.size()) - 1;
        reBalance(int(rec->index), last);
    }

    entryRowRecorded(*this);
    if (!import_) {
        Listbox1()->setFocus();
        Listbox1()->SetListIndex(shown_->RowOf(Records(), *rec));
    }
}

void Window1::BeginImport() { import_ = ImportBatch{myRecords.size(), isDirty, lastEnteredDate, nullptr}; }

void Window1::RecordImported(std::vector<cRecordPtr> records)
{
    if (!import_ || records.empty())
        return;
    // As Record appends them one by one, with no entry row opened and closed for each:
    // EndImport leaves the row, the buttons and the register as the last Record would.
    import_->resort = import_->resort || entry::NewRecordsNeedResort(Records(), records);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i]->index = std::int64_t(myRecords.size() + i);
    lastEnteredDate = records.back()->txDate;
    import_->last = records.back();
    import_->imported = true;
    ledger_->Append(std::move(records));
}

void Window1::EndImport(bool keep)
{
    if (!import_)
        return;
    const ImportBatch batch = std::move(*import_);
    import_.reset();
    if (!keep) {
        // Only appended records to take back: the register still shows the ledger before them.
        ledger_->TakeBackFrom(batch.firstRecord);
        isDirty = batch.wasDirty;
        lastEnteredDate = batch.lastEnteredDate;
        btnCancel_Action();
        return;
    }
    if (!batch.last)
        return;
    if (batch.imported) {
        // The entry row as the last of the rows typed one by one would leave it.
        newRecordIsTouched = false;
        newRecordMemoIsTouched = false;
        entryRowRecorded(*this);
    }
    // The same order and rows as committing them one by one would give: each record came
    // with the highest index so far, so it goes after the records of its day already there.
    if (IsFiltered())
        ShowDateRangeAgain(batch.resort);
    else
        FillList(batch.resort);
    Listbox1()->setFocus();
    Listbox1()->SetListIndex(shown_->RowOf(Records(), *batch.last));
}

void Window1::btnDeleteRecord_Action()
{
    platform::Listbox* reg = Listbox1();
    const int selected = reg->ListIndex();
    if (IsFiltered() || selected < 0 || selected >= int(myRecords.size()))
        return;

    QString amount = reg->Cell(selected, entry::ColPayment).trimmed();
    if (amount.isEmpty())
        amount = reg->Cell(selected, entry::ColDeposit).trimmed();
    const QString message = QStringLiteral("Delete Record: ") + reg->Cell(selected, entry::ColDate) + u' '
        + reg->Cell(selected, entry::ColPayee) + u' ' + amount;
    if (!platform::Confirm(message, QStringLiteral("Delete Record")))
        return;

    ledger_->Remove(std::size_t(selected));
    reg->RemoveRow(selected);
    FillList(true);
    isDirty = true;
}

void Window1::Timer1_Action()
{
    platform::Listbox* row = lbNewRecord();
    if (tRow < 0 || tRow >= row->RowCount() || tColumn < 0 || tColumn >= row->ColumnCount())
        return;
    // Already open again (Shift-Tab from the date cell opens the date cell): opening it
    // once more would end its editing, check the same bad text and say so again, for
    // ever. The caret only has to be back in it.
    if (row->EditRow() == tRow && row->EditColumn() == tColumn) {
        row->ActiveTextControl()->setFocus(Qt::OtherFocusReason);
        return;
    }
    row->EditCell(tRow, tColumn);
}

// ---- Cell events of the entry row

bool Window1::lbNewRecord_CellKeyDown(int row, int column, const QString& key)
{
    didBackKey = false;
    const QChar k = key.isEmpty() ? QChar() : key.front();
    if (k == u'\b' || k == QChar(127)) {
        didBackKey = true;
    } else if (k == u'\t') {
        if (platform::ShiftKeyDown()) {
            lbNewRecord()->EditCell(row, std::max(int(entry::ColDate), column - 1));
        } else {
            lbNewRecord()->EditCell(row, std::min(column + 1, int(entry::ColDeposit)));
            return false;
        }
    } else if (k == u'\r') {
        if (btnRecord()->isEnabled())
            btnRecord()->click();
        return false;
    } else if (k == QChar(27)) {
        if (btnCancel()->isEnabled())
            btnCancel()->click();
        return false;
    }
    if (column > entry::ColPayee)
        newRecordIsTouched = true;
    if (column == entry::ColMemo)
        newRecordMemoIsTouched = true;
    return false;
}

bool Window1::lbNewRecord_CellClick(int row, int column, int, int)
{
    if (column < entry::ColBalance)
        lbNewRecord()->EditCell(row, column);
    return false;
}

void Window1::lbNewRecord_CellAction(int row, int column)
{
    platform::Listbox* list = lbNewRecord();
    if (row < 0 || row >= list->RowCount())
        return;
    if (column == entry::ColDate) {
        if (!entry::HasThreeDateParts(list->Cell(row, column)))
            reportInvalidCell(*this, kInvalidDate, row, column);
    } else if (column == entry::ColPayment) {
        if (std::abs(platform::Val(list->Cell(row, column))) > 0)
            list->SetCell(row, entry::ColDeposit, QString());
    } else if (column == entry::ColDeposit) {
        if (std::abs(platform::Val(list->Cell(row, column))) > 0)
            list->SetCell(row, entry::ColPayment, QString());
    }
}

void Window1::lbNewRecord_CellTextChange(int row, int column)
{
    if (isRecursive)
        return;
    platform::Listbox* list = lbNewRecord();
    if (list->RowCount() == 0)
        return;
    entry::RowTexts cells;
    for (int c = 0; c < int(cells.size()); ++c)
        cells[std::size_t(c)] = list->Cell(0, c);
    entry::EntryFlags flags;
    flags.didBackKey = didBackKey;
    flags.newRecordIsTouched = newRecordIsTouched;
    flags.newRecordMemoIsTouched = newRecordMemoIsTouched;

    const bool looksUp = !didBackKey && column >= entry::ColPayee && column <= entry::ColMemo;
    const entry::CompletionStep step = entry::CompleteChange(Records(), Module1::myCategories, column, cells, flags,
                                                             looksUp ? CompletionIndexNow() : nullptr);
    if (step.proposes) {
        if (QLineEdit* editor = list->ActiveTextControl()) {
            // Through the list, which keeps a candidate longer than the editor holds whole.
            isRecursive = true;
            list->SetCell(row, column, step.text);
            isRecursive = false;
            editor->setSelection(step.selectionStart, step.selectionLength);
        }
    }
    for (const auto& [cell, text] : step.fills)
        list->SetCell(row, cell, text);
    if (step.clearBackKey)
        didBackKey = false;
}

// ---- Completion's index

const entry::CompletionIndex* Window1::CompletionIndexNow() { return completion_->Index(); }

// ---- Category menu

bool Window1::lbNewRecord_ConstructContextualMenu(QMenu* base, int x, int)
{
    if (lbNewRecord()->ColumnAt(x) != entry::ColCategory)
        return false;
    for (const cCategory& c : Module1::myCategories) {
        // "&" would otherwise be taken as a shortcut marker and vanish from the caption.
        QAction* item = base->addAction(QString(c.Name).replace(u'&', QStringLiteral("&&")));
        item->setData(c.Name);
    }
    return true;
}

bool Window1::lbNewRecord_ContextualMenuAction(QAction* chosen)
{
    if (!chosen)
        return false;
    const QString name = chosen->data().isValid() ? chosen->data().toString() : chosen->text();
    platform::Listbox* list = lbNewRecord();
    if (QLineEdit* editor = list->ActiveTextControl())
        editor->setText(name);
    else if (list->RowCount() > 0)
        list->SetCell(0, entry::ColCategory, name);
    return false;
}
