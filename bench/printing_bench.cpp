// Table printer speed: laying out 100,000 rows into pages, and printing a
// 10,000-row table to PDF against Qt's own table printing (QTextDocument with a
// QTextTable) measured in the same run. Also writes the demonstration PDF:
//   bench_printing --demo out.pdf
#include "platform/print/PainterGraphics.h"
#include "platform/print/QtPrinting.h"
#include "platform/print/RecordingGraphics.h"
#include "printing/tpPrinter.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>

// Defined in printing_demo.cpp; main calls it with the path that follows --demo.
int RunPrintingDemo(const char* out);

namespace {

// One body row, with the amount already formatted as text.
struct Entry {
    QString payee, category, amount;
};

std::vector<Entry> Data(int rows)
{
    std::vector<Entry> out;
    out.reserve(size_t(rows));
    const char* payees[] = {"Corner Market", "City Power and Light", "Acme Insurance", "Paycheck", "Gas Station"};
    // Each payee name gets the row number appended, so every payee string is different. Row 3
    // gives "Paycheck 3", Salary and -50.00; row 8 gives "Paycheck 8", Household and -25.00.
    for (int i = 0; i < rows; ++i)
        out.push_back({QStringLiteral("%1 %2").arg(QLatin1String(payees[i % 5])).arg(i),
                       i % 4 == 3 ? QStringLiteral("Salary") : QStringLiteral("Household"),
                       QString::number(-12.5 * (i % 7 + 1), 'f', 2)});
    return out;
}

// The table the reports build: one heading row repeated on every page, then the body.
std::unique_ptr<tpPrinter> Build(const std::vector<Entry>& data)
{
    auto p = std::make_unique<tpPrinter>(5, 5, 5, 5);
    p->PageOrientation = QStringLiteral("L");
    // These widths match the 25/60/15 column constraints of the QTextDocument baseline, so both
    // benchmarks lay out tables of the same shape.
    p->ColumnPercentages = QStringLiteral("25,60,15");
    p->AddTableHeader();
    p->AddRow();
    p->CellText(p->LastIndex, 0, QStringLiteral("Category"));
    p->CellText(p->LastIndex, 1, QStringLiteral("Payee"));
    p->CellText(p->LastIndex, 2, QStringLiteral("Amount"));
    // Heading cells get all four box sides; body rows get one side, and only on the amount cell.
    for (int c = 0; c < 3; ++c)
        p->CellBox(p->LastIndex, c, {true, true, true, true});
    p->StopTableHeader();
    for (const auto& e : data) {
        p->AddRow();
        const auto r = p->LastIndex;
        p->CellText(r, 0, e.category);
        p->CellText(r, 1, e.payee);
        p->CellText(r, 2, e.amount);
        p->CellAlignment(r, 2, QStringLiteral("R"));
        p->CellBox(r, 2, {false, true, false, false});
    }
    // This closes the range of rows that the heading repeats over, so it has to come after the
    // last body row.
    p->EndTableHeader();
    return p;
}

// A Letter landscape page in points, the same size that is given to the graphics objects below.
const QRect kLetterLandscape(0, 0, 792, 612);

void BM_LayoutFixedMetrics(benchmark::State& state)
{
    // The table is built once, outside the timed loop, so only PrintInto is measured.
    auto p = Build(Data(int(state.range(0))));
    int pages = 0;
    for (auto _ : state) {
        // Each iteration gets a new Recording, so pages is read from this run alone.
        auto rec = std::make_shared<platform::print::Recording>();
        rec->keepOps = false;
        platform::print::RecordingGraphics g(792, 612, rec);
        p->PrintInto(g, kLetterLandscape);
        pages = rec->pages;
    }
    state.counters["pages"] = pages;
}

// Real font metrics of a 1200 dpi PDF printer, drawing nothing: the layout cost alone.
void BM_LayoutPrinterMetrics(benchmark::State& state)
{
    auto p = Build(Data(int(state.range(0))));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    int pages = 0;
    // Only calls with non-null graphics update pages, so it ends as the number of the last such
    // page.
    p->PageFinished = [&pages](Graphics* g, std::int64_t, std::int64_t page) {
        if (g)
            pages = int(page);
    };
    for (auto _ : state) {
        // The QPrinter and its settings are shared by all iterations; the surface and graphics are
        // created fresh each time.
        auto surface = std::make_shared<platform::print::PaintSurface>(&printer, nullptr);
        platform::print::PainterGraphics g(surface, 792, 612);
        p->PrintInto(g, kLetterLandscape);
    }
    state.counters["pages"] = pages;
}

void BM_PdfTablePrinter(benchmark::State& state)
{
    const auto data = Data(int(state.range(0)));
    QTemporaryDir dir;
    platform::print::PrinterSetup setup;
    setup.PageSize = QPageSize(QPageSize::Letter);
    setup.Landscape = true;
    for (auto _ : state) {
        // Unlike the layout benchmarks, the table is built inside the timed loop, as the
        // QTextDocument baseline also builds its document on every iteration.
        auto p = Build(data);
        auto job = platform::print::OpenPdf(dir.filePath(QStringLiteral("engine.pdf")), setup);
        p->PrintInto(*job, kLetterLandscape);
        // The reset is inside the loop, so the time it takes to finish the file is counted.
        job.reset(); // finishes the file
    }
}

void BM_PdfQTextDocument(benchmark::State& state)
{
    const auto data = Data(int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QTextTableFormat format;
        // With one header row, QTextDocument repeats the heading on each page, as the table
        // printer does.
        format.setHeaderRowCount(1);
        format.setCellPadding(2);
        format.setBorder(1);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 25),
                                          QTextLength(QTextLength::PercentageLength, 60),
                                          QTextLength(QTextLength::PercentageLength, 15)});
        // Row 0 holds the heading, so entry i goes to row i + 1.
        QTextTable* table = cursor.insertTable(int(data.size()) + 1, 3, format);
        auto put = [table](int r, int c, const QString& text) {
            // The cells are empty, so inserting at the first cursor position fills each one.
            table->cellAt(r, c).firstCursorPosition().insertText(text);
        };
        put(0, 0, QStringLiteral("Category"));
        put(0, 1, QStringLiteral("Payee"));
        put(0, 2, QStringLiteral("Amount"));
        for (size_t i = 0; i < data.size(); ++i) {
            put(int(i) + 1, 0, data[i].category);
            put(int(i) + 1, 1, data[i].payee);
            put(int(i) + 1, 2, data[i].amount);
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("qt.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        // This one call both lays out the document and paints it to the PDF.
        doc.print(&printer);
    }
}

// Few fixed iterations: 100,000 rows for the layout benchmarks and 10,000 rows for the PDF
// benchmarks.
BENCHMARK(BM_LayoutFixedMetrics)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LayoutPrinterMetrics)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PdfTablePrinter)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PdfQTextDocument)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    // offscreen is set only when nothing is set, so the benchmarks run without a display while a
    // user's own choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With --demo and a path, main writes the demo PDF and runs no benchmarks.
    if (argc >= 3 && std::strcmp(argv[1], "--demo") == 0)
        return RunPrintingDemo(argv[2]);

    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        // value_or(0) turns a benchmark that was filtered out into 0, which suppresses its line
        // below.
        const double engine = r.Time("BM_PdfTablePrinter").value_or(0), qt = r.Time("BM_PdfQTextDocument").value_or(0);
        const double layout = r.Time("BM_LayoutPrinterMetrics").value_or(0);
        if (layout > 0)
            std::printf("Layout of 100,000 rows with printer metrics: %.0f ms (target under 1000 ms)\n", layout);
        if (engine > 0 && qt > 0)
            std::printf("10,000-row PDF: table printer %.0f ms, QTextDocument %.0f ms, ratio %.2fx faster\n", engine,
                        qt, qt / engine);
    });
}
