#include "import/frmQIFImport.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/LedgerWindow.h"
#include "import/ImportText.h"
#include "import/QifFile.h"
#include "import/RowCheck.h"
#include "ledger/Ledger.h"
#include "model/FileTypes1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

frmQIFImport::frmQIFImport(QWidget* parent)
    : ImportDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("QIF Import"));
    setModal(true);
    setFixedSize(492, 96);

    label1_ = new QLabel(QStringLiteral("Account Name"), this);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setGeometry(20, 20, 100, 20);
    pmAccounts_ = new QComboBox(this);
    pmAccounts_->setGeometry(132, 20, 340, 22);
    label1_->setBuddy(pmAccounts_);
    pushButton1_ = new QPushButton(QStringLiteral("Import"), this);
    pushButton1_->setGeometry(392, 54, 80, 22);
    pushButton1_->setAutoDefault(false);

    timer1_ = new QTimer(this);
    timer1_->setSingleShot(true);
    timer1_->setInterval(1);

    connect(pushButton1_, &QPushButton::clicked, this, &frmQIFImport::PushButton1_Action);
    connect(timer1_, &QTimer::timeout, this, &frmQIFImport::Timer1_Action);
}

frmQIFImport* frmQIFImport::Instance() { return platform::ModalInstance<frmQIFImport>(); }

void frmQIFImport::showEvent(QShowEvent* event)
{
    ImportDialog::showEvent(event);
    // The file is asked for once the window is up, from its own modal loop.
    if (!shown_) {
        shown_ = true;
        timer1_->start();
    }
}

void frmQIFImport::Timer1_Action()
{
    timer1_->stop();
    const std::optional<QString> file = platform::Dialogs().GetOpenFile(FileTypes1::QIF().Filter());
    if (!file) {
        reject();
        return;
    }
    std::optional<QByteArray> bytes = importer::ReadImportedBytes(*file);
    if (!bytes) {
        platform::MsgBox(QStringLiteral("Error opening QIF file."));
        reject();
        return;
    }
    QIFData = qif::QifText(std::move(*bytes));
    path_ = *file;
    pmAccounts_->addItems(qif::ReadQifAccountNames(QIFData, *file));
    pmAccounts_->setCurrentIndex(pmAccounts_->count() > 0 ? 0 : -1);
    pmAccounts_->setFocus();
}

void frmQIFImport::PushButton1_Action()
{
    LedgerWindow* ledger = Module1::useMyParent;
    if (!ledger) {
        reject();
        return;
    }
    // Every transaction is read before the first reaches the ledger: an unreadable date
    // or amount leaves the ledger and its register as they were.
    qif::QifAccountRead read = qif::ReadQifAccount(QIFData, pmAccounts_->currentIndex());
    if (!read.ok()) {
        platform::MsgBox(qif::QifRefusalMessage(*read.error));
        return;
    }
    if (read.records.empty()) {
        // Said rather than closing as if something came in. Another account of the list
        // may hold transactions, so the empty one is named; with no other, the window has
        // nothing left to offer.
        const bool others = pmAccounts_->count() > 1;
        platform::MsgBox(importer::NothingFoundMessage(path_, others ? pmAccounts_->currentText() : QString()));
        if (!others)
            reject();
        return;
    }
    // The window closes with this import: its copy of the file goes now rather than stay
    // beside the records while the register is filled.
    QIFData = {};
    ledger->Ledger().Append(std::move(read.records));
    ledger->FillList(true);
    // Imported records are unsaved changes like typed ones: closing must offer to save them.
    ledger->MarkChanged();
    accept();
}
