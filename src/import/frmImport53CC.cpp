/*
 * Gives the "CC" window its title and Import-button top, and reads its pasted text as card lines
 * through CardRows, following the "Date: 12 is Last Year" box.
 */
#include "import/frmImport53CC.h"

#include "import/StatementPaste.h"
#include "platform/widgets/ModalWindow.h"

#include <QCheckBox>

frmImport53CC::frmImport53CC(QWidget* parent) : StatementWindow(QStringLiteral("CC"), 307, parent) {}

frmImport53CC* frmImport53CC::Instance() { return platform::ModalInstance<frmImport53CC>(); }

std::vector<statement::StatementRow> frmImport53CC::Rows(const QString& text, int currentYear) const
{
    return statement::CardRows(text, cbLastYear()->isChecked(), currentYear);
}
