// Category reports over a 100,000-record ledger: building each report's rows for the
// whole range against one stable sort of the same records by category and date
// (target at most 3x), and printing a detail report of 100,000 records to PDF against
// one of 10,000 (at most 12x: printing stays linear).
//
//   bench_reports --print-peak [REPEATS] [SIZES...]
// prints the detail report of 100,000 and 1,000,000 records to PDF, each print in a
// fresh process, against a plain Qt PDF of the same rows (QPainter drawing each row's
// texts on a PDF printer) in a fresh process too: peak resident size and print time as
// ratios (targets 1.5x and 1.3x). Each process builds the same ledger and report first.
//
//   bench_reports --pdf N PATH      (--qt-pdf N PATH: the baseline)
// writes the detail report of N records to the PDF file PATH, to look at.
#include "ledger/Register.h"
#include "model/Module1.h"
#include "platform/print/PrinterSetup.h"
#include "platform/print/QtPrinting.h"
#include "printing/tpPrinterCommon.h"
#include "reports/BuildReport.h"
#include "reports/ReportPrinting.h"
#include "support/BenchLedger.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using reports::ReportKind;

const ledger::DateRange kWholeRange{platform::Date::FromFields(2000, 1, 1),
                                    platform::Date::FromFields(2019, 12, 31, 23, 59, 59)};

const std::vector<cRecordPtr>& Ledger()
{
    static const std::vector<cRecordPtr> records = [] {
        Module1::CreateCategories(QStringLiteral("1,Salary\r0,Groceries\r0,Home\r0,Utilities\r0,Dining\r0,Auto\r"));
        return benchledger::MakeLedger();
    }();
    return records;
}

void BM_StableSortByCategoryAndDate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<cRecordPtr> records = Ledger();
        state.ResumeTiming();
        std::stable_sort(records.begin(), records.end(),
                         [](const cRecordPtr& a, const cRecordPtr& b) { return ledger::CompareCatDate(*a, *b) < 0; });
        benchmark::DoNotOptimize(records.data());
    }
}

void BuildRows(benchmark::State& state, ReportKind kind, int minRows)
{
    for (auto _ : state) {
        const reports::Report report = reports::BuildReport(kind, Ledger(), kWholeRange);
        if (report.RowCount() < minRows)
            std::abort();
        benchmark::DoNotOptimize(report.Rows().data());
    }
}

void BM_DetailRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryDetail, benchledger::kRecords); }
void BM_ExpenseRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryExpense, 8); }
void BM_ExpenseByMonthRows(benchmark::State& state) { BuildRows(state, ReportKind::CategoryExpenseByMonth, 240); }

// Prints the detail report of the first `records` records of the ledger to a PDF file.
void BM_PrintDetailPdf(benchmark::State& state)
{
    const std::vector<cRecordPtr> part(Ledger().begin(), Ledger().begin() + state.range(0));
    const reports::Report report = reports::BuildReport(ReportKind::CategoryDetail, part, kWholeRange);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("detail.pdf"));
    platform::print::ScopedScriptedPrintDialogs dialogs;
    for (auto _ : state) {
        dialogs->answers.push_back(
            [path](platform::print::PrinterSetup& s) { return platform::print::OpenPdf(path, s); });
        reports::Print2(report);
    }
    if (QFile(path).size() == 0)
        std::abort();
    state.counters["rows"] = report.RowCount();
}

BENCHMARK(BM_StableSortByCategoryAndDate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseByMonthRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintDetailPdf)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The baseline: the same rows on the same PDF printer and page (US Letter landscape,
// 5 mm margins, 11-point Arial body under a 12-point heading repeated on every page,
// negative cells in red, the report's right-aligned columns measured and aligned),
// each text drawn once with QPainter, one line per row. Rows are as high and as many to a page as the table
// printer makes them (a line and 2 points, neighbours sharing one point), so both
// files have the same pages.
void PlainQtPdf(const reports::Report& report, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter(&printer);
    const double k = printer.logicalDpiY() / 72.0; // device pixels a point
    const double left = 14, top = 14, width = 764, height = 584;
    const double percent[] = {16, 7, 21, 21, 21, 14};
    double lefts[reports::kMaxColumns], rights[reports::kMaxColumns];
    double x = left;
    for (int c = 0; c < reports::kMaxColumns; ++c) {
        lefts[c] = (x + 4) * k;
        x += width * percent[c] / 100;
        rights[c] = (x - 8) * k;
    }
    QFont heading(QStringLiteral("Arial")), text(QStringLiteral("Arial"));
    heading.setPointSizeF(12);
    text.setPointSizeF(11);
    const QFontMetricsF hm(heading, &printer), tm(text, &printer);
    const int headingHeight = int(hm.lineSpacing() / k + 2), rowHeight = int(tm.lineSpacing() / k + 2);
    const reports::ReportLayout& layout = report.Layout();
    std::vector<bool> right;
    for (QChar code : layout.bodyAlignment)
        right.push_back(code == QLatin1Char('r'));
    auto startPage = [&] {
        painter.setFont(heading);
        painter.setPen(Qt::black);
        for (int c = 0; c < layout.ColumnCount(); ++c)
            painter.drawText(QPointF(lefts[c], top * k + hm.ascent()), layout.printHeadings[c]);
        painter.setFont(text);
        return headingHeight - 1;
    };
    int y = startPage();
    for (const reports::ReportRow& row : report.Rows()) {
        if (y + rowHeight > height) {
            printer.newPage();
            y = startPage();
        }
        for (int c = 0; c < layout.ColumnCount(); ++c) {
            const QString& cell = row.cells[std::size_t(c)];
            if (cell.isEmpty())
                continue;
            painter.setPen(row.Negative(c) ? Qt::red : Qt::black);
            const double at = right[std::size_t(c)] ? rights[c] - tm.horizontalAdvance(cell) : lefts[c];
            painter.drawText(QPointF(at, (top + y) * k + tm.ascent()), cell);
        }
        y += rowHeight - 1;
    }
}

// A ledger of records records, held as the program holds its ledger, and its detail
// report over the whole range; made once per process.
struct Detail {
    std::vector<cRecordPtr> ledger;
    reports::Report report{ReportKind::CategoryDetail};
};

const reports::Report& DetailReport(int records)
{
    static const Detail detail = [records] {
        Module1::CreateCategories(QStringLiteral("1,Salary\r0,Groceries\r0,Home\r0,Utilities\r0,Dining\r0,Auto\r"));
        Detail d;
        d.ledger = benchledger::MakeLedger(records);
        d.report = reports::BuildReport(ReportKind::CategoryDetail, d.ledger, kWholeRange);
        return d;
    }();
    return detail.report;
}

// Prints the detail report of records records to the PDF file path with the program's own print road.
void PrintDetail(int records, const QString& path)
{
    platform::print::ScopedScriptedPrintDialogs dialogs;
    dialogs->answers.push_back([path](platform::print::PrinterSetup& s) { return platform::print::OpenPdf(path, s); });
    reports::Print2(DetailReport(records));
}

// One print in this process: "cpuSeconds heldKB peakKB", held being the resident size
// with the ledger and the report built, before printing.
int PrintChild(const QString& which, int records)
{
    const reports::Report& report = DetailReport(records);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("detail.pdf"));
    const double heldKB = bench::StatusKB("VmRSS:");
    const double cpu = bench::CpuSeconds();
    if (which == "engine")
        PrintDetail(records, path);
    else
        PlainQtPdf(report, path);
    const double seconds = bench::CpuSeconds() - cpu;
    if (QFile(path).size() == 0)
        return 1;
    std::printf("%.3f %.0f %.0f\n", seconds, heldKB, bench::StatusKB("VmHWM:"));
    return 0;
}

struct PrintRun {
    double seconds = 0, heldKB = 0, peakKB = 0;
};

bool RunChild(const QString& self, const QString& which, int records, PrintRun& out)
{
    QProcess child;
    child.start(self, {"--print-child", which, QString::number(records)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
    if (f.size() != 3)
        return false;
    out = {f[0].toDouble(), f[1].toDouble(), f[2].toDouble()};
    return true;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Engine and baseline alternate, repeats times each; medians of time and peak.
int PrintPeak(const QString& self, int repeats, const std::vector<int>& sizes)
{
    for (int records : sizes) {
        std::vector<double> es, qs, ep, qp, held;
        for (int i = 0; i < repeats; ++i) {
            PrintRun e, q;
            if (!RunChild(self, "qt", records, q) || !RunChild(self, "engine", records, e))
                return 1;
            es.push_back(e.seconds);
            qs.push_back(q.seconds);
            ep.push_back(e.peakKB);
            qp.push_back(q.peakKB);
            held.push_back(e.heldKB);
        }
        const double eP = Median(ep) / 1024, qP = Median(qp) / 1024, eT = Median(es), qT = Median(qs);
        std::printf("Detail report of %d records to PDF (%d runs each, medians; %.0f MB held before printing):\n"
                    "  peak %.0f MB vs plain Qt PDF %.0f MB, ratio %.2fx (target 1.5x) %s\n"
                    "  processor time %.2f s vs plain Qt PDF %.2f s, ratio %.2fx (target 1.3x) %s\n",
                    records, repeats, Median(held) / 1024, eP, qP, eP / qP, eP / qP <= 1.5 ? "ok" : "OVER", eT, qT,
                    eT / qT, eT / qT <= 1.3 ? "ok" : "OVER");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--print-child") == 0)
        return PrintChild(QString::fromLatin1(argv[2]), std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--pdf") == 0) {
        PrintDetail(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--qt-pdf") == 0) {
        PlainQtPdf(DetailReport(std::atoi(argv[2])), QString::fromLocal8Bit(argv[3]));
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--print-peak") == 0) {
        const int repeats = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3;
        std::vector<int> sizes;
        for (int i = 3; i < argc; ++i)
            sizes.push_back(std::atoi(argv[i]));
        if (sizes.empty())
            sizes = {100000, 1000000};
        return PrintPeak(QCoreApplication::applicationFilePath(), repeats, sizes);
    }
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records over their whole range\n", benchledger::kRecords);
        const std::string sort = "BM_StableSortByCategoryAndDate/real_time";
        benchledger::PrintRatio(r, "Detail rows vs sort", "BM_DetailRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "Expense rows vs sort", "BM_ExpenseRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "By-month rows vs sort", "BM_ExpenseByMonthRows/real_time", sort, 3.0);
        benchledger::PrintRatio(r, "Detail PDF 100,000 vs 10,000",
                                "BM_PrintDetailPdf/100000/iterations:1/repeats:3/real_time_median",
                                "BM_PrintDetailPdf/10000/iterations:1/repeats:3/real_time_median", 12.0);
    });
}
