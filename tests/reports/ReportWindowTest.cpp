// The three report windows on their own: what the grid shows, the layout as the window
// is resized, the cell painting, the keys that close the window, and Print reaching the
// print dialog seam.
#include "ReportWindowFixture.h"
#include "platform/Dialogs.h"
#include "reports/BuildReport.h"
#include "reports/ReportWindow.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

using platform::print::Recording;
using reports::ReportKind;
using reports::ReportWindow;

namespace {

// Adds to ReportTest a window factory, a filled-window helper and scripted message boxes. TearDown
// runs the base teardown, then frees the dialogs closed during the test, which Qt would otherwise
// delete only later.
class ReportWindows : public reptest::ReportTest {
protected:
    void TearDown() override
    {
        ReportTest::TearDown();
        reptest::FreeClosedDialogs();
    }

    // Maps each kind to its window class. CategoryDetail breaks out to the return after the
    // switch, which also serves any value the switch does not list, so every path returns a
    // window.
    static std::unique_ptr<ReportWindow> Make(ReportKind kind)
    {
        switch (kind) {
        case ReportKind::CategoryExpense:
            return std::make_unique<reports::frmCategoryExpenseReport>();
        case ReportKind::CategoryExpenseByMonth:
            return std::make_unique<reports::frmCategoryExpenseByMonth>();
        case ReportKind::CategoryDetail:
            break;
        }
        return std::make_unique<reports::frmCategoryDetailReport>();
    }

    // A window showing its report over the fixture ledger, from November to February.
    static std::unique_ptr<ReportWindow> Filled(ReportKind kind)
    {
        auto w = Make(kind);
        // The same range as kMain in the row tests: 11/1/2025 through 2/28/2026.
        w->FillGrid(reports::BuildReport(kind, reptest::FixtureLedger(), reptest::Range(2025, 11, 1, 2026, 2, 28)));
        return w;
    }

    // The print test checks that its shown list stays empty, so no message came up while printing.
    platform::ScopedScriptedDialogs messages;
};

QStringList Headings(const platform::Listbox& list)
{
    QStringList out;
    for (int c = 0; c < list.ColumnCount(); ++c)
        out << list.Heading(c);
    return out;
}

} // namespace

// Before FillGrid the window already has its title and headings and no rows. After it, the grid
// shows every row's cells in report order, and Shown() counts the same rows.
TEST_F(ReportWindows, EachShowsItsTitleHeadingsAndEveryRowOfItsReport)
{
    struct Case {
        ReportKind kind;
        const char* title;
        QStringList headings;
    };
    const Case cases[] = {
        {ReportKind::CategoryDetail,
         "Category Detail Report",
         {"Date", "Number", "Payee", "Memo", "Category", "Amount"}},
        {ReportKind::CategoryExpense, "Category Expense Report", {"Category", " ", "Amount"}},
        {ReportKind::CategoryExpenseByMonth, "Category Expense By Month", {"Month", "Category", "Amount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const reports::Report report =
            reports::BuildReport(c.kind, reptest::FixtureLedger(), reptest::Range(2025, 11, 1, 2026, 2, 28));
        auto w = Make(c.kind);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(Headings(*w->Listbox1()), c.headings);
        EXPECT_EQ(w->Listbox1()->RowCount(), 0);

        w->FillGrid(report);
        // Guards the comparison, since two empty lists would also be equal.
        EXPECT_GT(report.RowCount(), 5);
        EXPECT_EQ(reptest::ListLines(*w->Listbox1()), reptest::CellLines(report));
        EXPECT_EQ(w->Shown().RowCount(), report.RowCount());
    }
}

// The January 2030 range selects nothing. The detail grid keeps the 25 rows of an empty detail
// report, as in DetailOfNothing, with the net total in the last two columns of row 24. The expense
// grid drops the row kinds and keeps its five opening and total rows.
TEST_F(ReportWindows, AnEmptyReportShowsItsOpeningAndTotalRows)
{
    const reports::DateRange nothing = reptest::Range(2030, 1, 1, 2030, 1, 31);
    auto detail = Make(ReportKind::CategoryDetail);
    detail->FillGrid(reports::BuildReport(ReportKind::CategoryDetail, reptest::FixtureLedger(), nothing));
    EXPECT_EQ(detail->Listbox1()->RowCount(), 25);
    EXPECT_EQ(detail->Listbox1()->Cell(24, 4), "Net Inflows/Outflows");
    EXPECT_EQ(detail->Listbox1()->Cell(24, 5), "0.00");

    auto expense = Make(ReportKind::CategoryExpense);
    expense->FillGrid(reports::BuildReport(ReportKind::CategoryExpense, reptest::FixtureLedger(), nothing));
    EXPECT_EQ(reptest::ListLines(*expense->Listbox1()),
              (std::vector<std::string>{"1/1/2030|through|1/31/2030", "||", "Category||Amount", "||__________",
                                        "|Total:|0.00"}));
}

// The list spans the full width and stops 52 pixels above the bottom (400 - 348, 700 - 648). Both
// buttons are 80 by 22 with tops 40 above the bottom (360, 660), and Close starts 100 in from the
// right (600 - 500, 900 - 800). A resize below 600 by 400 is held at the minimum.
TEST_F(ReportWindows, ListAndButtonsFollowTheirEdgesAndTheWindowKeepsItsMinimumSize)
{
    auto w = Make(ReportKind::CategoryExpense);
    w->show();
    EXPECT_EQ(w->size(), QSize(600, 400));
    EXPECT_EQ(w->minimumSize(), QSize(600, 400));
    EXPECT_EQ(w->Listbox1()->geometry(), QRect(0, 0, 600, 348));
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(20, 360, 80, 22));
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(500, 360, 80, 22));

    w->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Listbox1()->geometry(), QRect(0, 0, 900, 648));
    EXPECT_EQ(w->PushButton2()->geometry(), QRect(20, 660, 80, 22)); // 20 from the left, 18 above the bottom
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(800, 660, 80, 22)); // 20 from the right

    w->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(600, 400));

    // Close carries an Alt+C mnemonic and is the default button, so Return presses it; Print has
    // neither.
    EXPECT_EQ(w->PushButton1()->text(), "&Close");
    EXPECT_TRUE(w->PushButton1()->isDefault());
    EXPECT_EQ(w->PushButton2()->text(), "Print");
    EXPECT_FALSE(w->PushButton2()->isDefault());
}

TEST_F(ReportWindows, TabGoesFromTheGridToPrintToCloseAndShiftTabBack)
{
    auto w = Filled(ReportKind::CategoryDetail);
    w->show();
    w->activateWindow();
    // Keyboard focus only moves in an active window, so the test stops if the platform cannot
    // activate it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    EXPECT_EQ(QApplication::focusWidget(), w->Listbox1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->PushButton2());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w->PushButton1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->PushButton2());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Listbox1());
    EXPECT_TRUE(w->isVisible());

    // On Print, Space prints (the dialog is cancelled here) and Return still means Close.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(w->PushButton2(), Qt::Key_Space);
    EXPECT_EQ(prints->shown.size(), 1u);
    EXPECT_TRUE(w->isVisible());
    // Return goes to the default Close button even with Print focused. The window closes and no
    // second print is counted.
    QTest::keyClick(w->PushButton2(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(prints->shown.size(), 1u);
}

TEST_F(ReportWindows, ReturnEscapeCloseAndTheCloseBoxEachCloseTheWindow)
{
    const std::function<void(ReportWindow&)> closers[] = {
        [](ReportWindow& w) { QTest::keyClick(w.Listbox1(), Qt::Key_Return); },
        [](ReportWindow& w) { QTest::keyClick(w.Listbox1(), Qt::Key_Escape); },
        [](ReportWindow& w) { w.PushButton1()->click(); }, [](ReportWindow& w) { w.close(); }, // the close box
    };
    int n = 0;
    for (const auto& close : closers) {
        SCOPED_TRACE(n++);
        auto w = Filled(ReportKind::CategoryDetail);
        w->show();
        w->activateWindow();
        w->Listbox1()->setFocus();
        // Each closer must fire finished exactly once and print nothing.
        QSignalSpy finished(w.get(), &QDialog::finished);
        close(*w);
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(prints->shown.empty());
    }
}

TEST_F(ReportWindows, PrintPrintsTheGridInLandscapeAndLeavesTheWindowOpen)
{
    auto w = Filled(ReportKind::CategoryExpenseByMonth);
    w->show();
    const std::vector<std::string> grid = reptest::ListLines(*w->Listbox1());
    // AnswerPrint readies the print seam to accept the next dialog and returns a recording of what
    // is drawn. The heading, the title and a category must all appear in it.
    const std::shared_ptr<Recording> first = AnswerPrint();
    w->PushButton2()->click();
    ASSERT_EQ(prints->shown.size(), 1u);
    EXPECT_TRUE(prints->shown[0].landscape);
    EXPECT_TRUE(first->FindText("Month"));
    EXPECT_TRUE(first->FindText("By Month"));
    EXPECT_TRUE(first->FindText("Utilities"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(reptest::ListLines(*w->Listbox1()), grid);

    // Again, with the page setup of the first print; then a cancelled dialog prints nothing.
    const auto setup = tpPrinterCommon::mPrinterSetup;
    ASSERT_TRUE(setup);
    // Only one more answer. Of the next two clicks, the first prints and the second meets a
    // cancelled dialog, for three dialogs in all.
    AnswerPrint();
    w->PushButton2()->click();
    w->PushButton2()->click();
    EXPECT_EQ(prints->shown.size(), 3u);
    EXPECT_EQ(tpPrinterCommon::mPrinterSetup, setup);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReportWindows, EveryCellShadesFromWhiteToGreyWithADarkRightEdge)
{
    // The image is one row taller than the height passed and prefilled with an odd colour, so an
    // unpainted pixel would show. Row 22 is still painted.
    QImage image(100, 23, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    {
        QPainter g(&image);
        reports::PaintReportCell(g, 100, 22);
    }
    const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)).name().toUpper(); };
    EXPECT_EQ(at(10, 0), "#FFFFFF");
    EXPECT_EQ(at(10, 1), "#FCFCFC");
    EXPECT_EQ(at(10, 11), "#E7E7E7");
    EXPECT_EQ(at(10, 21), "#D2D2D2");
    EXPECT_EQ(at(10, 22), "#D0D0D0");
    for (int y : {0, 11, 22})
        EXPECT_EQ(at(99, y), "#666666");
}

TEST_F(ReportWindows, OnlyRowsThatExistArePaintedAndTheListDrawsTheSelectionOverThem)
{
    auto w = Filled(ReportKind::CategoryExpense);
    const int rows = w->Listbox1()->RowCount();
    // Tried at the first row, the last, one past the end and well past it. The call returns false
    // every time, so the list still draws its own selection over the background. Only rows below
    // RowCount replace the prefill.
    for (int row : {0, rows - 1, rows, rows + 5}) {
        QImage image(50, 22, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        bool suppressed = true;
        {
            QPainter g(&image);
            suppressed = w->Listbox1_CellBackgroundPaint(g, QRect(0, 0, 50, 22), row, 1);
        }
        EXPECT_FALSE(suppressed);
        EXPECT_EQ(QColor(image.pixel(5, 0)) == QColor(1, 2, 3), row >= rows) << row;
    }
}

TEST_F(ReportWindows, HeadingClicksLeaveTheOrderAndTheTimerRunsOnceLeavingAllAsItWas)
{
    auto w = Filled(ReportKind::CategoryDetail);
    w->show();
    const std::vector<std::string> grid = reptest::ListLines(*w->Listbox1());
    // A heading click must not sort: the grid stays in report order.
    emit w->Listbox1()->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(reptest::ListLines(*w->Listbox1()), grid);

    EXPECT_TRUE(w->Timer1()->isSingleShot());
    EXPECT_EQ(w->Timer1()->interval(), 10);
    EXPECT_TRUE(w->Timer1()->isActive());
    // Timer1 fires once, 10 ms after the window opens. After waiting up to 5 seconds for it, the
    // menu bar, title, rows and visibility must all be unchanged.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->Timer1()->isActive(); }, 5000));
    EXPECT_EQ(w->MenuBar(), nullptr);
    EXPECT_EQ(w->windowTitle(), "Category Detail Report");
    EXPECT_EQ(reptest::ListLines(*w->Listbox1()), grid);
    EXPECT_TRUE(w->isVisible());
}
