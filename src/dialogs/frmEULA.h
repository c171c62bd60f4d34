// The end-user agreement window, shown at start-up until the agreement has been
// accepted once. Accept records it in the preferences file, Decline ends the
// program, Copy puts the whole text on the clipboard. It has no close box.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The agreement text "EULA10422.txt" from the resources folder, read once per run
// as Windows Latin-1 ("" when it cannot be read, and then on every later call).
QString EULA10422();
void ResetEULA10422ForTesting();

class frmEULA : public QDialog {
    Q_OBJECT
public:
    // Results of the modal showing beside Accepted.
    static constexpr int Declined = 2;

    explicit frmEULA(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmEULA* Instance();

    QPlainTextEdit* TextArea1() const { return textArea1_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    QPushButton* PushButton3() const { return pushButton3_; }

    void PushButton1_Action(); // Accept
    void PushButton2_Action(); // Decline
    void PushButton3_Action(); // Copy
    void Event_Open();

    bool WasDeclined() const { return declined_; }

public slots:
    // Escape and the window manager's close request do nothing: only the buttons close it.
    void reject() override {}

private:
    QPlainTextEdit* textArea1_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
    QPushButton* pushButton3_;
    bool declined_ = false;
};
