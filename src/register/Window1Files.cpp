// The window's file operations: the ledger file, the rescue file, the save prompt
// and the title. The reading and writing itself is the storage library's.
#include "register/Window1.h"

#include "ledger/Ledger.h"
#include "model/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "storage/LedgerFile.h"
#include "storage/RescueFile.h"

#include <QFileInfo>

bool Window1::mSave(bool saveAs)
{
    // A window without a file always asks, and keeps the file it was given.
    const bool ask = saveAs || myFile.isEmpty();
    QString target = myFile;
    if (ask) {
        const std::optional<QString> chosen =
            platform::Dialogs().GetSaveFile(FileTypes1::Corvale().Filter(), QStringLiteral("Corvale.cvlsf"));
        if (!chosen)
            return true;
        target = *chosen;
    }

    storage::LedgerSaveResult result = storage::SaveLedger(target, Records());
    if (result.db)
        DB = result.db;
    if (result.ok()) {
        UpdateTitleBar(target);
        if (ask)
            myFile = target;
        // The file now holds the ledger: nothing is left to ask about on closing.
        isDirty = false;
        return false;
    }

    // The save ran in one transaction, so the file still holds its previous ledger.
    const storage::LedgerError& error = *result.error;
    platform::MsgBox(error.Text());
    if (error.stage != storage::LedgerStage::SaveRecords) // the records could not go in either
        platform::MsgBox(storage::LedgerPrefix(storage::LedgerStage::SaveRecords) + error.message);
    platform::MsgBox(QStringLiteral("Creating rescue file..."));
    return mSaveXML(true);
}

void Window1::CreateNewDB(const QString& file)
{
    // An empty table in place of the old one, in one transaction like every save.
    storage::LedgerSaveResult result = storage::SaveLedger(file, {});
    if (result.db)
        DB = result.db;
    if (result.ok())
        return;
    const storage::LedgerError& error = *result.error;
    if (error.stage == storage::LedgerStage::CreateDatabase)
        platform::MsgBox(error.Text());
    else
        platform::MsgBox(storage::LedgerPrefix(storage::LedgerStage::CreateTable) + error.message);
}

void Window1::mOpen(const QString& file)
{
    storage::LedgerOpenResult result = storage::OpenLedger(file);
    if (!result.ok()) {
        // Nothing read replaces anything: the window keeps its ledger, file and title,
        // so the register and the records stay in agreement and a later Save writes
        // the ledger back where it came from.
        platform::MsgBox(result.error->Text());
        return;
    }
    DB = result.db;
    myFile = file;
    UpdateTitleBar(file);
    ShowOpenedLedger(std::move(result.records));
    // Rows that opened without their date or amount: the user hears of them before a
    // save writes them so.
    if (result.damage.any())
        platform::MsgBox(storage::DamageMessage(result.damage));
}

bool Window1::mSaveXML(bool)
{
    const std::optional<QString> chosen =
        platform::Dialogs().GetSaveFile(FileTypes1::CorvaleRescue().Filter(), QStringLiteral("Corvale.cvlr"));
    if (!chosen)
        return true;
    if (const std::optional<QString> error = storage::WriteRescueFile(*chosen, Records())) {
        // The ledger is still whole in the window; say why nothing was written.
        platform::MsgBox(QStringLiteral("Error creating rescue file: ") + *error);
        return true;
    }
    UpdateTitleBar(*chosen);
    return false;
}

void Window1::mOpenXML(const QString& file)
{
    storage::RescueReadResult result = storage::ReadRescueFile(file);
    if (!result.ok()) {
        platform::MsgBox(storage::LedgerPrefix(storage::LedgerStage::OpenFile) + *result.error);
        return;
    }
    // A rescue file is not a ledger file: the next Save asks where the ledger goes
    // instead of writing a database over the rescue copy.
    myFile.clear();
    UpdateTitleBar(file);
    ShowOpenedLedger(std::move(result.records));
}

void Window1::OpenDocument(const QString& file)
{
    if (storage::IsRescueFile(file))
        mOpenXML(file);
    else
        mOpen(file);
}

void Window1::ShowOpenedLedger(std::vector<cRecordPtr> records)
{
    // A row opened on the ledger being replaced goes with it: recorded later it would land
    // in this one, an edit as a new record.
    if (lbNewRecord()->RowCount() != 0)
        btnCancel_Action();
    ledger_->ReplaceAll(std::move(records));
    FillList(true);
    if (Listbox1()->RowCount() > 0)
        Listbox1()->SetListIndex(Listbox1()->RowCount() - 1);
    isDirty = false;
}

bool Window1::PromptForSave()
{
    // A row being typed counts as a change too: the window would go with it.
    const bool typing = EntryRowChanged();
    if (!isDirty && !typing)
        return false;
    platform::MessageDialogOptions options;
    options.message = QStringLiteral("Save Changes?");
    options.actionCaption = QStringLiteral("Save");
    // "Don't Save" is not the Escape button: Escape and the close box back out of the
    // close or open and keep the changes, as the key that backs out must.
    options.alternateCaption = QStringLiteral("Don't Save");
    switch (platform::Dialogs().ShowMessageDialog(options)) {
    case platform::DialogButton::Action:
        if (typing) {
            // The row goes into the ledger first; refused (a bad date or amount), it stays
            // open with its message and the close or open waits.
            RecordPushed();
            if (lbNewRecord()->RowCount() != 0)
                return true;
        }
        return mSave(myFile.isEmpty());
    case platform::DialogButton::Alternate:
        return false;
    case platform::DialogButton::Cancel:
        break;
    }
    return true;
}

void Window1::UpdateTitleBar(const QString& file)
{
    setWindowTitle(QStringLiteral("Corvale - ") + QFileInfo(file).fileName());
}

// ---- File menu

void Window1::OpenChosenFile(const platform::FileFilter& filter, void (Window1::*open)(const QString&))
{
    if (PromptForSave())
        return;
    if (const std::optional<QString> file = platform::Dialogs().GetOpenFile(filter))
        (this->*open)(*file);
}

bool Window1::_mnuOpenFile_Action()
{
    // Rescue files are offered too: getting a ledger back from one is what they are for.
    platform::FileFilter filter = FileTypes1::Corvale().Filter();
    filter.name = QStringLiteral("Corvale Saved File or Rescue File");
    filter.patterns += FileTypes1::CorvaleRescue().Filter().patterns;
    OpenChosenFile(filter, &Window1::OpenDocument);
    return true;
}

bool Window1::_mnuSave_Action()
{
    mSave(myFile.isEmpty());
    return true;
}

bool Window1::_mnuSaveAs_Action()
{
    mSave(true);
    return true;
}

bool Window1::_mnuOpenXML_Action()
{
    OpenChosenFile(FileTypes1::CorvaleRescue().Filter(), &Window1::mOpenXML);
    return true;
}

bool Window1::_mnuSaveAsXML_Action() { return mSaveXML(true); }
