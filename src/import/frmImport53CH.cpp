/*
 * Builds the "Checking" window with a mode pop-up filled from kCheckingModeNames, so an item's
 * index equals its CheckingMode value, and reads the text through CheckingRows in the selected
 * mode. ImportCheck reads the text as a check list whatever the pop-up shows.
 */
#include "import/frmImport53CH.h"

#include "import/StatementPaste.h"
#include "platform/Date.h"
#include "platform/widgets/ModalWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

frmImport53CH::frmImport53CH(QWidget* parent) : StatementWindow(QStringLiteral("Checking"), 315, parent)
{
    popupMenu1_ = new QComboBox(this);
    popupMenu1_->setGeometry(365, 308, 123, 22);
    for (const char* mode : statement::kCheckingModeNames)
        popupMenu1_->addItem(QString::fromLatin1(mode));
    popupMenu1_->setCurrentIndex(int(statement::CheckingMode::Debit));
}

frmImport53CH* frmImport53CH::Instance() { return platform::ModalInstance<frmImport53CH>(); }

std::vector<statement::StatementRow> frmImport53CH::Rows(const QString& text, int currentYear) const
{
    // max with 0 turns -1, meaning no selection, into Debit.
    const auto mode = statement::CheckingMode(std::max(0, popupMenu1_->currentIndex()));
    return statement::CheckingRows(text, mode, cbLastYear()->isChecked(), currentYear);
}

void frmImport53CH::ImportCheck()
{
    // Like PushButton1_Action, one clock reading gives both the year and the date Refusal checks.
    const platform::Date now = platform::Date::Now();
    Import(statement::CheckingRows(TextArea1()->toPlainText(), statement::CheckingMode::Check,
                                   cbLastYear()->isChecked(), now.Year()),
           now);
}
