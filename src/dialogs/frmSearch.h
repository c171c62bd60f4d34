// The search prompt "Search": asks for the text the register's search looks for
// and hands it back in Module1::gString ("" means no search).
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    // The open prompt, or a new one not yet shown (see platform::ModalInstance).
    static frmSearch* Instance();

    QLabel* Label1() const { return label1_; }
    QLineEdit* TextField1() const { return textField1_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }

    void PushButton1_Action(); // Search
    void PushButton2_Action(); // Cancel
    void Event_Open();

private:
    QLabel* label1_;
    QLineEdit* textField1_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
};
