// Big CSV files, each against a baseline of the same run:
// - reading a bank file of 2,000,000 lines with CR LF line ends into the rows the wizard
//   commits (read, lines, fields, every line fitting line 0, the entry row's checks)
//   against the same lines with LF:
//   within 2x;
// - the peak memory of that import against the file's size: within 4x;
// - a 10 MB line without a line end through the wizard, from the file to its refusal
//   message: within 2 s (reading the file alone is the baseline).
//
//   bench_import_csv                 2,000,000 lines
//   bench_import_csv --lines N       N lines (a quicker run)
#include "dialogs/DialogSlots.h"
#include "import/CsvImport.h"
#include "import/ImportText.h"
#include "import/RowCheck.h"
#include "import/frmCSVImport.h"
#include "platform/Dialogs.h"
#include "register/Window1.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

int gLines = 2'000'000;

// A bank export: date, check number, description (quoted with a comma now and then),
// category, memo, payment, deposit.
QByteArray BankFile(int lines, const char* lineEnd)
{
    QByteArray text = QByteArray("Date,Num,Description,Category,Memo,Payment,Deposit") + lineEnd;
    text.reserve(qsizetype(lines) * 76);
    static const char* const payees[] = {"Grocery Mart", "\"O'Brien Hardware, Inc.\"", "Electric Company",
                                         "Payroll",      "Corner Caf\xc3\xa9",         "Gas Station"};
    for (int i = 0; i < lines; ++i) {
        text += QByteArray::number(1 + i % 12) + '/' + QByteArray::number(1 + i % 28) + '/'
            + QByteArray::number(2000 + i % 24) + ',';
        if (i % 4 == 0)
            text += QByteArray::number(1000 + i % 9000);
        text += ',';
        text += payees[i % 6];
        text += ",Category " + QByteArray::number(i % 6) + ",memo " + QByteArray::number(i) + ',';
        const QByteArray amount = QByteArray::number(i % 5000) + '.' + QByteArray::number(10 + i % 90);
        text += i % 6 == 3 ? ',' + amount : amount + ',';
        text += lineEnd;
    }
    return text;
}

struct Data {
    QTemporaryDir dir;
    QString lf = dir.filePath("lf.csv");
    QString crlf = dir.filePath("crlf.csv");
    QString longLine = dir.filePath("long.csv");
    qsizetype crlfBytes = 0;
    Data()
    {
        Write(lf, BankFile(gLines, "\n"));
        const QByteArray text = BankFile(gLines, "\r\n");
        crlfBytes = text.size();
        Write(crlf, text);
        Write(longLine, QByteArray(10 * 1024 * 1024, 'x'));
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

Data& TheData()
{
    static Data data;
    return data;
}

// From the file to every row checked as "Import" checks it; the rows it would commit.
std::size_t ReadCsv(const QString& path)
{
    std::optional<QByteArray> bytes = importer::ReadImportedBytes(path);
    if (!bytes)
        std::abort();
    const csv::CsvText lines(importer::ImportedBytes(std::move(*bytes)));
    const csv::Mapping mapping{0, 1, 2, 3, 4, 5, 6};
    if (csv::FirstMisfit(lines, mapping, true))
        std::abort();
    const importer::RowSource rows = csv::ImportRows(lines, mapping, true);
    if (importer::FirstRefusedRow(rows, platform::Date::Now()))
        std::abort();
    return rows.count;
}

void BM_CsvImport(benchmark::State& state, bool crlf)
{
    const QString path = crlf ? TheData().crlf : TheData().lf;
    for (auto _ : state) {
        if (ReadCsv(path) != std::size_t(gLines))
            std::abort();
    }
}

// The wizard shown, the file chosen, laid out on page 1, the date and the payment mapped to
// the line's one field, "Import" pressed: the date is refused with a message.
void BM_LongLineRefused(benchmark::State& state)
{
    platform::ScopedScriptedDialogs script;
    Window1 w;
    Module1::useMyParent = &w;
    for (auto _ : state) {
        frmCSVImport f;
        script->files.push_back(TheData().longLine);
        f.Event_Open();
        f.show();
        QApplication::processEvents();
        for (int k = csv::Check; k <= csv::Deposit; ++k)
            f.Popup(csv::Target(k))->setCurrentIndex(k == csv::Payment ? 0 : 1);
        QApplication::processEvents();
        f.PushButton2_Action();
        QApplication::processEvents();
        if (script->Messages().size() != 1 || script->Messages()[0].size() > 200)
            std::abort();
        script->shown.clear();
    }
}

void BM_ReadLongLine(benchmark::State& state)
{
    for (auto _ : state) {
        std::optional<QByteArray> bytes = importer::ReadImportedBytes(TheData().longLine);
        const importer::ImportedBytes file(std::move(*bytes));
        benchmark::DoNotOptimize(file.Bytes().size());
    }
}

BENCHMARK(BM_LongLineRefused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ReadLongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_CsvImport, lf, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(BM_CsvImport, crlf, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A line of /proc/self/status in kB ("VmRSS:", "VmHWM:").
long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    }
    return -1;
}

void PrintMemoryNote()
{
    Data& d = TheData();
    std::ofstream("/proc/self/clear_refs") << "5"; // restart the peak from here
    const long before = StatusKb("VmRSS:");
    const std::size_t rows = ReadCsv(d.crlf);
    const long peak = StatusKb("VmHWM:");
    const double fileKb = double(d.crlfBytes) / 1024.0;
    std::printf("Memory: %zu lines, file %.0f kB; import peak above the start %ld kB = %.2fx the file (target 4x) %s\n",
                rows, fileKb, peak - before, double(peak - before) / fileKb,
                double(peak - before) <= 4 * fileKb ? "ok" : "OVER");
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--lines") == 0) {
            gLines = std::atoi(argv[i + 1]);
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    PrintMemoryNote(); // first, while the process has not yet grown its heap
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        if (const std::optional<double> ratio = r.Ratio("BM_LongLineRefused", "BM_ReadLongLine"))
            std::printf("\n10 MB line without a line end through the wizard to its refusal: %.0f ms (target 2,000 ms) "
                        "%s; reading the file alone %.0f ms, ratio %.1fx\n",
                        *r.Time("BM_LongLineRefused"), *r.Time("BM_LongLineRefused") <= 2000 ? "ok" : "OVER",
                        *r.Time("BM_ReadLongLine"), *ratio);
        if (const std::optional<double> ratio = r.Ratio("BM_CsvImport/crlf", "BM_CsvImport/lf"))
            std::printf("%d lines: CR LF %.0f ms vs LF %.0f ms, ratio %.2fx (target 2x) %s\n", gLines,
                        *r.Time("BM_CsvImport/crlf"), *r.Time("BM_CsvImport/lf"), *ratio,
                        *ratio <= 2.0 ? "ok" : "OVER");
    });
}
