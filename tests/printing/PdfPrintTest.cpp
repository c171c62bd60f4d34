// Printing a real table to a PDF file through QPrinter.
#include "PdfText.h"
#include "PrintTestSupport.h"
#include "platform/Dialogs.h"
#include "platform/print/QtPrinting.h"
#include "printing/tpPrinter.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PdfPrint, MultiPageTableHasItsPagesAndText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.pdf"));

    // The print dialog is scripted: its one answer opens a PDF writer at the temporary path with
    // the setup it is handed, so Print writes a file and no user is asked.
    platform::print::ScopedScriptedPrintDialogs dialogs;
    dialogs->answers.push_back([path](platform::print::PrinterSetup& s) { return platform::print::OpenPdf(path, s); });

    tpPrinter p(5, 5, 5, 5);
    p.PageOrientation = QStringLiteral("L");
    // Three percentages give every row added below three columns, so cell indexes 0 to 2 are
    // valid.
    p.ColumnPercentages = QStringLiteral("25,60,15");
    p.AddFooterRow();
    // The footer's middle cell carries the %p placeholder; the checks at the end expect it
    // replaced by each page's number and never printed as written.
    p.CellText(p.LastIndex, 1, QStringLiteral("Page %p"));
    p.CellAlignment(p.LastIndex, 1, QStringLiteral("C"));
    // Rows added between AddTableHeader and StopTableHeader form the heading repeated on each
    // page, which is why "Category" must occur once per page.
    p.AddTableHeader();
    p.AddRow();
    p.CellText(p.LastIndex, 0, QStringLiteral("Category"));
    p.CellText(p.LastIndex, 1, QStringLiteral("Payee"));
    p.CellText(p.LastIndex, 2, QStringLiteral("Amount"));
    p.StopTableHeader();
    // 120 body rows are enough to need at least three landscape pages, which is what the page
    // count check relies on.
    for (int i = 0; i < 120; ++i) {
        p.AddRow();
        p.CellText(p.LastIndex, 0, QStringLiteral("Groceries"));
        p.CellText(p.LastIndex, 1, QStringLiteral("Corner Market number %1").arg(i));
        p.CellText(p.LastIndex, 2, QStringLiteral("%1.00").arg(i));
        p.CellAlignment(p.LastIndex, 2, QStringLiteral("R"));
        p.CellBox(p.LastIndex, 2, {true, true, true, true});
    }
    p.EndTableHeader();
    std::vector<std::int64_t> pagesSeen;
    // Only calls that come with a drawing context count as pages; the page number is the third
    // argument.
    p.PageFinished = [&](Graphics* g, std::int64_t, std::int64_t page) {
        if (g)
            pagesSeen.push_back(page);
    };
    std::shared_ptr<platform::print::PrinterSetup> setup;
    p.Print(setup);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    ASSERT_GE(pagesSeen.size(), 3u) << "120 rows take several pages";
    // The PDF's own page count must agree with the callback's, so no page was drawn that the file
    // lacks, or the reverse.
    EXPECT_EQ(testpdf::PageCount(pdf), int(pagesSeen.size()));
    // A font resource in the raw bytes shows text reached the file even when pdftotext is missing.
    EXPECT_TRUE(pdf.contains("/Font")) << "text was drawn";

    // Where poppler's pdftotext is installed, read the text back too.
    const std::optional<QString> read = testpdf::Text(path);
    // Skipping here still leaves the page count and font checks above as results.
    if (!read)
        GTEST_SKIP() << "pdftotext not installed; page count and fonts checked";
    const QString& text = *read;
    EXPECT_TRUE(text.contains(QStringLiteral("Corner Market number 0")));
    EXPECT_TRUE(text.contains(QStringLiteral("Corner Market number 119")));
    EXPECT_TRUE(text.contains(QStringLiteral("119.00")));
    EXPECT_EQ(text.count(QStringLiteral("Category")), int(pagesSeen.size())) << "heading on every page";
    // The last page's footer reads "Page N", where N is the number of pages seen.
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(pagesSeen.size())));
    EXPECT_FALSE(text.contains(QStringLiteral("%p")));
}

TEST(PdfPrint, AJobThatCannotStartIsToldAndPrintsNothing)
{
    // Messages go to the scripted service, so the failure text can be read back instead of shown.
    platform::ScopedScriptedDialogs messages;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the printer cannot start and BeginPrintJobOrTell must give
    // back null after one message.
    printer->setOutputFileName(QStringLiteral("/nonexistent-folder/sub/table.pdf"));
    EXPECT_EQ(platform::print::BeginPrintJobOrTell(std::move(printer)), nullptr);
    EXPECT_EQ(messages->Messages(), QStringList{"The printer could not be started. Nothing was printed."});
}
