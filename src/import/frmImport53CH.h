// The "Checking" window: checking-statement text pasted in and imported as payments
// ("Debit"), deposits ("Credit") or a list of checks ("Check").
#pragma once

#include "import/StatementWindow.h"

class QComboBox;

class frmImport53CH : public StatementWindow {
    Q_OBJECT
public:
    explicit frmImport53CH(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmImport53CH* Instance();

    QComboBox* PopupMenu1() const { return popupMenu1_; } // Debit, Credit, Check

    // The text as a list of checks: number, date and amount, three tokens at a time.
    void ImportCheck();

protected:
    std::vector<statement::StatementRow> Rows(const QString& text, int currentYear) const override;

private:
    QComboBox* popupMenu1_;
};
