/*
 * Holds the page setup's defaults and size, plus the one process-wide print dialog service. Width
 * and height come from a QPageLayout with no margins, in points, with landscape swapping the
 * sheet's sides. ScriptedPrintDialogs notes each call and hands out queued answers in order.
 * ScopedScriptedPrintDialogs puts the previous service back when it ends.
 */
#include "platform/print/PrinterSetup.h"

#include <QLocale>
#include <QPageLayout>
#include <cmath>

namespace platform::print {

PrinterSetup::PrinterSetup()
    : PageSize(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter)
{
}

static QRectF FullRect(const PrinterSetup& s)
{
    // With zero margins the full rect is the whole sheet; landscape swaps its sides, so portrait
    // A4 at about 595 by 842 points becomes about 842 by 595.
    const QPageLayout layout(s.PageSize, s.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    return layout.fullRectPoints();
}

int PrinterSetup::Width() const { return int(std::lround(FullRect(*this).width())); }
int PrinterSetup::Height() const { return int(std::lround(FullRect(*this).height())); }

namespace {
std::shared_ptr<PrintDialogService>& current()
{
    static std::shared_ptr<PrintDialogService> service;
    return service;
}
} // namespace

PrintDialogService* PrintDialogs() { return current().get(); }
void InstallPrintDialogService(std::shared_ptr<PrintDialogService> service) { current() = std::move(service); }
std::shared_ptr<PrintDialogService> CurrentPrintDialogService() { return current(); }

// Each call is recorded before the queue is checked, so a cancelled dialog still shows in shown; a
// null answer cancels like an empty queue.
std::unique_ptr<Graphics> ScriptedPrintDialogs::ShowPrintDialog(PrinterSetup& setup)
{
    shown.push_back({setup.Landscape, setup.Width(), setup.Height()});
    if (answers.empty())
        return nullptr;
    auto answer = std::move(answers.front());
    answers.pop_front();
    return answer ? answer(setup) : nullptr;
}

ScopedScriptedPrintDialogs::ScopedScriptedPrintDialogs()
    : script_(std::make_shared<ScriptedPrintDialogs>())
    , previous_(CurrentPrintDialogService())
{
    InstallPrintDialogService(script_);
}

// Restores whatever was installed before, even when that was no service at all.
ScopedScriptedPrintDialogs::~ScopedScriptedPrintDialogs() { InstallPrintDialogService(previous_); }

} // namespace platform::print
