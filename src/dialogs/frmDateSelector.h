// The "Report Date Range" dialog shared by the date filter and the reports. On OK
// it writes startDate (00:00:00) and endDate (23:59:59) into the main window held
// in Module1::useMyParent (through LedgerWindow) and sets Module1::gBoolean; Cancel
// changes nothing.
#pragma once

#include "platform/Date.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class frmDateSelector : public QDialog {
    Q_OBJECT
public:
    explicit frmDateSelector(QWidget* parent = nullptr);

    // The open dialog, or a new one not yet shown (see platform::ModalInstance).
    static frmDateSelector* Instance();

    QDateEdit* DateTimePicker1() const { return dateTimePicker1_; }
    QLabel* Label1() const { return label1_; }
    QDateEdit* DateTimePicker2() const { return dateTimePicker2_; }
    QLabel* Label2() const { return label2_; }
    QPushButton* PushButton1() const { return pushButton1_; } // Cancel
    QPushButton* PushButton2() const { return pushButton2_; } // OK
    QComboBox* PopupMenu1() const { return popupMenu1_; }

    void PushButton1_Action();
    void PushButton2_Action();
    void PopupMenu1_Change();
    void Event_Open();

    // The days the two pickers show.
    platform::Date StartPicked() const;
    platform::Date EndPicked() const;
    void SetStartPicked(const platform::Date& d);
    void SetEndPicked(const platform::Date& d);

private:
    QComboBox* popupMenu1_;
    QLabel* label1_;
    QDateEdit* dateTimePicker1_;
    QLabel* label2_;
    QDateEdit* dateTimePicker2_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
};
