/*
 * Edits categories as rows of a two-column list and stores them when asked. The rows are a working
 * copy: UpdateList fills them from Module1::myCategories, and Add, Update and Delete change only
 * the rows. Reset is the exception: it rebuilds Module1::myCategories itself and then reshows it.
 * Save && Close turns Rows() into one preference value, stores it under Category/Categories, and
 * reloads the global list through storage::LoadCategories. Cancel calls done(Rejected), because
 * reject() is overridden to do nothing.
 */
#include "dialogs/frmPrefs.h"

#include "dialogs/CategoryEditing.h"
#include "dialogs/DialogSlots.h"
#include "dialogs/PreferencesFailure.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"
#include "storage/CategoryLoading.h"
#include "storage/iniClass.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Column indexes: the income checkbox first and the name second, matching the order of the
// "12%,88%" widths.
constexpr int kIncome = 0;
constexpr int kName = 1;

QPushButton* MakeButton(const QString& caption, QWidget* parent, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    return button;
}

} // namespace

// With no close-box hint, and with reject() doing nothing, Escape and the title bar cannot close
// the editor.
frmPrefs::frmPrefs(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(true);
    setFixedSize(600, 400);

    label1_ = new QLabel(QStringLiteral("Categories"), this);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setGeometry(20, 20, 100, 20);
    QFont bold = label1_->font();
    bold.setBold(true);
    label1_->setFont(bold);

    pushButton5_ = MakeButton(QStringLiteral("Reset"), this, QRect(500, 19, 80, 22));

    listbox1_ = new platform::Listbox(this);
    listbox1_->setGeometry(20, 52, 560, 200);
    listbox1_->SetColumnCount(2);
    listbox1_->SetColumnWidths(QStringLiteral("12%,88%"));
    listbox1_->SetColumnsResizable(false);
    listbox1_->SetHasHeading(true);
    listbox1_->SetDefaultRowHeight(20);
    listbox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listbox1_->setGridStyle(Qt::DotLine);
    listbox1_->SetHorizontalGridOnly(true);

    label2_ = new QLabel(QStringLiteral("Category"), this);
    label2_->setTextFormat(Qt::PlainText);
    label2_->setGeometry(20, 265, 75, 20);

    txtCategory_ = new QLineEdit(this);
    txtCategory_->setGeometry(107, 264, 473, 22);

    btnDelete_ = MakeButton(QStringLiteral("Delete"), this, QRect(107, 297, 80, 22));
    // Delete and Update stay disabled until Listbox1_Change sees a selected row.
    btnDelete_->setEnabled(false);
    btnUpdate_ = MakeButton(QStringLiteral("Update"), this, QRect(199, 297, 80, 22));
    btnUpdate_->setEnabled(false);
    btnAdd_ = MakeButton(QStringLiteral("Add"), this, QRect(500, 298, 80, 22));
    // Add is the default button, so Enter in the name field adds a row.
    btnAdd_->setDefault(true);
    btnSaveClose1_ = MakeButton(QStringLiteral("Cancel"), this, QRect(20, 358, 140, 22));
    // A doubled ampersand shows one "&", since a single one marks a mnemonic in button text.
    btnSaveClose_ = MakeButton(QStringLiteral("Save && Close"), this, QRect(440, 358, 140, 22));

    setTabOrder(listbox1_, txtCategory_);
    setTabOrder(txtCategory_, btnDelete_);
    setTabOrder(btnDelete_, btnUpdate_);
    setTabOrder(btnUpdate_, btnAdd_);
    setTabOrder(btnAdd_, btnSaveClose_);
    setTabOrder(btnSaveClose_, btnSaveClose1_);
    setTabOrder(btnSaveClose1_, pushButton5_);

    connect(btnSaveClose_, &QPushButton::clicked, this, &frmPrefs::btnSaveClose_Action);
    connect(btnAdd_, &QPushButton::clicked, this, &frmPrefs::btnAdd_Action);
    connect(btnDelete_, &QPushButton::clicked, this, &frmPrefs::btnDelete_Action);
    connect(btnUpdate_, &QPushButton::clicked, this, &frmPrefs::btnUpdate_Action);
    connect(pushButton5_, &QPushButton::clicked, this, &frmPrefs::PushButton5_Action);
    connect(btnSaveClose1_, &QPushButton::clicked, this, &frmPrefs::btnSaveClose1_Action);
    listbox1_->Change = [this] { Listbox1_Change(); };

    // Column types and headings are set before Event_Open fills the rows, so each SetCellCheck
    // lands in a checkbox column.
    Listbox1_Open();
    Event_Open();
    listbox1_->setFocus();
}

frmPrefs* frmPrefs::Instance() { return platform::ModalInstance<frmPrefs>(); }

void frmPrefs::Listbox1_Open()
{
    listbox1_->SetColumnType(kIncome, platform::Listbox::ColumnType::CheckBox);
    listbox1_->SetColumnAlignment(kIncome, platform::Listbox::Align::Center);
    listbox1_->SetHeading(kIncome, QStringLiteral("Income"));
    listbox1_->SetHeading(kName, QStringLiteral("Name"));
}

void frmPrefs::Event_Open() { UpdateList(); }

// Clears and refills the rows from Module1::myCategories, dropping any unsaved row edits. Each row
// is added empty and then filled through LastIndex.
void frmPrefs::UpdateList()
{
    listbox1_->DeleteAllRows();
    for (const cCategory& c : Module1::myCategories) {
        listbox1_->AddRow(QString());
        const int row = listbox1_->LastIndex();
        listbox1_->SetCellCheck(row, kIncome, c.isIncome);
        listbox1_->SetCell(row, kName, c.Name);
    }
}

// Reads the rows back as they stand, names untrimmed; this is what Save && Close stores.
std::vector<cCategory> frmPrefs::Rows() const
{
    std::vector<cCategory> rows;
    rows.reserve(std::size_t(listbox1_->RowCount()));
    for (int r = 0; r < listbox1_->RowCount(); ++r) {
        cCategory c;
        c.isIncome = listbox1_->CellCheck(r, kIncome);
        c.Name = listbox1_->Cell(r, kName);
        rows.push_back(c);
    }
    return rows;
}

void frmPrefs::Listbox1_Change()
{
    // ListIndex() below 0 means no row is selected.
    const int row = listbox1_->ListIndex();
    const bool selected = row >= 0;
    btnDelete_->setEnabled(selected);
    btnUpdate_->setEnabled(selected);
    // With no row selected the field keeps whatever the user typed.
    if (selected)
        txtCategory_->setText(listbox1_->Cell(row, kName).trimmed());
}

void frmPrefs::btnAdd_Action()
{
    const QString name = dialogs::CleanCategoryName(txtCategory_->text());
    // The emptiness test runs on the cleaned name, so text that cleans down to blank or spaces is
    // refused. Names are not checked against existing rows, so the same name can be added twice.
    if (name.trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Please enter a valid category name."));
        return;
    }
    listbox1_->AddRow(QString());
    listbox1_->SetCell(listbox1_->LastIndex(), kName, name);
}

void frmPrefs::btnDelete_Action()
{
    const int row = listbox1_->ListIndex();
    if (row < 0)
        return;
    // The row is removed only when the user confirms.
    if (!platform::Confirm(QStringLiteral("Delete Category: ") + listbox1_->Cell(row, kName),
                           QStringLiteral("Delete Category")))
        return;
    listbox1_->RemoveRow(row);
}

void frmPrefs::btnUpdate_Action()
{
    const int row = listbox1_->ListIndex();
    if (row < 0)
        return;
    // The empty test and the confirmation use the trimmed text, but the cell gets the cleaned
    // form, which can differ from what was confirmed. The row's income tick is left as it was.
    const QString typed = txtCategory_->text().trimmed();
    if (typed.isEmpty()) {
        platform::MsgBox(QStringLiteral("Please enter a new category name."));
        return;
    }
    if (!platform::Confirm(QStringLiteral("Update Category: ") + listbox1_->Cell(row, kName) + QStringLiteral(" to ")
                               + typed,
                           QStringLiteral("Update Category")))
        return;
    listbox1_->SetCell(row, kName, dialogs::CleanCategoryName(typed));
}

void frmPrefs::PushButton5_Action()
{
    if (!platform::Confirm(QStringLiteral("Restoring categories will remove all custom categories. Do you wish to "
                                          "restore categories to the default categories?"),
                           QStringLiteral("Restore Categories")))
        return;
    // The default text is cleaned and then replaces Module1::myCategories right away, before any
    // save; UpdateList then shows it.
    Module1::CreateCategories(storage::CleanDefaultCategoryText(Module1::DefaultCats()));
    UpdateList();
}

void frmPrefs::btnSaveClose_Action()
{
    // The stored value is built from the rows on screen, not from Module1::myCategories.
    const QString value = dialogs::CategoryPreferenceValue(dialogs::CategoryText(Rows()));
    iniClass* ini = Module1::myINI.get();
    // A missing ini file and a failed write are handled alike: the message is shown and the editor
    // stays open.
    if (!ini || !ini->SetPreference(QStringLiteral("Category"), QStringLiteral("Categories"), value)) {
        // The list stays open as the user left it, so nothing is lost by trying again later.
        platform::MsgBox(
            NotSavedToPreferences(QStringLiteral("The categories"))
            + QStringLiteral(". Your list is still open; Cancel leaves the saved categories as they were."));
        return;
    }
    // As the main window's LoadCategories does: the list is rebuilt from the value just stored.
    storage::LoadCategories(ini);
    done(Accepted);
}

// Calls done(Rejected) directly, because the overridden reject() does nothing.
void frmPrefs::btnSaveClose1_Action() { done(Rejected); }
