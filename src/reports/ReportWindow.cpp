/*
 * Builds a modal report dialog around a platform::Listbox grid, a Print button and a Close button,
 * all sized from the report's layout. FillGrid replaces the held Report and copies its cells into
 * the grid, and Print2 hands that same held Report to the printing code, so both read report_. The
 * grid paints every cell background through PaintReportCell, and resizes move the controls through
 * PlaceControls. The three frm classes differ only in the ReportKind they pass, and each gets its
 * instance through platform::ModalInstance.
 */
#include "reports/ReportWindow.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/LedgerWindow.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"
#include "reports/ReportPrinting.h"

#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace reports {
namespace {

// The starting and minimum size of the dialog, and the size PlaceControls lays out before the
// first resize.
constexpr int kWidth = 600;
constexpr int kHeight = 400;
// The row height fed to the grid; PaintReportCell draws its gradient over whatever height the cell
// rect has.
constexpr int kRowHeight = 22;

// How the grid shares its width: near the printout's shares, with room for dates, section
// headings and amounts in the window's font.
QString ScreenColumnWidths(ReportKind kind)
{
    switch (kind) {
    case ReportKind::CategoryExpense:
        return QStringLiteral("35%,40%,25%");
    case ReportKind::CategoryExpenseByMonth:
        return QStringLiteral("30%,45%,25%");
    case ReportKind::CategoryDetail:
        break;
    }
    // The detail report's six shares, also the fallback; each of the three strings sums to 100
    // percent.
    return QStringLiteral("20%,9%,16%,16%,23%,16%");
}

// Null when useMyParent is null or is not a QWidget, in which case the dialog gets no parent.
QWidget* MainWindowOfReport() { return dynamic_cast<QWidget*>(Module1::useMyParent); }

QPushButton* MakeButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoDefault(false); // Return is always Close, the default button; Space presses the focused one
    return b;
}

} // namespace

ReportWindow::ReportWindow(ReportKind kind, QWidget* parent)
    : QDialog(parent ? parent : MainWindowOfReport(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::WindowMaximizeButtonHint)
    , report_(kind)
{
    // report_ has no rows yet, but its kind already gives the title, column count and headings
    // used below.
    setWindowTitle(report_.Layout().title);
    setModal(true);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);

    listbox1_ = new platform::Listbox(this);
    listbox1_->setObjectName(QStringLiteral("Listbox1"));
    listbox1_->SetColumnCount(report_.ColumnCount());
    listbox1_->SetColumnWidths(ScreenColumnWidths(kind));
    listbox1_->SetHasHeading(true);
    listbox1_->SetDefaultRowHeight(kRowHeight);
    listbox1_->SetColumnsResizable(false);
    listbox1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listbox1_->setSelectionMode(QAbstractItemView::SingleSelection);
    listbox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listbox1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listbox1_->setShowGrid(false);
    // A report's order is its meaning, and the printout prints it as it stands: a click
    // on a heading does not re-sort it.
    listbox1_->HeaderPressed = [](int) { return true; };
    // Every cell's background goes through PaintReportCell; the row check lives in
    // Listbox1_CellBackgroundPaint.
    listbox1_->CellBackgroundPaint = [this](QPainter& g, const QRect& rect, int row, int column) {
        return Listbox1_CellBackgroundPaint(g, rect, row, column);
    };
    Listbox1_Open();

    pushButton1_ = MakeButton(QStringLiteral("&Close"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setDefault(true);
    connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    // A single 10 ms shot started from the constructor, so Timer1_Action runs shortly after the
    // window is up rather than during construction.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(10);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Action(); });
    timer1_->start();

    pushButton2_ = MakeButton(QStringLiteral("Print"), this);
    pushButton2_->setObjectName(QStringLiteral("PushButton2"));
    connect(pushButton2_, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    // Tab goes grid, Print, Close.
    setTabOrder(listbox1_, pushButton2_);
    setTabOrder(pushButton2_, pushButton1_);
    PlaceControls(kWidth, kHeight);
    listbox1_->setFocus();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::PlaceControls(int width, int height)
{
    // The list follows all four edges; Print the left and bottom, Close the right and bottom.
    listbox1_->setGeometry(0, 0, width, std::max(0, height - 52));
    // At the starting 600 by 400, the list is 600 by 348, Print sits at (20, 360) and Close at
    // (500, 360).
    pushButton2_->setGeometry(20, height - 40, 80, 22);
    pushButton1_->setGeometry(width - 100, height - 40, 80, 22);
}

void ReportWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls(event->size().width(), event->size().height());
}

void ReportWindow::Listbox1_Open()
{
    const QStringList& headings = report_.Layout().headings;
    for (int c = 0; c < int(headings.size()); ++c)
        listbox1_->SetHeading(c, headings[c]);
}

bool ReportWindow::Listbox1_CellBackgroundPaint(QPainter& g, const QRect& rect, int row, int)
{
    // Rows outside the grid's count are left unpainted here.
    if (row < 0 || row >= listbox1_->RowCount())
        return false;
    PaintReportCell(g, rect.width(), rect.height());
    // The list still draws the selected row's highlight over it.
    return false;
}

void PaintReportCell(QPainter& g, double width, double height)
{
    // A zero height would divide by zero in the blend below.
    if (height <= 0)
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    const int w = int(width);
    constexpr double top = 0xFF;
    constexpr double bottom = 0xD0;
    // Draws one line per pixel row, height + 1 lines from the bottom up.
    for (int y = int(height); y >= 0; --y) {
        // Blends 0xFF at the top with 0xD0 at the bottom by position: for height 22, y = 11 gives
        // 0.5*255 + 0.5*208 = 231.5, drawn as grey 231.
        const int v = int(((height - y) / height) * top + (y / height) * bottom);
        g.setPen(QColor(v, v, v));
        g.drawLine(0, y, w, y);
    }
    g.setPen(QColor(0x66, 0x66, 0x66));
    g.drawLine(w - 1, 0, w - 1, int(height));
    g.restore();
}

void ReportWindow::PushButton1_Action() { close(); }

void ReportWindow::Timer1_Action()
{
    // Once the window is up its menu bar is set again; the window has none of its own, so
    // the main window's menus stay where they are, out of reach while the report is modal.
    menuBar_ = MenuBar();
}

void ReportWindow::PushButton2_Action() { Print2(); }

void ReportWindow::FillGrid(Report report)
{
    // The passed report replaces the held one, so a later Print2 prints exactly these rows.
    report_ = std::move(report);
    listbox1_->DeleteAllRows();
    const int columns = report_.ColumnCount();
    for (const ReportRow& row : report_.Rows()) {
        listbox1_->AddRow(row.cells[0]);
        const int r = listbox1_->LastIndex();
        // Empty cells past column 0 are left unset; column 0 always goes in through AddRow, even
        // when it is empty.
        for (int c = 1; c < columns; ++c)
            if (!row.cells[std::size_t(c)].isEmpty())
                listbox1_->SetCell(r, c, row.cells[std::size_t(c)]);
    }
}

// The namespace function is named in full because the unqualified name inside the class would find
// this member.
void ReportWindow::Print2() { reports::Print2(report_); }

frmCategoryDetailReport::frmCategoryDetailReport(QWidget* parent) : ReportWindow(ReportKind::CategoryDetail, parent) {}

frmCategoryDetailReport* frmCategoryDetailReport::Instance()
{
    return platform::ModalInstance<frmCategoryDetailReport>();
}

frmCategoryExpenseReport::frmCategoryExpenseReport(QWidget* parent) : ReportWindow(ReportKind::CategoryExpense, parent)
{
}

frmCategoryExpenseReport* frmCategoryExpenseReport::Instance()
{
    return platform::ModalInstance<frmCategoryExpenseReport>();
}

frmCategoryExpenseByMonth::frmCategoryExpenseByMonth(QWidget* parent)
    : ReportWindow(ReportKind::CategoryExpenseByMonth, parent)
{
}

frmCategoryExpenseByMonth* frmCategoryExpenseByMonth::Instance()
{
    return platform::ModalInstance<frmCategoryExpenseByMonth>();
}

} // namespace reports
