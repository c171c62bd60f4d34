// The About window: the program's icon, name, version, contact address and legal
// notice, and a "Close" button. It changes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The application object's legal notice rides on the QCoreApplication beside its
// version (applicationVersion), where start-up puts both and this window reads them.
inline constexpr char kLegalNoticeProperty[] = "corvaleLegalNotice";

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmAbout* Instance();

    QLabel* Label1() const { return label1_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QLabel* lblCopyright() const { return lblCopyright_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QLabel* Canvas1() const { return canvas1_; }
    QLabel* Label4() const { return label4_; }

    void PushButton1_Action(); // Close
    void Event_Open();

private:
    QLabel* label1_;
    QLabel* lblVersion_;
    QLabel* lblCopyright_;
    QPushButton* pushButton1_;
    QLabel* canvas1_;
    QLabel* label4_;
};
