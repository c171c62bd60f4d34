/*
 * Builds the agreement window and returns its outcome through the dialog result. The text is read
 * once into a function-local static and shown read-only under three buttons. Accept tries to
 * record EULA/DidAccept=True through Module1::myINI and closes with Accepted whether or not that
 * worked. Decline sets declined_ and closes with Declined. Copy only fills the clipboard.
 */
#include "dialogs/frmEULA.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/PreferencesFailure.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "platform/widgets/ModalWindow.h"
#include "storage/iniClass.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// A function-local static is built on the first call and then shared by EULA10422 and the test
// reset, so the file is read at most once until Reset is called.
platform::ResourceText& eulaText()
{
    static platform::ResourceText text(QStringLiteral("EULA10422.txt"), platform::DecodeWindows1252);
    return text;
}
} // namespace

QString EULA10422() { return eulaText().Get(); }

void ResetEULA10422ForTesting() { eulaText().Reset(); }

// CustomizeWindowHint with only WindowTitleHint leaves out the close box; with reject() overridden
// to do nothing, the buttons are the only way out.
frmEULA::frmEULA(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Corvale EULA"));
    setModal(true);
    setFixedSize(600, 400);

    textArea1_ = new QPlainTextEdit(this);
    textArea1_->setGeometry(0, 0, 600, 346);
    textArea1_->setReadOnly(true);
    textArea1_->setTabChangesFocus(true);
    textArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    pushButton1_ = new QPushButton(QStringLiteral("Accept"), this);
    pushButton1_->setGeometry(500, 358, 80, 22);
    // Accept is the default button, so Enter accepts; the other two turn off autoDefault so
    // focusing them does not move Enter onto them.
    pushButton1_->setDefault(true);

    pushButton2_ = new QPushButton(QStringLiteral("Decline"), this);
    pushButton2_->setGeometry(408, 358, 80, 22);
    pushButton2_->setAutoDefault(false);

    pushButton3_ = new QPushButton(QStringLiteral("Copy"), this);
    pushButton3_->setGeometry(20, 358, 80, 22);
    pushButton3_->setAutoDefault(false);

    setTabOrder(textArea1_, pushButton1_);
    setTabOrder(pushButton1_, pushButton2_);
    setTabOrder(pushButton2_, pushButton3_);

    connect(pushButton1_, &QPushButton::clicked, this, &frmEULA::PushButton1_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &frmEULA::PushButton2_Action);
    connect(pushButton3_, &QPushButton::clicked, this, &frmEULA::PushButton3_Action);
    // Runs in the constructor, so the text is in place before the window is first shown.
    Event_Open();
}

frmEULA* frmEULA::Instance() { return platform::ModalInstance<frmEULA>(); }

void frmEULA::Event_Open() { textArea1_->setPlainText(EULA10422()); }

void frmEULA::PushButton1_Action()
{
    // The && short-circuits, so a null myINI counts as not stored and SetPreference is never
    // called on it.
    const bool stored = Module1::myINI
        && Module1::myINI->SetPreference(QStringLiteral("EULA"), QStringLiteral("DidAccept"), QStringLiteral("True"));
    if (!stored) {
        // The program still starts; the user should know why the agreement comes back.
        platform::MsgBox(NotSavedToPreferences(QStringLiteral("Your acceptance"))
                         + QStringLiteral(". The agreement will be shown again at the next start."));
    }
    // Closes with Accepted even when storing failed, so start-up goes on either way.
    done(Accepted);
}

void frmEULA::PushButton2_Action()
{
    // Set before done() so that WasDeclined() already reads true when the modal showing returns.
    declined_ = true;
    // Start-up sees the result and ends the program with code 0 before any main window exists.
    done(Declined);
}

// Copies the whole agreement, not just the selection.
void frmEULA::PushButton3_Action() { QGuiApplication::clipboard()->setText(textArea1_->toPlainText()); }
