/*
 * Builds the window shared by the statement-paste dialogs and runs its import. "Import" reads the
 * clock once, asks the subclass's Rows for the transactions of the pasted text, and hands them to
 * Import. Import refuses an empty list, or any row that Refusal names, before anything reaches the
 * entry row. It then commits the cells through the ledger window held in Module1::useMyParent. Any
 * refusal shows a message and keeps the window open with its text; success accepts the window.
 */
#include "import/StatementWindow.h"

#include "dialogs/DialogSlots.h"
#include "import/EntryRowCommit.h"
#include "platform/Date.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

StatementWindow::StatementWindow(const QString& title, int importTop, QWidget* parent)
    : ImportDialog(parent,
                   Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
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
    // The Import button's top comes from the subclass: "CC" passes 307 and "Checking" passes 315.
    pushButton1_->setGeometry(500, importTop, 80, 22);
    pushButton1_->setAutoDefault(false);
    cbLastYear_ = new QCheckBox(QStringLiteral("Date: 12 is Last Year"), this);
    cbLastYear_->setGeometry(20, 308, 156, 20);
    textArea1_->setFocus();

    connect(pushButton1_, &QPushButton::clicked, this, &StatementWindow::PushButton1_Action);
}

void StatementWindow::PushButton1_Action()
{
    // One reading of the clock serves both the year that completes "month/day" dates and the date
    // that Refusal checks against, so the two always fall on the same day.
    const platform::Date now = platform::Date::Now();
    Import(Rows(textArea1_->toPlainText(), now.Year()), now);
}

void StatementWindow::Import(const std::vector<statement::StatementRow>& rows, const platform::Date& now)
{
    LedgerWindow* ledger = Module1::useMyParent;
    // With no ledger window there is nowhere to commit, so the window closes as cancelled.
    if (!ledger) {
        reject();
        return;
    }
    // An empty list gets the "nothing found" message instead of going through Refusal; every row
    // is checked before the first one is committed, so a single bad line imports nothing.
    std::optional<QString> refused =
        rows.empty() ? QString::fromLatin1(statement::kNothingFound) : statement::Refusal(rows, now);
    if (!refused) {
        std::vector<importer::EntryTexts> cells;
        cells.reserve(rows.size());
        for (const statement::StatementRow& row : rows)
            cells.push_back(row.cells);
        // The result is a refusal message or none; a refusal from the commit also leaves the
        // window open.
        refused = importer::CommitThroughEntryRow(*ledger, cells);
    }
    if (refused) {
        platform::MsgBox(*refused);
        return;
    }
    accept();
}
