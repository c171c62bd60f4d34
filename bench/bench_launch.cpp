// The real program as a user starts it, in a fresh process per run (bench_launch_probe,
// offscreen, a home folder of its own with the agreement accepted): launch until the
// register is painted with a generated ledger file given on the command line, and until
// a generated QIF file, and a CSV file, of the same records have been imported into the
// empty window and are shown. Each is compared with the baseline of the same round: the
// empty window plus a bare SELECT of the same rows. CPU time and peak resident memory are
// the process's own since it began; wall time runs from starting the process.
//
// Targets: opening within 2x the baseline in CPU time. For the import work, the ratios
// QIF import / open (time and memory added beyond the baseline; target 1.3x) and CSV
// import / QIF import (time; target 1.5x).
//
//   bench_launch [--records N]... [--rounds R] [--no-csv-above N] [--before PROBE]
//
// --before names the probe of another build (an earlier commit's bench_launch_probe): its
// runs join every round, each against the same baseline, so a change is measured before
// and after in the same run.
#include "storage/LedgerFile.h"
#include "storage/iniClass.h"
#include "support/BenchLedger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Run {
    double wall = 0; // seconds from starting the process to the register shown
    double cpu = 0;  // seconds of CPU, user and system, up to then
    double peakMB = 0;
};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// A home of its own for every run: fresh preferences with the agreement accepted, and
// nothing of the user's.
class Home {
public:
    Home()
    {
        const QString data = dir_.filePath("data");
        QDir().mkpath(data + "/VTSCorvale");
        iniClass(data + "/VTSCorvale/VTSCorvale.ini").SetPreference("EULA", "DidAccept", "True");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        env_.insert("HOME", dir_.filePath("home"));
        env_.insert("XDG_DATA_HOME", data);
        env_.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        env_.insert("XDG_CACHE_HOME", dir_.filePath("cache"));
        const QString runtime = dir_.filePath("runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_.insert("XDG_RUNTIME_DIR", runtime);
        for (const char* sub : {"home", "config", "cache"})
            QDir().mkpath(dir_.filePath(sub));
    }
    const QProcessEnvironment& Env() const { return env_; }

private:
    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

std::optional<Run> Probe(const Home& home, const QString& probe, const char* mode, const QString& file, int rows)
{
    QProcess child;
    child.setProcessEnvironment(home.Env());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = MonotonicNs();
    child.start(probe, {mode, file, QString::number(rows)});
    if (!child.waitForFinished(30 * 60 * 1000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QStringList f = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
    if (f.size() != 3)
        return std::nullopt;
    return Run{double(f[2].toLongLong() - started) / 1e9, f[0].toDouble(), f[1].toDouble() / 1024.0};
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

struct Mode {
    std::string key;   // names its results
    const char* name;  // the probe's mode
    std::string label;
    QString file;
    QString probe;
    std::size_t order = 0; // in the report
};

// What one size measured: each mode's runs and, round by round, their ratios to that
// round's baseline (and to each other).
struct Results {
    std::map<std::string, std::vector<Run>> runs;
    std::map<std::string, std::vector<double>> ratios;
    void Note(const std::string& key, double ratio) { ratios[key].push_back(ratio); }
    double R(const std::string& key) const { return Median(ratios.at(key)); }
    bool Has(const std::string& key) const { return ratios.count(key) != 0; }
};

const char* Verdict(double ratio, double target) { return ratio <= target ? "ok" : "OVER"; }

bool MeasureSize(const Home& home, const QString& probe, const QString& before, int records, int rounds, bool withCsv)
{
    QTemporaryDir dir;
    const QString ledger = dir.filePath("ledger.cvlsf");
    {
        const std::vector<cRecordPtr> saved = benchledger::MakeSavedLedger(records);
        if (!storage::SaveLedger(ledger, saved).ok() || !WriteFile(dir.filePath("export.qif"), benchledger::QifText(saved))
            || !WriteFile(dir.filePath("export.csv"), benchledger::CsvText(saved)))
            return false;
    } // the records go before any run, so this process stays small while the probes run
    std::vector<Mode> modes{{"empty", "empty", "empty window + bare SELECT", ledger, probe},
                            {"open", "open", "open ledger file", ledger, probe},
                            {"qif", "qif", "QIF import", dir.filePath("export.qif"), probe}};
    if (withCsv)
        modes.push_back({"csv", "csv", "CSV import", dir.filePath("export.csv"), probe});
    if (!before.isEmpty()) {
        const std::size_t ours = modes.size();
        for (std::size_t i = 1; i < ours; ++i)
            modes.push_back({modes[i].key + " before", modes[i].name, modes[i].label + " (before)", modes[i].file, before});
    }

    for (std::size_t i = 0; i < modes.size(); ++i)
        modes[i].order = i;

    // One run of the baseline first: libraries, fonts and the files come into the page cache.
    if (!Probe(home, probe, "empty", ledger, records))
        return false;
    Results res;
    for (int round = 0; round < rounds; ++round) {
        std::map<std::string, Run> now;
        // Each round starts one mode later, so no mode always runs right after the same one.
        if (round > 0)
            std::rotate(modes.begin(), modes.begin() + 1, modes.end());
        for (const Mode& m : modes) {
            const std::optional<Run> run = Probe(home, m.probe, m.name, m.file, records);
            if (!run) {
                std::fprintf(stderr, "%s run failed\n", m.key.c_str());
                return false;
            }
            now[m.key] = *run;
            res.runs[m.key].push_back(*run);
        }
        const Run& base = now["empty"];
        for (const Mode& m : modes) {
            const Run& r = now[m.key];
            res.Note(m.key + ".cpu", r.cpu / base.cpu);
            res.Note(m.key + ".wall", r.wall / base.wall);
            res.Note(m.key + ".peak", r.peakMB / base.peakMB);
        }
        for (const char* suffix : {"", " before"}) {
            const std::string open = std::string("open") + suffix, qif = std::string("qif") + suffix,
                              csv = std::string("csv") + suffix;
            if (!now.count(open))
                continue;
            res.Note("qif/open.cpu" + std::string(suffix), now[qif].cpu / now[open].cpu);
            res.Note("qif/open.added" + std::string(suffix),
                     (now[qif].peakMB - base.peakMB) / (now[open].peakMB - base.peakMB));
            if (now.count(csv))
                res.Note("csv/qif.cpu" + std::string(suffix), now[csv].cpu / now[qif].cpu);
        }
    }

    std::sort(modes.begin(), modes.end(), [](const Mode& a, const Mode& b) { return a.order < b.order; });
    std::printf("\n%d records, medians of %d rounds; ratios against the baseline of the same round\n", records, rounds);
    for (const Mode& m : modes) {
        std::vector<double> wall, cpu, peak;
        for (const Run& r : res.runs[m.key]) {
            wall.push_back(r.wall);
            cpu.push_back(r.cpu);
            peak.push_back(r.peakMB);
        }
        const std::string& k = m.key;
        std::printf("  %-37s wall %6.2f s  CPU %6.2f s  peak %7.1f MB", m.label.c_str(), Median(wall), Median(cpu),
                    Median(peak));
        if (k != "empty")
            std::printf("   ratio CPU %.2fx  wall %.2fx  peak %.2fx", res.R(k + ".cpu"), res.R(k + ".wall"),
                        res.R(k + ".peak"));
        if (k.rfind("open", 0) == 0)
            std::printf(" (target CPU 2x) %s", Verdict(res.R(k + ".cpu"), 2.0));
        std::printf("\n");
    }
    for (const char* suffix : {"", " before"}) {
        const std::string s = suffix;
        if (!res.Has("qif/open.cpu" + s))
            continue;
        std::printf("  QIF import vs open%s: CPU %.2fx (target 1.3x) %s, memory added beyond the baseline %.2fx "
                    "(target 1.3x) %s\n",
                    suffix, res.R("qif/open.cpu" + s), Verdict(res.R("qif/open.cpu" + s), 1.3),
                    res.R("qif/open.added" + s), Verdict(res.R("qif/open.added" + s), 1.3));
        if (res.Has("csv/qif.cpu" + s))
            std::printf("  CSV import vs QIF import%s: CPU %.2fx (target 1.5x) %s\n", suffix, res.R("csv/qif.cpu" + s),
                        Verdict(res.R("csv/qif.cpu" + s), 1.5));
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    int rounds = 3;
    int csvUpTo = 1000000;
    QString before;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--records")
            sizes.push_back(args[i + 1].toInt());
        else if (args[i] == "--rounds")
            rounds = std::max(1, args[i + 1].toInt());
        else if (args[i] == "--no-csv-above")
            csvUpTo = args[i + 1].toInt();
        else if (args[i] == "--before")
            before = args[i + 1];
    }
    if (sizes.empty())
        sizes = {benchledger::kRecords, 1000000};
    const QString probe = QCoreApplication::applicationDirPath() + "/bench_launch_probe";
    Home home;
    for (int records : sizes)
        if (!MeasureSize(home, probe, before, records, rounds, records <= csvUpTo))
            return 1;
    return 0;
}
