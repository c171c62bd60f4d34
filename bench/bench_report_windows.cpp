// The three report commands of the main window over a 100,000-record ledger, from the
// date-range dialog (answered at once) through the report window's grid (closed at once)
// to the register shown again, against one FillList of the same ledger in the same run.
// What the windows add to the rows' own cost (bench_reports): the register lent to the
// report, the grid's rows, and the one refill that gives the register back.
#include "dialogs/frmDateSelector.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"
#include "register/Window1.h"
#include "reports/ReportWindow.h"
#include "support/BenchLedger.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using benchledger::kRecords;

// The whole ledger's range in the date-range dialog, and the report window closed at once
// once its grid has been checked.
platform::ScopedModalHook AnswerAtOnce(int minGridRows)
{
    return platform::ScopedModalHook([minGridRows](QDialog& d) {
        if (auto* range = qobject_cast<frmDateSelector*>(&d)) {
            range->SetStartPicked(platform::Date::FromFields(2000, 1, 1));
            range->SetEndPicked(platform::Date::FromFields(2019, 12, 31));
            range->PushButton2()->click();
        } else if (auto* report = qobject_cast<reports::ReportWindow*>(&d)) {
            if (report->Listbox1()->RowCount() < minGridRows)
                std::abort();
            report->PushButton1()->click();
        }
        return d.result();
    });
}

struct Window {
    platform::ScopedScriptedDialogs script;
    Window1 w;
    Window()
    {
        Module1::CreateCategories(QStringLiteral("1,Salary\r0,Groceries\r0,Home\r0,Utilities\r0,Dining\r0,Auto\r"));
        w.Ledger().ReplaceAll(benchledger::MakeLedger());
        w.FillList(true);
    }
    ~Window()
    {
        if (!script->shown.empty()) {
            std::fprintf(stderr, "unexpected message: %s\n", script->Messages().join(" | ").toUtf8().constData());
            std::abort();
        }
    }
};

void BM_FillList(benchmark::State& state)
{
    Window win;
    for (auto _ : state)
        win.w.FillList(true);
}

void RunReport(benchmark::State& state, bool (Window1::*command)(), int minGridRows)
{
    Window win;
    const auto hook = AnswerAtOnce(minGridRows);
    for (auto _ : state) {
        (win.w.*command)();
        // The closed windows go at the next turn of the event loop; that is part of the cost.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (win.w.Listbox1()->RowCount() != kRecords)
        std::abort();
}

void BM_DetailReport(benchmark::State& state) { RunReport(state, &Window1::_mnuCategoryDetailReport_Action, kRecords); }
void BM_ExpenseReport(benchmark::State& state) { RunReport(state, &Window1::_mnuCategoryExpenseReport_Action, 8); }
void BM_ExpenseByMonthReport(benchmark::State& state)
{
    RunReport(state, &Window1::_mnuCategoryExpenseByMonth_Action, 240);
}

BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DetailReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseReport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExpenseByMonthReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintRatio(const bench::RatioReporter& r, const char* label, const char* ours)
{
    if (const auto ratio = r.Ratio(std::string(ours) + "/real_time", "BM_FillList/real_time"))
        std::printf("%-34s %6.2fx one FillList\n", label, *ratio);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        std::printf("\n%d records, whole range\n", kRecords);
        PrintRatio(r, "Category detail report, road", "BM_DetailReport");
        PrintRatio(r, "Category expense report, road", "BM_ExpenseReport");
        PrintRatio(r, "Expense by month report, road", "BM_ExpenseByMonthReport");
    });
}
