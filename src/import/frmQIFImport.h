// The "QIF Import" window: once shown it asks for a QIF file and lists its accounts;
// "Import" appends every transaction of the chosen account to the ledger of the main
// window in Module1::useMyParent and refills its register, or, when a transaction's
// date or amount cannot be read or the account holds none, adds nothing and says so.
#pragma once

#include "import/ImportDialog.h"
#include "import/QifFile.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class frmQIFImport : public ImportDialog {
    Q_OBJECT
public:
    explicit frmQIFImport(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmQIFImport* Instance();

    // The whole chosen file; the account list and the import read it. It goes once an
    // import has read its records.
    qif::QifText QIFData;

    QLabel* Label1() const { return label1_; }
    QComboBox* pmAccounts() const { return pmAccounts_; }
    QPushButton* PushButton1() const { return pushButton1_; } // Import
    QTimer* Timer1() const { return timer1_; }

    // Runs once, just after the window is shown: asks for the file and lists its accounts.
    void Timer1_Action();
    // "Import": the chosen account into the ledger, then the window closes.
    void PushButton1_Action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label1_;
    QComboBox* pmAccounts_;
    QPushButton* pushButton1_;
    QTimer* timer1_;
    QString path_; // the chosen file, named when it holds no transaction
    bool shown_ = false;
};
