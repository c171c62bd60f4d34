// The "CSV Import" wizard: asks for a comma- or tab-separated file, lets the user map
// its fields to date, check number, payee, category, memo, payment and deposit with a
// live preview, and commits every line through the entry row of the main window in
// Module1::useMyParent, all or nothing. A line that does not fit the first line, or a
// file without a transaction, is said in a message and nothing is imported; the wizard
// stays with its mapping.
#pragma once

#include "import/CsvImport.h"
#include "import/ImportDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace platform {
class Listbox;
}

class frmCSVImport : public ImportDialog {
    Q_OBJECT
public:
    explicit frmCSVImport(QWidget* parent = nullptr);

    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmCSVImport* Instance();

    // The lines of the file text (see csv::CsvText).
    csv::CsvText a;

    QStackedWidget* PagePanel1() const { return pagePanel1_; }
    QPlainTextEdit* TextArea1() const { return textArea1_; }
    platform::Listbox* Listbox1() const { return listbox1_; }
    QPushButton* PushButton1() const { return pushButton1_; } // Next
    QPushButton* PushButton2() const { return pushButton2_; } // Import
    QPushButton* PushButton3() const { return pushButton3_; } // Cancel, page 1
    QPushButton* PushButton4() const { return pushButton4_; } // Cancel, page 0
    // The pop-up of a target (csv::Date .. csv::Deposit) and its label.
    QComboBox* Popup(csv::Target target) const { return popups_[std::size_t(target)]; }
    QLabel* PopupLabel(csv::Target target) const { return labels_[std::size_t(target)]; }
    QComboBox* pmDate() const { return Popup(csv::Date); }
    QComboBox* pmCheck() const { return Popup(csv::Check); }
    QComboBox* pmPayee() const { return Popup(csv::Payee); }
    QComboBox* pmCategory() const { return Popup(csv::Category); }
    QComboBox* pmMemo() const { return Popup(csv::Memo); }
    QComboBox* pmPayment() const { return Popup(csv::Payment); }
    QComboBox* pmDeposit() const { return Popup(csv::Deposit); }
    QCheckBox* CheckBox1() const { return checkBox1_; } // Includes Header Row
    QTimer* Timer1() const { return timer1_; }

    // Asks for the file; a blank one is said in a message and closes the wizard (no file
    // chosen closes it without a word), otherwise it goes to page 1.
    void Event_Open();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void Timer1_Action();

    // The file's text into TextArea1; nothing when no file is chosen or read.
    void OpenCSVFile();
    // "Next": lines, pop-ups with their presets, page 1 and the preview.
    void HeadTo2ndPanel();
    // The preview of lines 0 to 6 as mapped; kept as it is while a pop-up has no selection.
    void FillPreview();

    csv::Mapping CurrentMapping() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Cancel();

    QStackedWidget* pagePanel1_;
    QPlainTextEdit* textArea1_;
    platform::Listbox* listbox1_;
    QPushButton* pushButton1_;
    QPushButton* pushButton2_;
    QPushButton* pushButton3_;
    QPushButton* pushButton4_;
    std::array<QLabel*, csv::kTargets> labels_{};
    std::array<QComboBox*, csv::kTargets> popups_{};
    QCheckBox* checkBox1_;
    QTimer* timer1_;
    importer::ImportedBytes fileBytes_; // the file as read; TextArea1 shows its start
    QString filePath_; // the file read, named when it holds no transaction
    int choiceCount_ = 0; // the fields of line 0: every pop-up's items before "(none)"
    bool opened_ = false; // Event_Open has run
};
