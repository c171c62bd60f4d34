#include "import/StatementWindow.h"

#include "dialogs/DialogSlots.h"
#include "import/EntryRowCommit.h"
#include "platform/Date.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

StatementWindow::StatementWindow(const QString& title, int importTop, QWidget* parent)
    : ImportDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    setModal(true);
    resize(600, 349);
    setMinimumSize(64, 64);

    textArea1_ = new QPlainTextEdit(this);
    textArea1_->setGeometry(20, 20, 560, 275);
    textArea1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textArea1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textArea1_->setTabChangesFocus(true);
    pushButton1_ = new QPushButton(QStringLiteral("Import"), this);
    pushButton1_->setGeometry(500, importTop, 80, 22);
    pushButton1_->setAutoDefault(false);
    cbLastYear_ = new QCheckBox(QStringLiteral("Date: 12 is Last Year"), this);
    cbLastYear_->setGeometry(20, 308, 156, 20);
    textArea1_->setFocus();

    connect(pushButton1_, &QPushButton::clicked, this, &StatementWindow::PushButton1_Action);
}

void StatementWindow::PushButton1_Action()
{
    Import(Rows(textArea1_->toPlainText(), platform::Date::Now().Year()));
}

void StatementWindow::Import(const std::vector<importer::EntryTexts>& rows)
{
    LedgerWindow* ledger = Module1::useMyParent;
    if (!ledger) {
        reject();
        return;
    }
    if (const std::optional<QString> refused = importer::CommitThroughEntryRow(*ledger, rows)) {
        platform::MsgBox(*refused);
        return;
    }
    accept();
}
