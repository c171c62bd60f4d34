// The program's start-up measured from inside: runs what the corvale executable runs
// (RunProgram, the same start-up code), and once the register has been painted with the
// rows it should hold, prints the CPU time and peak resident size of the process so far
// and the monotonic clock, then ends at once: freeing the ledger is no part of showing it.
// bench_launch starts it in a fresh process per run.
//
//   bench_launch_probe open FILE ROWS    FILE given on the command line, as the system hands
//                                        a document over: launch to the register shown
//   bench_launch_probe empty FILE ROWS   the empty window, and a bare read of FILE's rows
//                                        (the baseline)
//   bench_launch_probe qif FILE ROWS     the empty window, then "Import QIF" of FILE
//   bench_launch_probe csv FILE ROWS     the empty window, then the CSV wizard on FILE
//                                        (header row ticked, the preset mapping)
//
// Prints "cpu_seconds peak_kb shown_monotonic_ns"; any message box is a failure.
#include "app/App.h"
#include "app/Program.h"
#include "import/frmCSVImport.h"
#include "import/frmQIFImport.h"
#include "dialogs/DialogSlots.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"
#include "register/Window1.h"
#include "support/BenchLedger.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QStackedWidget>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_launch_probe: %s\n", why.c_str());
    std::fflush(stderr);
    _exit(2);
}

double PeakKB()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb;
        }
        std::getline(status, key);
    }
    return 0;
}

[[noreturn]] void ReportAndEnd()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%.6f %.0f %lld\n", cpu, PeakKB(), (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
}

// Ends the run just after the register's first paint with the rows it should hold.
class ShownWatch : public QObject {
public:
    ShownWatch(platform::Listbox* list, int rows) : list_(list), rows_(rows)
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_ && list_->RowCount() == rows_) {
            painted_ = true;
            QTimer::singleShot(0, [] { ReportAndEnd(); }); // once this paint has been drawn
        }
        return false;
    }

private:
    platform::Listbox* list_;
    int rows_;
    bool painted_ = false;
};

// The import windows ask for their file and report through the dialog service; here a
// script answers them, and a message means the run went wrong.
std::shared_ptr<platform::ScopedScriptedDialogs> ScriptFile(const QString& file)
{
    auto script = std::make_shared<platform::ScopedScriptedDialogs>();
    (*script)->files.push_back(file);
    return script;
}

void CheckNoMessages(const platform::ScriptedDialogs& script)
{
    if (!script.shown.empty() && !script.Messages().isEmpty())
        Fail("message: " + script.Messages().join(QStringLiteral(" | ")).toStdString());
}

// The modal loop of an import window, run as a user would: the window is shown, the
// steps act on it, and it ends with its result.
platform::ModalWindow::Hook Steps(std::function<void(QDialog&)> steps)
{
    return [steps = std::move(steps)](QDialog& d) {
        d.show();
        steps(d);
        const int result = d.result();
        d.hide();
        return result;
    };
}

void ImportQif(Window1& w, const QString& file)
{
    auto script = ScriptFile(file);
    platform::ScopedModalHook modal(Steps([](QDialog& d) {
        auto& f = dynamic_cast<frmQIFImport&>(d);
        f.Timer1_Action();
        f.PushButton1_Action();
    }));
    w._mnuImportQIF_Action();
    CheckNoMessages(**script);
}

void ImportCsv(Window1& w, const QString& file)
{
    auto script = ScriptFile(file);
    platform::ScopedModalHook modal(Steps([](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        f.Event_Open();
        if (f.PagePanel1()->currentIndex() != 1)
            Fail("the CSV wizard did not reach its mapping page");
        f.CheckBox1()->setChecked(true);
        f.PushButton2_Action();
    }));
    w._mnuImportCSV_Action();
    CheckNoMessages(**script);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        Fail("usage: bench_launch_probe open|empty|qif|csv FILE ROWS");
    const std::string mode = argv[1];
    const QString file = QFile::decodeName(argv[2]);
    const int rows = std::atoi(argv[3]);
    if (mode != "open" && mode != "empty" && mode != "qif" && mode != "csv")
        Fail("unknown mode " + mode);

    // The program sees its own name and, when opening, the document: nothing else.
    std::vector<char*> args{argv[0]};
    if (mode == "open")
        args.push_back(argv[2]);
    args.push_back(nullptr);
    int programArgc = int(args.size()) - 1;

    std::unique_ptr<ShownWatch> watch;
    const int code = RunProgram(programArgc, args.data(), [&](App& app) {
        Window1* w = mode == "open" ? dynamic_cast<Window1*>(Module1::useMyParent) : app.firstWindow.data();
        if (!w)
            Fail("no main window");
        if (mode == "empty")
            benchledger::BareSelectAll(QFile::encodeName(file), rows);
        else if (mode == "qif")
            ImportQif(*w, file);
        else if (mode == "csv")
            ImportCsv(*w, file);
        watch = std::make_unique<ShownWatch>(w->Listbox1(), mode == "empty" ? 0 : rows);
    });
    Fail("the program ended (code " + std::to_string(code) + ") before its register was shown");
}
