// The real program as a user starts it, in a fresh process per run (bench_launch_probe,
// offscreen, a home folder of its own with the agreement accepted): launch until the
// register is painted with a generated ledger file given on the command line, and until
// a generated QIF file, and a CSV file, of the same records have been imported into the
// empty window and are shown. Each is compared with the baseline measured in the same
// rounds: the empty window plus a bare SELECT of the same rows. CPU time and peak resident
// memory are the process's own since it began; wall time runs from starting the process.
//
// Targets: opening within 2x the baseline in CPU time. For the import work, the ratios
// QIF import / open (time and memory added beyond the baseline; target 1.3x) and CSV
// import / QIF import (time; target 1.5x).
//
//   bench_launch [--records N]... [--rounds R] [--no-csv-above N] [--open-only] [--before PROBE]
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
    double cpu = 0; // seconds of CPU, user and system, up to then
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
    std::string key; // names its results
    const char* name; // the probe's mode
    std::string label;
    QString file;
    QString probe;
    std::size_t order = 0; // in the report
};

// What one size measured: each mode's runs by key.
struct Results {
    std::map<std::string, std::vector<Run>> runs;
    std::vector<double> Field(const std::string& key, double Run::*field) const
    {
        std::vector<double> v;
        for (const Run& r : runs.at(key))
            v.push_back(r.*field);
        return v;
    }
    // The fastest run stands for a mode's time: the machine is shared, and a run slowed by
    // other work says nothing about the code. Peak memory hardly varies; its median is kept.
    double Fastest(const std::string& key, double Run::*field) const
    {
        const std::vector<double> v = Field(key, field);
        return *std::min_element(v.begin(), v.end());
    }
    double Peak(const std::string& key) const { return Median(Field(key, &Run::peakMB)); }
    // The median, over the rounds, of a's time against b's in the same round.
    double Paired(const std::string& a, const std::string& b, double Run::*field) const
    {
        std::vector<double> ratios;
        const std::vector<Run>&x = runs.at(a), &y = runs.at(b);
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
            ratios.push_back(x[i].*field / y[i].*field);
        return Median(ratios);
    }
    bool Has(const std::string& key) const { return runs.count(key) != 0; }
};

const char* Verdict(double ratio, double target) { return ratio <= target ? "ok" : "OVER"; }

bool MeasureSize(const Home& home, const QString& probe, const QString& before, int records, int rounds, bool withQif,
                 bool withCsv)
{
    QTemporaryDir dir;
    const QString ledger = dir.filePath("ledger.cvlsf");
    {
        const std::vector<cRecordPtr> saved = benchledger::MakeSavedLedger(records);
        if (!storage::SaveLedger(ledger, saved).ok()
            || !WriteFile(dir.filePath("export.qif"), benchledger::QifText(saved))
            || !WriteFile(dir.filePath("export.csv"), benchledger::CsvText(saved)))
            return false;
    } // the records go before any run, so this process stays small while the probes run
    std::vector<Mode> modes{{"empty", "empty", "empty window + bare SELECT", ledger, probe},
                            {"open", "open", "open ledger file", ledger, probe}};
    if (withQif)
        modes.push_back({"qif", "qif", "QIF import", dir.filePath("export.qif"), probe});
    if (withCsv)
        modes.push_back({"csv", "csv", "CSV import", dir.filePath("export.csv"), probe});
    if (!before.isEmpty()) {
        const std::size_t ours = modes.size();
        for (std::size_t i = 1; i < ours; ++i)
            modes.push_back(
                {modes[i].key + " before", modes[i].name, modes[i].label + " (before)", modes[i].file, before});
    }

    for (std::size_t i = 0; i < modes.size(); ++i)
        modes[i].order = i;

    // One run of the baseline first: libraries, fonts and the files come into the page cache.
    if (!Probe(home, probe, "empty", ledger, records))
        return false;
    Results res;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts one mode later, so no mode always runs right after the same one.
        if (round > 0)
            std::rotate(modes.begin(), modes.begin() + 1, modes.end());
        for (const Mode& m : modes) {
            const std::optional<Run> run = Probe(home, m.probe, m.name, m.file, records);
            if (!run) {
                std::fprintf(stderr, "%s run failed\n", m.key.c_str());
                return false;
            }
            res.runs[m.key].push_back(*run);
        }
    }

    std::sort(modes.begin(), modes.end(), [](const Mode& a, const Mode& b) { return a.order < b.order; });
    std::printf("\n%d records, fastest of %d rounds; ratios against the baseline (the median of the same-round "
                "ratios in brackets)\n",
                records, rounds);
    for (const Mode& m : modes) {
        const std::string& k = m.key;
        std::printf("  %-37s CPU %6.2f s  wall %6.2f s  peak %7.1f MB", m.label.c_str(), res.Fastest(k, &Run::cpu),
                    res.Fastest(k, &Run::wall), res.Peak(k));
        if (k != "empty") {
            const double cpu = res.Fastest(k, &Run::cpu) / res.Fastest("empty", &Run::cpu);
            std::printf("   ratio CPU %.2fx (%.2fx)  wall %.2fx (%.2fx)  peak %.2fx", cpu,
                        res.Paired(k, "empty", &Run::cpu),
                        res.Fastest(k, &Run::wall) / res.Fastest("empty", &Run::wall),
                        res.Paired(k, "empty", &Run::wall), res.Peak(k) / res.Peak("empty"));
            if (k.rfind("open", 0) == 0)
                std::printf(" (target CPU 2x) %s", Verdict(cpu, 2.0));
        }
        std::printf("\n");
    }
    for (const std::string suffix : {"", " before"}) {
        const std::string open = "open" + suffix, qif = "qif" + suffix, csv = "csv" + suffix;
        if (!res.Has(open) || !res.Has(qif))
            continue;
        const double time = res.Fastest(qif, &Run::cpu) / res.Fastest(open, &Run::cpu);
        const double base = res.Peak("empty");
        const double added = (res.Peak(qif) - base) / (res.Peak(open) - base);
        std::printf("  QIF import vs open%s: CPU %.2fx (%.2fx) (target 1.3x) %s; memory added beyond the baseline "
                    "%.2fx (target 1.3x) %s\n",
                    suffix.c_str(), time, res.Paired(qif, open, &Run::cpu), Verdict(time, 1.3), added,
                    Verdict(added, 1.3));
        if (res.Has(csv)) {
            const double csvTime = res.Fastest(csv, &Run::cpu) / res.Fastest(qif, &Run::cpu);
            std::printf("  CSV import vs QIF import%s: CPU %.2fx (%.2fx) (target 1.5x) %s\n", suffix.c_str(), csvTime,
                        res.Paired(csv, qif, &Run::cpu), Verdict(csvTime, 1.5));
        }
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
    bool imports = true;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (args[i] == "--open-only") {
            imports = false;
            continue;
        }
        if (args[i] == "--records")
            sizes.push_back(value.toInt());
        else if (args[i] == "--rounds")
            rounds = std::max(1, value.toInt());
        else if (args[i] == "--no-csv-above")
            csvUpTo = value.toInt();
        else if (args[i] == "--before")
            before = value;
        else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(args[i]));
            return 2;
        }
        ++i;
    }
    if (sizes.empty())
        sizes = {benchledger::kRecords, 1000000};
    const QString probe = QCoreApplication::applicationDirPath() + "/bench_launch_probe";
    Home home;
    for (int records : sizes)
        if (!MeasureSize(home, probe, before, records, rounds, imports, imports && records <= csvUpTo))
            return 1;
    return 0;
}
