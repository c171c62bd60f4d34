// The import windows have no default button, so Return would do nothing in them; here it
// presses the button that has the keyboard focus, as Space does.
#pragma once

#include <QDialog>

class ImportDialog : public QDialog {
    Q_OBJECT
protected:
    using QDialog::QDialog;
    void keyPressEvent(QKeyEvent* event) override;
};
