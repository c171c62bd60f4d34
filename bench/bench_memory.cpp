// The whole program's peak memory with a large ledger open: for each size, a fresh
// process shows an empty main window, notes its resident size, opens a ledger file of
// that many records (as a save leaves it), paints the register at its top and its
// bottom, types into a new record's memo cell (completion makes its index) and records
// it, and reports its peak resident size. Bytes per record are counted beyond the
// empty window. Target: at most 250 MB peak with 1,000,000 records.
//
//   bench_memory                  both sizes, each measured in a child process
//   bench_memory --records N      one size
//   bench_memory --make PATH N    writes a ledger file of N records
//   bench_memory --measure PATH   measures one file in this process
#include "ledger/Ledger.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int Make(const QString& path, int records)
{
    return storage::SaveLedger(path, benchledger::MakeSavedLedger(records)).ok() ? 0 : 1;
}

int Measure(const QString& path)
{
    platform::ScopedScriptedDialogs script; // nothing modal may block
    Window1 w;
    w.resize(1000, 700);
    w.show();
    QApplication::processEvents();
    const double emptyKB = bench::StatusKB("VmRSS:");
    w.mOpen(path);
    QApplication::processEvents();
    platform::Listbox* list = w.Listbox1();
    list->verticalScrollBar()->setValue(0);
    list->viewport()->repaint();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    list->viewport()->repaint();
    QApplication::processEvents();
    w.NewRecordPushed(false);
    w.lbNewRecord()->EditCell(0, 4);
    w.lbNewRecord()->ActiveTextControl()->setText(QStringLiteral("m"));
    w.RecordPushed();
    QApplication::processEvents();
    if (!script->shown.empty()) {
        std::fprintf(stderr, "unexpected message: %s\n", script->Messages().join(" | ").toUtf8().constData());
        return 1;
    }
    // Machine-readable for the parent: records, empty window kB, held kB, peak kB.
    std::printf("%zu %.0f %.0f %.0f\n", w.myRecords.size(), emptyKB, bench::StatusKB("VmRSS:"),
                bench::StatusKB("VmHWM:"));
    return 0;
}

// Makes a file of records records and measures it in a child process.
bool RunSize(const QString& self, int records)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ledger.cvlsf");
    if (QProcess::execute(self, {"--make", path, QString::number(records)}) != 0)
        return false;
    QProcess child;
    child.start(self, {"--measure", path});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
    if (f.size() != 4)
        return false;
    const double n = f[0].toDouble(), emptyKB = f[1].toDouble(), heldKB = f[2].toDouble(), peakKB = f[3].toDouble();
    const double target = records >= 1000000 ? 250.0 : 0;
    std::printf("%d records: empty window %.1f MB, held %.1f MB, peak %.1f MB; %.0f bytes per record beyond the "
                "empty window (peak), %.0f held",
                records, emptyKB / 1024, heldKB / 1024, peakKB / 1024, (peakKB - emptyKB) * 1024 / n,
                (heldKB - emptyKB) * 1024 / n);
    if (target > 0)
        std::printf(" (target peak %.0f MB) %s", target, peakKB / 1024 <= target ? "ok" : "OVER");
    std::printf("\n");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "--make" && argc == 4) {
        QCoreApplication app(argc, argv);
        return Make(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    }
    QApplication app(argc, argv);
    if (mode == "--measure" && argc == 3)
        return Measure(QString::fromLocal8Bit(argv[2]));
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<int> sizes{benchledger::kRecords, 1000000};
    if (mode == "--records" && argc == 3)
        sizes = {std::atoi(argv[2])};
    for (int records : sizes)
        if (!RunSize(self, records))
            return 1;
    return 0;
}
