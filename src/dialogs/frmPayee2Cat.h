// The "Payee to Category" window: gives records without a category the category of
// their payee, either one chosen for one payee ("Single": "Set") or the one another
// record of the same payee has ("All": "Fill All").
#pragma once

#include <QDialog>

class LedgerWindow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmPayee2Cat : public QDialog {
    Q_OBJECT
public:
    explicit frmPayee2Cat(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmPayee2Cat* Instance();

    // The ledger the actions change, for as long as the window is open.
    void SetLedger(LedgerWindow* ledger) { ledger_ = ledger; }

    QTabWidget* TabPanel1() const { return tabPanel1_; }
    QLabel* Label1() const { return label1_; }
    QLineEdit* TextField1() const { return textField1_; }
    QLabel* Label2() const { return label2_; }
    QComboBox* ComboBox1() const { return comboBox1_; }
    QPushButton* PushButton1() const { return pushButton1_; } // Set
    QPushButton* PushButton3() const { return pushButton3_; } // Fill All
    QLabel* Label3() const { return label3_; }
    QPushButton* PushButton2() const { return pushButton2_; } // Cancel

    void Event_Open();
    void PushButton1_Action();
    void PushButton3_Action();
    void PushButton2_Action();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Changes made: the ledger is marked changed and the register refilled in its order.
    void Refill(int changed);

    LedgerWindow* ledger_ = nullptr;
    QTabWidget* tabPanel1_;
    QLabel* label1_;
    QLineEdit* textField1_;
    QLabel* label2_;
    QComboBox* comboBox1_;
    QPushButton* pushButton1_;
    QPushButton* pushButton3_;
    QLabel* label3_;
    QPushButton* pushButton2_;
    bool placed_ = false;
};
