// What the two statement-paste windows ("Checking" and "CC") share: the text area the
// statement is pasted into, "Import", the "Date: 12 is Last Year" box, and the commit of
// the rows read from the text through the entry row of the main window in
// Module1::useMyParent, all or nothing.
#pragma once

#include "import/ImportDialog.h"
#include "import/StatementPaste.h"

#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class StatementWindow : public ImportDialog {
    Q_OBJECT
public:
    QPlainTextEdit* TextArea1() const { return textArea1_; }
    QPushButton* PushButton1() const { return pushButton1_; } // Import
    QCheckBox* cbLastYear() const { return cbLastYear_; }

    // "Import": every transaction of the text, then the window closes. When the entry row
    // would refuse one, or the text holds none, a message says so, nothing is imported and
    // the window stays with its text.
    void PushButton1_Action();

protected:
    StatementWindow(const QString& title, int importTop, QWidget* parent);
    // The transactions of the statement text, dated in currentYear.
    virtual std::vector<statement::StatementRow> Rows(const QString& text, int currentYear) const = 0;
    void Import(const std::vector<statement::StatementRow>& rows, const platform::Date& now);

private:
    QPlainTextEdit* textArea1_;
    QPushButton* pushButton1_;
    QCheckBox* cbLastYear_;
};
