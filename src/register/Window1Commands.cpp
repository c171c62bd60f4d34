// The main window's commands: menu bindings and enabling, the close prompt, search,
// the date filter, the dialog commands and the two hidden gestures.
#include "register/Window1.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmDateSelector.h"
#include "dialogs/frmPayee2Cat.h"
#include "dialogs/frmPrefs.h"
#include "dialogs/frmSearch.h"
#include "import/frmCSVImport.h"
#include "import/frmImport53CC.h"
#include "import/frmImport53CH.h"
#include "import/frmQIFImport.h"
#include "ledger/Ledger.h"
#include "ledger/Register.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/MenuBar.h"
#include "platform/widgets/ModalWindow.h"
#include "register/MainMenuBar.h"
#include "register/RegisterRows.h"
#include "reports/ReportRoad.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// The search prompt, shown modally; leaves its trimmed text in Module1::gString.
void ShowSearchPrompt() { platform::ModalWindow::ShowModal(*frmSearch::Instance()); }

// The date-range dialog, shown modally for Module1::useMyParent.
void ShowDateSelector() { platform::ModalWindow::ShowModal(*frmDateSelector::Instance()); }

} // namespace

// ---- Menus

QAction* Window1::MenuItem(const QString& name) const { return menuBar_ ? menuBar_->Item(name) : nullptr; }

void Window1::AddMenuHandlers()
{
    const platform::MenuHandlers handlers = {
        {QStringLiteral("mnuImportQIF"), [this] { return _mnuImportQIF_Action(); }},
        {QStringLiteral("mnuSave"), [this] { return _mnuSave_Action(); }},
        {QStringLiteral("mnuOpenFile"), [this] { return _mnuOpenFile_Action(); }},
        {QStringLiteral("mnuCategoryDetailReport"), [this] { return _mnuCategoryDetailReport_Action(); }},
        {QStringLiteral("mnuAbout"), [this] { return _mnuAbout_Action(); }},
        {QStringLiteral("mnuPrefs"), [this] { return _mnuPrefs_Action(); }},
        {QStringLiteral("mnuSaveAs"), [this] { return _mnuSaveAs_Action(); }},
        {QStringLiteral("mnuSearch"), [this] { return _mnuSearch_Action(); }},
        {QStringLiteral("mnuOpenXML"), [this] { return _mnuOpenXML_Action(); }},
        {QStringLiteral("mnuSaveAsXML"), [this] { return _mnuSaveAsXML_Action(); }},
        {QStringLiteral("mnuSearchAgain"), [this] { return _mnuSearchAgain_Action(); }},
        {QStringLiteral("mnuImportCSV"), [this] { return _mnuImportCSV_Action(); }},
        {QStringLiteral("mnuPayeeToCat"), [this] { return _mnuPayeeToCat_Action(); }},
        {QStringLiteral("mnuFilterbyDate"), [this] { return _mnuFilterbyDate_Action(); }},
        {QStringLiteral("mnuCategoryExpenseByMonth"), [this] { return _mnuCategoryExpenseByMonth_Action(); }},
        {QStringLiteral("mnuFilterShowAll"), [this] { return _mnuFilterShowAll_Action(); }},
        {QStringLiteral("mnuCategoryExpenseReport"), [this] { return _mnuCategoryExpenseReport_Action(); }},
    };
    menuBar_->BindAll(handlers);
    menuBar_->SetEnablingRule([this] { Event_EnableMenuItems(); });
}

void Window1::InstallMenuBar(platform::MenuBar* bar)
{
    bar->CopyBindingsFrom(*menuBar_);
    menuBar_ = bar;
    setMenuBar(bar); // the window deletes the bar it showed before
}

void Window1::Event_Open() { LoadCategories(); }

bool Window1::Event_CancelClose() { return PromptForSave(); }

void Window1::Event_EnableMenuItems()
{
    if (LastSearch.trimmed().isEmpty())
        return;
    if (QAction* item = mnuSearchAgain())
        item->setEnabled(true);
}

// ---- Search and the date filter

bool Window1::_mnuSearch_Action()
{
    Module1::gString.clear();
    ShowSearchPrompt();
    doSearch();
    return true;
}

bool Window1::_mnuSearchAgain_Action()
{
    if (!btnNewRecord()->isEnabled())
        return true;
    Module1::gString = LastSearch;
    doSearch();
    return true;
}

void Window1::doSearch()
{
    const QString text = Module1::gString;
    if (text.isEmpty())
        return;
    platform::Listbox* list = Listbox1();
    const int rows = list->RowCount();
    if (list->ListIndex() == rows - 1)
        list->SetListIndex(-1);
    const int columns = list->ColumnCount();
    // Dates, check numbers and amounts are digits and ",./-" alone: a text with anything
    // else is not in them, which a register row can tell without making them.
    const bool numberLike = std::all_of(text.begin(), text.end(), [](QChar ch) {
        return ch.isDigit() || ch == u',' || ch == u'.' || ch == u'/' || ch == u'-';
    });
    for (int r = list->ListIndex() + 1; r <= rows - 1; ++r) {
        const int key = list->RowKey(r);
        for (int c = 0; c < columns; ++c) {
            if (!numberLike && key >= 0 && rows_->IsNumberText(key, c) && list->IsSourceCell(r, c))
                continue;
            if (platform::FindNoCase(list->Cell(r, c), text) >= 0) {
                list->SetListIndex(r);
                LastSearch = text;
                if (menuBar_)
                    menuBar_->UpdateEnabling();
                return;
            }
        }
    }
    platform::MsgBox(text + QStringLiteral(" not found."));
}

bool Window1::_mnuFilterbyDate_Action()
{
    Module1::gBoolean = false;
    Module1::useMyParent = this;
    ShowDateSelector();
    if (!Module1::gBoolean)
        return true;
    ShowDateRange();
    return true;
}

void Window1::ShowDateRange()
{
    if (!startDate || !endDate)
        return;
    const ledger::DateRange range{*startDate, *endDate};
    platform::Listbox* list = Listbox1();
    list->hide();
    list->DeleteAllRows();
    rows_->Clear();
    // A row in range is its record's position, balances over the whole ledger.
    for (std::size_t p = 0; p < myRecords.size(); ++p) {
        const cRecordPtr& rec = myRecords[p];
        if (!rec || !ledger::InRange(*rec, range))
            continue;
        if (rec->index < 0) // not numbered yet: no Balance cell
            list->AddSourceRows(rows_->Add(rec, std::nullopt), 1);
        else
            list->AddSourceRows(RegisterRows::LedgerKey(p), 1);
    }
    shown_->ShowRange(range);
    list->show();
    lblFiltered()->setVisible(shown_->IsFiltered());
}

void Window1::ShowDateRangeAgain(bool resort)
{
    if (resort)
        ledger_->Sort();
    ShowDateRange();
    ShowBalanceToday();
}

bool Window1::_mnuFilterShowAll_Action()
{
    FillList(true);
    shown_->ShowAll();
    lblFiltered()->setVisible(shown_->IsFiltered());
    return true;
}

// ---- Dialog commands.

bool Window1::_mnuImportQIF_Action()
{
    Module1::useMyParent = this;
    platform::ModalWindow::ShowModal(*frmQIFImport::Instance());
    return true;
}

bool Window1::_mnuImportCSV_Action()
{
    // The rows go to this window, also when another main window was the last to open a dialog.
    Module1::useMyParent = this;
    platform::ModalWindow::ShowModal(*frmCSVImport::Instance());
    return true;
}

bool Window1::_mnuPrefs_Action()
{
    Module1::useMyParent = this;
    platform::ModalWindow::ShowModal(*frmPrefs::Instance());
    return true;
}

bool Window1::_mnuPayeeToCat_Action()
{
    // The payee rules refill the register, which drops the selection; the same row
    // position is selected again afterwards.
    const int selected = Listbox1()->ListIndex();
    Module1::useMyParent = this;
    QPointer<frmPayee2Cat> dialog = frmPayee2Cat::Instance();
    dialog->SetLedger(this);
    platform::ModalWindow::ShowModal(*dialog);
    if (dialog) // the dialog acts on this window only during this command
        dialog->SetLedger(nullptr);
    if (selected >= 0)
        Listbox1()->SetListIndex(selected);
    return true;
}

bool Window1::_mnuAbout_Action()
{
    platform::ModalWindow::ShowModal(*frmAbout::Instance());
    return true;
}

// ---- Reports: the road from the date-range dialog to the register shown again is the
// reports' own; these start it for this window.

bool Window1::_mnuCategoryDetailReport_Action()
{
    reports::CategoryDetailReportCommand(*this);
    return true;
}

bool Window1::_mnuCategoryExpenseByMonth_Action()
{
    CategoryExpenseByMonthReport();
    return true;
}

bool Window1::_mnuCategoryExpenseReport_Action()
{
    CategoryExpenseReport();
    return true;
}

void Window1::CategoryExpenseReport() { reports::CategoryExpenseReportCommand(*this); }

void Window1::CategoryExpenseByMonthReport() { reports::CategoryExpenseByMonthReportCommand(*this); }

void Window1::PushButton1_Action()
{
    Module1::useMyParent = this;
    platform::ModalWindow::ShowModal(*frmImport53CC::Instance());
}

void Window1::PushButton2_Action()
{
    Module1::useMyParent = this;
    platform::ModalWindow::ShowModal(*frmImport53CH::Instance());
}

// ---- Hidden gestures

bool Window1::lblBalanceToday_MouseDown(int, int) { return true; }

void Window1::lblBalanceToday_MouseUp(int x, int y, Qt::KeyboardModifiers modifiers)
{
    if (x < -100 && y < -100 && (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier)) {
        PushButton1()->show();
        PushButton2()->show();
    }
}

bool Window1::Label1_MouseDown(int x, int y)
{
    return Label1_MouseDown(x, y, QGuiApplication::queryKeyboardModifiers());
}

bool Window1::Label1_MouseDown(int, int, Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier) && (modifiers & Qt::ControlModifier);
}

void Window1::Label1_MouseUp(int, int, Qt::KeyboardModifiers)
{
    if (&menuBar_->Description() == &MainMenuBarXML())
        return;
    InstallMenuBar(new platform::MenuBar(MainMenuBarXML(), this));
}
