/*
 * Builds and drives the two-page "CSV Import" wizard. Showing it posts Event_Open, which asks for
 * a file. When no file is chosen or the file is blank, Event_Open starts timer1_, whose timeout
 * rejects the wizard; otherwise HeadTo2ndPanel turns the bytes into the lines in a and fills each
 * target's pop-up with the column choices and a preset. Every pop-up change or header-box toggle
 * reruns FillPreview, which also enables Import only for a mapping that CanImport accepts. Import
 * checks each line with FirstMisfit before CommitThroughEntryRow, so a refusal leaves the ledger
 * untouched and the wizard on page 1.
 */
#include "import/frmCSVImport.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/LedgerWindow.h"
#include "import/EntryRowCommit.h"
#include "import/ImportText.h"
#include "import/RowCheck.h"
#include "model/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Where each target's label and pop-up stand on page 1: three columns of them.
constexpr std::array<QPoint, csv::kTargets> kLabelAt{{
    {20, 20},
    {20, 54},
    {20, 88},
    {360, 19},
    {360, 53},
    {360, 87},
    {702, 20},
}};
constexpr int kPopupOffset = 112; // from a label's left to its pop-up's

// What TextArea1 shows of the file: laying out megabytes of one line would keep the wizard
// from answering for minutes, and the text area is seen only when the file is blank.
constexpr qsizetype kTextAreaChars = 64 * 1024;

// Creates an 80 by 22 button on the given page at x, y.
QPushButton* MakeButton(const QString& caption, QWidget* parent, int x, int y)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, 80, 22);
    button->setAutoDefault(false); // none is the default button
    return button;
}

} // namespace

// CustomizeWindowHint with only the title hint leaves the title bar without a close button, so the
// wizard is left through its Cancel buttons, the timer, or a successful import.
frmCSVImport::frmCSVImport(QWidget* parent)
    : ImportDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("CSV Import"));
    setModal(true);
    setFixedSize(1189, 320);

    // Page 0 shows the file text with Next; page 1 holds the mapping pop-ups, the header box, the
    // preview and Import.
    pagePanel1_ = new QStackedWidget(this);
    pagePanel1_->setGeometry(0, 0, 1189, 321);
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    pagePanel1_->addWidget(page0);
    pagePanel1_->addWidget(page1);

    textArea1_ = new QPlainTextEdit(page0);
    textArea1_->setGeometry(20, 20, 1149, 213);
    textArea1_->setReadOnly(true);
    textArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pushButton4_ = MakeButton(QStringLiteral("Cancel"), page0, 20, 245);
    pushButton1_ = MakeButton(QStringLiteral("Next"), page0, 1089, 245);

    // Each target gets a label at its kLabelAt point and a pop-up kPopupOffset to the right of it;
    // the label is the pop-up's buddy, so the label's mnemonic focuses the pop-up, and any
    // selection change redraws the preview.
    for (int k = 0; k < csv::kTargets; ++k) {
        const QPoint at = kLabelAt[std::size_t(k)];
        auto* label = new QLabel(QString::fromLatin1(csv::kTargetCaptions[std::size_t(k)].label), page1);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(at.x(), at.y(), 100, 20);
        auto* popup = new QComboBox(page1);
        popup->setGeometry(at.x() + kPopupOffset, at.y(), 187, 22);
        label->setBuddy(popup);
        labels_[std::size_t(k)] = label;
        popups_[std::size_t(k)] = popup;
        connect(popup, &QComboBox::currentIndexChanged, this, &frmCSVImport::FillPreview);
    }
    checkBox1_ = new QCheckBox(QStringLiteral("Includes Header Row"), page1);
    checkBox1_->setGeometry(702, 54, 299, 20);
    listbox1_ = new platform::Listbox(page1);
    listbox1_->setGeometry(20, 122, 1149, 151);
    listbox1_->SetDefaultRowHeight(20); // as the register's rows
    listbox1_->SetColumnCount(csv::kTargets);
    // Each column gets 100/kTargets percent, and the widths are joined as "w%,w%,…" for
    // SetColumnWidths.
    QStringList equalWidths;
    for (int k = 0; k < csv::kTargets; ++k)
        equalWidths << QString::number(100.0 / csv::kTargets) + u'%';
    listbox1_->SetColumnWidths(equalWidths.join(u','));
    listbox1_->SetHasHeading(true);
    for (int k = 0; k < csv::kTargets; ++k)
        listbox1_->SetHeading(k, QString::fromLatin1(csv::kTargetCaptions[std::size_t(k)].heading));
    pushButton3_ = MakeButton(QStringLiteral("Cancel"), page1, 20, 285);
    pushButton2_ = MakeButton(QStringLiteral("Import"), page1, 1089, 285);
    // Import starts disabled; FillPreview enables it once the mapping passes CanImport.
    pushButton2_->setEnabled(false);

    // timer1_ is started only when no file is chosen or the file is blank, and its single timeout
    // rejects the wizard.
    timer1_ = new QTimer(this);
    timer1_->setSingleShot(true);
    timer1_->setInterval(1);

    connect(pushButton1_, &QPushButton::clicked, this, &frmCSVImport::PushButton1_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &frmCSVImport::PushButton2_Action);
    connect(pushButton3_, &QPushButton::clicked, this, &frmCSVImport::PushButton3_Action);
    connect(pushButton4_, &QPushButton::clicked, this, &frmCSVImport::PushButton4_Action);
    connect(checkBox1_, &QCheckBox::toggled, this, &frmCSVImport::FillPreview);
    connect(timer1_, &QTimer::timeout, this, &frmCSVImport::Timer1_Action);
}

frmCSVImport* frmCSVImport::Instance() { return platform::ModalInstance<frmCSVImport>(); }

void frmCSVImport::showEvent(QShowEvent* event)
{
    ImportDialog::showEvent(event);
    // The file is asked for once the wizard is up, from its own modal loop.
    if (!opened_) {
        // The zero timeout runs Event_Open after the show has been handled. opened_ is tested
        // again inside the lambda, so a second show before the first call runs posts no second
        // file request.
        QTimer::singleShot(0, this, [this] {
            if (!opened_)
                Event_Open();
        });
    }
}

void frmCSVImport::Event_Open()
{
    // opened_ is set before the file dialog opens, so a show event during the dialog asks for no
    // second file.
    opened_ = true;
    OpenCSVFile();
    // IsBlank covers both cases: no file chosen, where fileBytes_ stays as it was, and a file with
    // no content. filePath_ is set only after a successful read, so it tells the two apart for the
    // message, and a read error (already reported) adds no second message.
    if (importer::IsBlank(fileBytes_)) {
        // Nothing to import: the wizard goes away, saying so when a file was read.
        if (!filePath_.isEmpty())
            platform::MsgBox(importer::NothingFoundMessage(filePath_));
        timer1_->start();
    } else {
        HeadTo2ndPanel();
    }
}

void frmCSVImport::OpenCSVFile()
{
    // When no file is chosen, this returns with fileBytes_ and filePath_ untouched.
    const std::optional<QString> file = platform::Dialogs().GetOpenFile(FileTypes1::CSV().Filter());
    if (!file)
        return;
    std::optional<QByteArray> bytes = importer::ReadImportedBytes(*file);
    if (!bytes) {
        platform::MsgBox(QStringLiteral("Error opening CSV file."));
        return;
    }
    fileBytes_ = importer::ImportedBytes(std::move(*bytes));
    filePath_ = *file;
    // Only the first kTextAreaChars characters go into the text area; fileBytes_ keeps the whole
    // file.
    textArea1_->setPlainText(importer::TextStart(fileBytes_, kTextAreaChars));
}

void frmCSVImport::HeadTo2ndPanel()
{
    // Next also arrives here, so a blank file is refused on this path too.
    if (importer::IsBlank(fileBytes_)) {
        platform::MsgBox(QStringLiteral("Please import several records before pressing next."));
        return;
    }
    // There is no way back to page 0: the lines are the one copy of the file kept.
    a = csv::CsvText(std::move(fileBytes_));
    // The moved-from bytes are reset, so fileBytes_ reads as blank from here on.
    fileBytes_ = {};
    textArea1_->clear();

    // Every pop-up lists the same column choices. choiceCount_ is their number, so item index
    // choiceCount_ is the "(none)" entry appended after them.
    const QStringList items = csv::ColumnChoices(a);
    choiceCount_ = int(items.size());
    const csv::Mapping preset = csv::PresetMapping(choiceCount_);
    for (int k = 0; k < csv::kTargets; ++k) {
        QComboBox* popup = popups_[std::size_t(k)];
        // Signals are blocked while each pop-up is refilled, so FillPreview runs once at the end
        // and not on every change.
        const QSignalBlocker quiet(popup);
        popup->clear();
        popup->addItems(items);
        // The Date pop-up gets no "(none)" item, so the date cannot be mapped to no field.
        if (k != csv::Date)
            popup->addItem(QString::fromLatin1(csv::kNoFieldItem));
        popup->setCurrentIndex(preset[std::size_t(k)]);
    }
    pagePanel1_->setCurrentIndex(1);
    popups_[0]->setFocus();
    FillPreview();
}

csv::Mapping frmCSVImport::CurrentMapping() const
{
    csv::Mapping mapping;
    for (int k = 0; k < csv::kTargets; ++k) {
        const int item = popups_[std::size_t(k)]->currentIndex();
        // For example, with 5 fields, items 0–4 are columns and item 5 is "(none)", which becomes
        // csv::kNoField; -1, meaning no selection, passes through as it is.
        mapping[std::size_t(k)] = item == choiceCount_ ? csv::kNoField : item;
    }
    return mapping;
}

void frmCSVImport::FillPreview()
{
    const csv::Mapping mapping = CurrentMapping();
    // Import's enabled state follows the mapping on every change, even when the preview is left as
    // it was.
    pushButton2_->setEnabled(csv::CanImport(mapping));
    const std::optional<std::vector<importer::EntryTexts>> rows = csv::PreviewRows(a, mapping, checkBox1_->isChecked());
    // When PreviewRows gives none, the listbox keeps its earlier rows.
    if (!rows)
        return;
    listbox1_->DeleteAllRows();
    for (const importer::EntryTexts& row : *rows) {
        // Cells come in target order: the first starts a row, and the rest fill columns 1 onward
        // of that same row.
        listbox1_->AddRow(row[0]);
        const int r = listbox1_->LastIndex();
        for (int k = 1; k < csv::kTargets; ++k)
            listbox1_->SetCell(r, k, row[std::size_t(k)]);
    }
}

void frmCSVImport::PushButton1_Action() { HeadTo2ndPanel(); }

void frmCSVImport::PushButton2_Action()
{
    const csv::Mapping mapping = CurrentMapping();
    LedgerWindow* ledger = Module1::useMyParent;
    // Guards against a missing ledger window or a mapping CanImport refuses; both return without a
    // message.
    if (!ledger || !csv::CanImport(mapping))
        return;
    // A refusal leaves the ledger as it was, and the wizard stays, so the mapping or the
    // header box can be set right and tried again.
    const bool header = checkBox1_->isChecked();
    // Every line is checked against the mapping before anything is committed, so the first misfit
    // stops the import with nothing added.
    if (const std::optional<csv::Misfit> misfit = csv::FirstMisfit(a, mapping, header)) {
        platform::MsgBox(csv::MisfitMessage(*misfit));
        return;
    }
    const importer::RowSource rows = csv::ImportRows(a, mapping, header);
    // No rows to commit gets the same "nothing found" message as a blank file.
    if (rows.count == 0) {
        platform::MsgBox(importer::NothingFoundMessage(filePath_));
        return;
    }
    // A refusal from the entry row leaves the wizard open as well.
    if (const std::optional<QString> refused = importer::CommitThroughEntryRow(*ledger, rows)) {
        platform::MsgBox(*refused);
        return;
    }
    accept();
}

void frmCSVImport::Cancel()
{
    // Both Cancel buttons come here; Module1::gString is cleared before the wizard is rejected.
    Module1::gString.clear();
    reject();
}

void frmCSVImport::PushButton3_Action() { Cancel(); }

void frmCSVImport::PushButton4_Action() { Cancel(); }

void frmCSVImport::Timer1_Action()
{
    // Closes the wizard as cancelled after a blank file or no file chosen.
    timer1_->stop();
    reject();
}
