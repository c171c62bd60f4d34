// The three report windows, one family: a read-only grid of the report's rows, "Print"
// and "&Close". They differ only in the report they show (title, columns, headings);
// the rows come from the report builders, so grid and printout show the same rows.
#pragma once

#include "reports/ReportRows.h"

#include <QDialog>

class QMenuBar;
class QPainter;
class QPushButton;
class QTimer;

namespace platform {
class Listbox;
}

namespace reports {

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    // Centred on the parent; without one, on the main window the report is for.
    explicit ReportWindow(ReportKind kind, QWidget* parent = nullptr);
    ~ReportWindow() override;

    platform::Listbox* Listbox1() const { return listbox1_; }
    QPushButton* PushButton1() const { return pushButton1_; } // "&Close"
    QTimer* Timer1() const { return timer1_; }
    QPushButton* PushButton2() const { return pushButton2_; } // "Print"

    void Listbox1_Open();
    bool Listbox1_CellBackgroundPaint(QPainter& g, const QRect& rect, int row, int column);
    void PushButton1_Action();
    void Timer1_Action();
    void PushButton2_Action();

    // Shows the report's rows in the grid, once, before the window is shown.
    void FillGrid(Report report);
    // Prints the rows the grid shows, in landscape, through the print dialog.
    void Print2();

    const Report& Shown() const { return report_; }
    // The window's menu bar: it has none of its own.
    QMenuBar* MenuBar() const { return menuBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceControls(int width, int height);

    Report report_;
    platform::Listbox* listbox1_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
};

// One cell's background: a vertical gradient from FFFFFF at its top to D0D0D0 at its
// bottom edge, and a 666666 line down its right edge, which separates the columns.
void PaintReportCell(QPainter& g, double width, double height);

class frmCategoryDetailReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCategoryDetailReport(QWidget* parent = nullptr);
    // The open window, or a new one not yet shown (see platform::ModalInstance).
    static frmCategoryDetailReport* Instance();
};

class frmCategoryExpenseReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCategoryExpenseReport(QWidget* parent = nullptr);
    static frmCategoryExpenseReport* Instance();
};

class frmCategoryExpenseByMonth : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCategoryExpenseByMonth(QWidget* parent = nullptr);
    static frmCategoryExpenseByMonth* Instance();
};

} // namespace reports
