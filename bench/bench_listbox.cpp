// Filling a hidden Listbox the way the register is filled (a row, seven more cells and
// eight alignments per record), against storing the same texts in a plain vector.
#include "platform/widgets/Listbox.h"
#include "support/BenchMain.h"

#include <QApplication>
#include <array>
#include <cstdio>
#include <malloc.h>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Row = std::array<QString, 8>;
constexpr int kRows = 100000;

// Fresh strings per cell, as the register builds them from its records.
const std::vector<Row>& Source()
{
    static const std::vector<Row> rows = [] {
        std::vector<Row> out(kRows);
        for (int i = 0; i < kRows; ++i) {
            Row& r = out[std::size_t(i)];
            r[0] = QStringLiteral("%1/%2/20%3").arg(i % 12 + 1).arg(i % 28 + 1).arg(10 + i % 15);
            r[1] = i % 3 ? QString() : QString::number(1000 + i);
            r[2] = QStringLiteral("Payee number %1").arg(i % 500);
            r[3] = QStringLiteral("Category %1").arg(i % 40);
            r[4] = i % 4 ? QString() : QStringLiteral("memo text %1").arg(i);
            r[5] = i % 2 ? QStringLiteral("%1.%2").arg(i % 900).arg(i % 90 + 10) : QString();
            r[6] = i % 2 ? QString() : QStringLiteral("%1.00").arg(i % 3000);
            r[7] = QStringLiteral("%1.%2").arg(i * 3).arg(i % 90 + 10);
        }
        return out;
    }();
    return rows;
}

void BM_FillVector(benchmark::State& state)
{
    const auto& src = Source();
    std::vector<Row> rows; // kept across runs, as the list keeps its arrays
    for (auto _ : state) {
        rows.clear();
        for (const Row& r : src) {
            rows.emplace_back();
            Row& to = rows.back();
            for (std::size_t c = 0; c < 8; ++c)
                to[c] = r[c];
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void FillList(platform::Listbox& list, const std::vector<Row>& src)
{
    using Align = platform::Listbox::Align;
    list.hide();
    list.DeleteAllRows();
    for (const Row& r : src) {
        list.AddRow(r[0]);
        const int row = list.LastIndex();
        list.SetCellAlignment(row, 0, Align::Right);
        for (int c = 1; c < 8; ++c) {
            list.SetCell(row, c, r[std::size_t(c)]);
            list.SetCellAlignment(row, c, c >= 2 && c <= 4 ? Align::Left : Align::Right);
        }
    }
}

platform::Listbox& RegisterList()
{
    static platform::Listbox* list = [] {
        auto* l = new platform::Listbox;
        l->SetColumnCount(8);
        l->SetColumnWidths(QStringLiteral("8%,8%,15%,15%,24%,10%,10%,10%"));
        l->SetHasHeading(true);
        l->resize(1136, 581);
        return l;
    }();
    return *list;
}

void BM_FillHiddenListbox(benchmark::State& state)
{
    const auto& src = Source();
    platform::Listbox& list = RegisterList();
    for (auto _ : state)
        FillList(list, src);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The whole refill as the window sees it: hidden fill, then shown and painted once.
void BM_FillListboxAndShow(benchmark::State& state)
{
    const auto& src = Source();
    platform::Listbox& list = RegisterList();
    for (auto _ : state) {
        FillList(list, src);
        list.show();
        list.repaint();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_FillVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillHiddenListbox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillListboxAndShow)->Unit(benchmark::kMillisecond);

// Heap the list holds per row beyond the strings themselves (shared with the source).
void PrintBytesPerRow()
{
    const auto& src = Source();
    const auto used = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd; // small blocks and mmapped ones
    };
    const std::size_t before = used();
    {
        platform::Listbox list;
        list.SetColumnCount(8);
        FillList(list, src);
        list.FlushRows();
        const std::size_t after = used();
        std::printf("Listbox heap per row (strings shared): %.0f bytes\n", double(after - before) / kRows);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PrintBytesPerRow();
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& r) {
        for (const char* name : {"BM_FillHiddenListbox", "BM_FillListboxAndShow"})
            if (const std::optional<double> ratio = r.Ratio(name, "BM_FillVector"))
                std::printf("%s: %.2fx the vector baseline\n", name, *ratio);
    });
}
