// Printing the reports' rows as a table: on the recording context (columns, fonts,
// alignment, red negatives, shading, the heading row on every page, landscape, the
// kept page setup) and once into a real PDF file.
#include "PdfText.h"
#include "ReportFixture.h"
#include "platform/print/PrinterSetup.h"
#include "platform/print/QtPrinting.h"
#include "platform/print/RecordingGraphics.h"
#include "printing/tpPrinterCommon.h"
#include "reports/BuildReport.h"
#include "reports/ReportPrinting.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using platform::print::PrinterSetup;
using platform::print::RecordedOp;
using platform::print::Recording;
using platform::print::RecordingGraphics;
using reports::ReportKind;

namespace {

const QColor kRed(0xFF, 0, 0);
const QColor kBlack(0, 0, 0);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kShade(0xEE, 0xEE, 0xEE);
constexpr int kMargin = 14; // 5 mm in 1/72 inch, as the engine rounds it

// Reports printed through the print dialog seam, each answered with a recording page.
class Printing : public reptest::ReportTest {
protected:
    std::shared_ptr<Recording> Print(const reports::Report& report)
    {
        auto rec = AnswerPrint();
        reports::Print2(report);
        return rec;
    }

    // The first text drawn exactly as given, on the page (0: any page).
    static const RecordedOp& Text(const Recording& rec, const QString& text, int page = 0)
    {
        for (const RecordedOp& op : rec.ops)
            if (op.kind == RecordedOp::Text && op.text == text && (page == 0 || op.page == page))
                return op;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        static const RecordedOp none;
        return none;
    }

    // The colour of the cell a text was drawn in: the last fill under it before it.
    static QColor Background(const Recording& rec, const RecordedOp& text)
    {
        // A text that was not printed (Text has failed the test) has no cell.
        const std::less<const RecordedOp*> before;
        if (rec.ops.empty() || before(&text, rec.ops.data()) || !before(&text, rec.ops.data() + rec.ops.size()))
            return QColor();
        const auto at = std::size_t(&text - rec.ops.data());
        for (std::size_t i = at; i-- > 0;) {
            const RecordedOp& op = rec.ops[i];
            if (op.kind == RecordedOp::Fill && op.page == text.page && op.rect.contains(text.clip.center()))
                return op.state.foreColor;
        }
        return QColor();
    }

    static std::vector<RecordedOp> Fills(const Recording& rec, const QColor& colour)
    {
        std::vector<RecordedOp> out;
        for (const RecordedOp& op : rec.OfKind(RecordedOp::Fill))
            if (op.state.foreColor == colour)
                out.push_back(op);
        return out;
    }

    const std::vector<cRecordPtr> ledger = reptest::FixtureLedger();
    const reports::DateRange range = reptest::Range(2025, 11, 1, 2026, 2, 28);
};

TEST_F(Printing, DetailTableHasItsColumnsFontsAlignmentAndRedNegatives)
{
    const auto rec = Print(reports::BuildReport(ReportKind::CategoryDetail, ledger, range));
    ASSERT_EQ(prints->shown.size(), 1u);
    EXPECT_TRUE(prints->shown[0].landscape);
    EXPECT_GT(prints->shown[0].width, prints->shown[0].height);

    // The heading row: the grid's headings, centred in 12-point Arial, each underlined;
    // its cells are the first six fills of the page and give the column widths. The
    // list adds up to 95, so the Amount column takes the remaining 14 per cent.
    const double width = prints->shown[0].width - 2 * kMargin;
    const auto fills = rec->OfKind(RecordedOp::Fill, 1);
    ASSERT_GE(fills.size(), 6u);
    const double shares[] = {16, 7, 21, 21, 21, 14};
    const char* const headings[] = {"Date", "Number", "Payee", "Memo", "Category", "Amount"};
    for (int c = 0; c < 6; ++c) {
        // Each column's share is cut to whole pixels and the last one takes what is left.
        if (c < 5) {
            EXPECT_NEAR(fills[c].rect.width(), shares[c] * width / 100, 1.5) << c;
        } else {
            EXPECT_NEAR(fills[c].rect.width(), shares[c] * width / 100, 6) << c;
            EXPECT_NEAR(fills[c].rect.right() + 1, kMargin + width, 1) << "the last column reaches the right margin";
        }
        const RecordedOp& h = Text(*rec, QString::fromLatin1(headings[c]), 1);
        EXPECT_EQ(h.state.textFont, QStringLiteral("Arial"));
        EXPECT_EQ(h.state.textSize, 12);
        EXPECT_NEAR(h.pos.x() + Recording::CharWidth(12) * h.text.size() / 2, h.clip.center().x(), 1) << c;
        EXPECT_TRUE(fills[c].rect.contains(h.clip.center())) << c;
    }
    int underlines = 0;
    for (const RecordedOp& line : rec->OfKind(RecordedOp::Line, 1))
        underlines += line.line.y1() == line.line.y2() && line.line.y1() < fills[0].rect.bottom() + 1
            && line.state.foreColor == QColor(0x99, 0x99, 0x99);
    EXPECT_EQ(underlines, 6);

    // Body rows: 11-point Arial; dates, numbers and amounts right-aligned, texts left.
    const RecordedOp& amount = Text(*rec, QStringLiteral("-1,234.56"));
    const RecordedOp& payee = Text(*rec, QStringLiteral("Street Vendor"));
    const RecordedOp& date = Text(*rec, QStringLiteral("12/31/2025"));
    EXPECT_EQ(amount.state.textFont, QStringLiteral("Arial"));
    EXPECT_EQ(amount.state.textSize, 11);
    EXPECT_NEAR(amount.pos.x() + Recording::CharWidth(11) * amount.text.size(), amount.clip.right() + 1 - 4, 1);
    EXPECT_NEAR(date.pos.x() + Recording::CharWidth(11) * date.text.size(), date.clip.right() + 1 - 4, 1);
    EXPECT_NEAR(payee.pos.x(), payee.clip.left(), 1);

    // Red where a cell reads below zero, whatever the column; black elsewhere.
    for (const char* red : {"-1,234.56", "-8.00", "-5 off coupon", "-700.00"})
        EXPECT_EQ(Text(*rec, QString::fromLatin1(red)).state.foreColor, kRed) << red;
    for (const char* black : {"2,500.00", "12/31/2025", "Street Vendor", "__________", "0.00", "Net Inflows/Outflows"})
        EXPECT_EQ(Text(*rec, QString::fromLatin1(black)).state.foreColor, kBlack) << black;
    EXPECT_TRUE(Fills(*rec, kShade).empty()) << "the detail report is not shaded";
}

TEST_F(Printing, HeadingRowStartsEveryPage)
{
    // Enough records for three landscape pages.
    std::vector<cRecordPtr> many;
    for (int i = 0; i < 120; ++i)
        many.push_back(testledger::MakeRecord(reptest::Day(2026, 1, 1 + i % 28), QStringLiteral("Payee %1").arg(i),
                                              -1.0 - i, 0, QStringLiteral("Dining"), {}, i));
    const auto rec =
        Print(reports::BuildReport(ReportKind::CategoryDetail, many, reptest::Range(2026, 1, 1, 2026, 1, 31)));
    ASSERT_GE(rec->pages, 3);
    for (int page = 1; page <= rec->pages; ++page) {
        const QStringList texts = rec->Texts(page);
        ASSERT_GE(texts.size(), 7) << page;
        EXPECT_EQ(texts.mid(0, 6), (QStringList{"Date", "Number", "Payee", "Memo", "Category", "Amount"})) << page;
        EXPECT_EQ(Text(*rec, QStringLiteral("Date"), page).clip.top(),
                  Text(*rec, QStringLiteral("Date"), 1).clip.top());
        EXPECT_EQ(Text(*rec, QStringLiteral("Date"), page).state.textSize, 12);
    }
    EXPECT_TRUE(rec->FindText(QStringLiteral("Payee 119")));
    EXPECT_TRUE(rec->FindText(QStringLiteral("Net Inflows/Outflows"), rec->pages));
}

TEST_F(Printing, ExpenseReportPrintsItsTitleAsHeadingAndShadesEverySecondRow)
{
    const auto report = reports::BuildReport(ReportKind::CategoryExpense, ledger, range);
    const auto rec = Print(report);

    QStringList headingTexts;
    for (const RecordedOp& op : rec->OfKind(RecordedOp::Text, 1))
        if (op.state.textSize == 12 && !op.text.isEmpty())
            headingTexts << op.text;
    EXPECT_EQ(headingTexts, QStringList{"Category Expense Report"});
    const RecordedOp& title = Text(*rec, QStringLiteral("Category Expense Report"));
    const double width = prints->shown[0].width - 2 * kMargin;
    EXPECT_NEAR(title.clip.center().x(), kMargin + width * (0.25 + 0.30), 2) << "centred in the middle column";

    // Grid rows 3, 5, 7 and 9 are shaded in all three columns, empty cells included;
    // the opening rows (the column titles among them) and rows 4, 6, 8 are not.
    for (const char* shaded : {"dining", "1,234.56", "Groceries", "Utilities", "Total:", "2,374.66"})
        EXPECT_EQ(Background(*rec, Text(*rec, QString::fromLatin1(shaded))), kShade) << shaded;
    for (const char* white : {"11/1/2025", "through", "Category", "Amount", "Gifts", "TRANSFER", "__________"})
        EXPECT_EQ(Background(*rec, Text(*rec, QString::fromLatin1(white))), kWhite) << white;
    EXPECT_EQ(Fills(*rec, kShade).size(), 4u * 3u);
}

TEST_F(Printing, ByMonthShadesOnlyTextOutsideTheMonthColumn)
{
    const auto report = reports::BuildReport(ReportKind::CategoryExpenseByMonth, ledger, range);
    const auto rec = Print(report);
    EXPECT_EQ(rec->Texts(1).mid(0, 3), (QStringList{"Month", "Category", "Amount"}));

    // Row 3 "November 2025" is on a shaded position but holds text only in the month
    // column; rows 5 (Groceries) and 7 (its total) are shaded where they hold text.
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("November 2025"))), kWhite);
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("December 2025"))), kWhite);
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("dining"))), kWhite);
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("Groceries"))), kShade);
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("39.85"))), kShade);
    EXPECT_EQ(Background(*rec, Text(*rec, QStringLiteral("52.35"))), kShade);
    EXPECT_EQ(Text(*rec, QStringLiteral("-12.50")).state.foreColor, kRed);

    std::size_t shadedCells = 0;
    for (const reports::ReportRow& row : report.Rows())
        for (int c = 0; c < 3; ++c)
            shadedCells += row.Shaded(c);
    EXPECT_EQ(Fills(*rec, kShade).size(), shadedCells);
    EXPECT_GT(shadedCells, 0u);
}

TEST_F(Printing, EmptyReportsPrintTheirHeadingAndOpeningRows)
{
    // A grid without rows: one page with the heading row alone.
    auto rec = Print(reports::Report(ReportKind::CategoryExpense));
    EXPECT_EQ(rec->pages, 1);
    QStringList texts;
    for (const QString& t : rec->Texts())
        if (!t.isEmpty())
            texts << t;
    EXPECT_EQ(texts, QStringList{"Category Expense Report"});

    // A range that selects nothing: the opening rows only.
    rec =
        Print(reports::BuildReport(ReportKind::CategoryExpenseByMonth, ledger, reptest::Range(2026, 3, 2, 2026, 3, 1)));
    texts.clear();
    for (const QString& t : rec->Texts())
        if (!t.isEmpty())
            texts << t;
    EXPECT_EQ(texts,
              (QStringList{"Month", "Category", "Amount", "Category", "Expense", "By Month", "3/2/2026", "through",
                           "3/1/2026"}));
}

TEST_F(Printing, PageSetupIsMadeOnceAndKeptLandscapeEvenAfterCancel)
{
    const auto report = reports::BuildReport(ReportKind::CategoryExpense, ledger, range);
    reports::Print2(report); // no answer queued: the user cancels
    ASSERT_TRUE(tpPrinterCommon::mPrinterSetup);
    const auto setup = tpPrinterCommon::mPrinterSetup;
    tpPrinterCommon::mPrinterSetup->Landscape = false;
    const auto rec = Print(report);
    EXPECT_EQ(tpPrinterCommon::mPrinterSetup, setup);
    ASSERT_EQ(prints->shown.size(), 2u);
    EXPECT_TRUE(prints->shown[0].landscape);
    EXPECT_TRUE(prints->shown[1].landscape);
    EXPECT_TRUE(rec->FindText(QStringLiteral("2,374.66")));
}

TEST_F(Printing, KeptPageSetupKeepsTheFilePrintedTo)
{
    PrinterSetup setup;
    {
        QPrinter chosen; // as the print dialog leaves it after "print to file"
        chosen.setOutputFileName(QStringLiteral("/tmp/report.pdf"));
        platform::print::ReadSetup(chosen, setup);
    }
    QPrinter next;
    platform::print::ApplySetup(next, setup);
    EXPECT_EQ(next.outputFileName(), "/tmp/report.pdf");
    EXPECT_EQ(next.outputFormat(), QPrinter::PdfFormat);
}

TEST_F(Printing, DetailReportPrintsToARealPdf)
{
    std::vector<cRecordPtr> many = ledger;
    for (int i = 0; i < 150; ++i)
        many.push_back(testledger::MakeRecord(reptest::Day(2026, 1, 1 + i % 28),
                                              QStringLiteral("Corner Market %1").arg(i), -10.0 - i, 0,
                                              QStringLiteral("Groceries"), {}, 100 + i));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = qEnvironmentVariableIsSet("CORVALE_KEEP_PDF") ? qEnvironmentVariable("CORVALE_KEEP_PDF")
                                                                       : dir.filePath(QStringLiteral("detail.pdf"));
    prints->answers.push_back([path](PrinterSetup& s) { return platform::print::OpenPdf(path, s); });
    reports::Print2(reports::BuildReport(ReportKind::CategoryDetail, many, range));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    const int pages = testpdf::PageCount(pdf);
    EXPECT_GE(pages, 3);
    EXPECT_TRUE(pdf.contains("/Font"));

    const std::optional<QString> read = testpdf::Text(path);
    if (!read)
        GTEST_SKIP() << "pdftotext not installed; page count and fonts checked";
    const QString& text = *read;
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Date\\s+Number\\s+Payee\\s+Memo\\s+Category\\s+Amount"))),
              pages)
        << "heading row on every page";
    EXPECT_TRUE(text.contains(QStringLiteral("Corner Market 149")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total Transfers")));
    EXPECT_TRUE(text.contains(QStringLiteral("Net Inflows/Outflows"))) << "letters, not ligatures";
    EXPECT_TRUE(text.contains(QStringLiteral("-1,234.56")));
}

} // namespace
