// The category editor "Preferences": the user's copy of the category list, edited row
// by row (income tick, add, rename, delete, restore the defaults) and stored in the
// preferences file by "Save && Close". Cancel drops the copy.
#pragma once

#include "model/cCategory.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class Listbox;
}

class frmPrefs : public QDialog {
    Q_OBJECT
public:
    explicit frmPrefs(QWidget* parent = nullptr);

    // The open editor, or a new one not yet shown (see platform::ModalInstance).
    static frmPrefs* Instance();

    QLabel* Label1() const { return label1_; }
    QPushButton* PushButton5() const { return pushButton5_; } // Reset
    platform::Listbox* Listbox1() const { return listbox1_; }
    QLabel* Label2() const { return label2_; }
    QLineEdit* txtCategory() const { return txtCategory_; }
    QPushButton* btnDelete() const { return btnDelete_; }
    QPushButton* btnUpdate() const { return btnUpdate_; }
    QPushButton* btnAdd() const { return btnAdd_; }
    QPushButton* btnSaveClose1() const { return btnSaveClose1_; } // Cancel
    QPushButton* btnSaveClose() const { return btnSaveClose_; } // Save && Close

    void btnSaveClose_Action();
    void Listbox1_Change();
    void Listbox1_Open();
    void btnAdd_Action();
    void btnDelete_Action();
    void btnUpdate_Action();
    void PushButton5_Action();
    void btnSaveClose1_Action();
    void Event_Open();
    void UpdateList();

    // The rows as they stand, top to bottom.
    std::vector<cCategory> Rows() const;

public slots:
    // Escape presses no button and the window has no close box: the list is left only
    // through "Save && Close" or "Cancel", so no edit is dropped by a stray key.
    void reject() override {}

private:
    QLabel* label1_;
    QPushButton* pushButton5_;
    platform::Listbox* listbox1_;
    QLabel* label2_;
    QLineEdit* txtCategory_;
    QPushButton* btnDelete_;
    QPushButton* btnUpdate_;
    QPushButton* btnAdd_;
    QPushButton* btnSaveClose1_;
    QPushButton* btnSaveClose_;
};
