// The "CC" window: card-statement lines pasted in and imported as payments.
#pragma once

#include "import/StatementWindow.h"

class frmImport53CC : public StatementWindow {
    Q_OBJECT
public:
    explicit frmImport53CC(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmImport53CC* Instance();

protected:
    std::vector<statement::StatementRow> Rows(const QString& text, int currentYear) const override;
};
