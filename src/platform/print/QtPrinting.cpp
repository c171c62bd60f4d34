/*
 * Connects PrinterSetup to QPrinter and starts print jobs. ApplySetup and ReadSetup copy the setup
 * into a printer and back. BeginPrintJob opens a QPainter on the printer and wraps both in a
 * PrinterSurface that a page context and its clips share, so the job ends when the last of them is
 * destroyed. The system dialog applies the setup, shows the dialog, reads the user's choices back,
 * then starts the job.
 */
#include "platform/print/QtPrinting.h"

#include "platform/Dialogs.h"
#include "platform/print/PainterGraphics.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <cmath>

namespace platform::print {

namespace {
// Owns the printer and its painter for as long as any context of the job lives.
class PrinterSurface : public PaintSurface {
public:
    PrinterSurface(std::unique_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter)
        : PaintSurface(printer.get(), painter.get())
        , printer_(std::move(printer))
        , painter_(std::move(painter))
    {
        SetPagesStartBlank(true);
    }
    // Ending the painter finishes the job, sending it to the printer or writing the file.
    ~PrinterSurface() override { painter_->end(); }
    void NewPage() override { printer_->newPage(); }
    // Where the printer makes the copies itself, the program prints one.
    int Copies() const override { return printer_->supportsMultipleCopies() ? 1 : printer_->copyCount(); }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};
} // namespace

void ApplySetup(QPrinter& printer, const PrinterSetup& setup)
{
    // The printer name is applied only for native output, not for a printer already writing a
    // file.
    if (!setup.PrinterName.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(setup.PrinterName);
    // A file printed to last time is proposed again (this also makes the job a PDF).
    if (!setup.OutputFileName.isEmpty())
        printer.setOutputFileName(setup.OutputFileName);
    // Full page puts the origin at the sheet's corner, matching PrinterSetup's Left and Top of 0.
    printer.setFullPage(true);
    printer.setPageSize(setup.PageSize);
    printer.setPageOrientation(setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ReadSetup(const QPrinter& printer, PrinterSetup& setup)
{
    const QPageLayout layout = printer.pageLayout();
    setup.PageSize = layout.pageSize();
    setup.Landscape = layout.orientation() == QPageLayout::Landscape;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        setup.PrinterName = printer.printerName();
    // Always copied, so a job sent to a printer clears a file name kept from before.
    setup.OutputFileName = printer.outputFileName();
}

std::unique_ptr<Graphics> BeginPrintJob(std::unique_ptr<QPrinter> printer)
{
    // Set here too because the printer may come from a caller that never ran ApplySetup, and the
    // sheet rect and origin rely on it.
    printer->setFullPage(true);
    auto painter = std::make_unique<QPainter>();
    // On failure the printer and painter are destroyed here and no context exists.
    if (!painter->begin(printer.get()))
        return nullptr;
    const QRectF sheet = printer->pageLayout().fullRectPoints();
    // The page context's size is the sheet in points, rounded.
    const int w = int(std::lround(sheet.width())), h = int(std::lround(sheet.height()));
    auto surface = std::make_shared<PrinterSurface>(std::move(printer), std::move(painter));
    return std::make_unique<PainterGraphics>(std::move(surface), w, h);
}

std::unique_ptr<Graphics> BeginPrintJobOrTell(std::unique_ptr<QPrinter> printer)
{
    auto job = BeginPrintJob(std::move(printer));
    if (!job)
        platform::MsgBox(QStringLiteral("The printer could not be started. Nothing was printed."));
    return job;
}

std::unique_ptr<Graphics> OpenPdf(const QString& path, const PrinterSetup& setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    ApplySetup(*printer, setup);
    return BeginPrintJob(std::move(printer));
}

std::unique_ptr<Graphics> SystemPrintDialogs::ShowPrintDialog(PrinterSetup& setup)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    ApplySetup(*printer, setup);
    QPrintDialog dialog(printer.get(), nullptr);
    // On cancel the setup is left as it was and no job starts.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // Read before starting, so the user's choices are kept even when the job then fails to start.
    ReadSetup(*printer, setup);
    return BeginPrintJobOrTell(std::move(printer));
}

void InstallSystemPrintDialogs() { InstallPrintDialogService(std::make_shared<SystemPrintDialogs>()); }

} // namespace platform::print
