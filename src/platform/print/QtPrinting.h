// Print jobs on QPrinter: paper through the system's print dialog, or a PDF file.
// Kept apart from the drawing contexts because it needs the print support module.
#pragma once

#include "platform/print/PrinterSetup.h"

#include <memory>

class QPrinter;

namespace platform::print {

// Copies the page setup into a printer and back.
void ApplySetup(QPrinter& printer, const PrinterSetup& setup);
void ReadSetup(const QPrinter& printer, PrinterSetup& setup);

// Starts a job on the printer and returns its page context (whole sheet, 1/72 inch
// pixels), or nullptr when the job could not start. The job ends with the context
// and every clip taken from it.
std::unique_ptr<Graphics> BeginPrintJob(std::unique_ptr<QPrinter> printer);

// BeginPrintJob, telling the user through the message seam when the job cannot start
// (printer gone, file not writable), since nothing else would show that nothing printed.
std::unique_ptr<Graphics> BeginPrintJobOrTell(std::unique_ptr<QPrinter> printer);

// A job that writes a PDF file with the setup's paper and orientation.
std::unique_ptr<Graphics> OpenPdf(const QString& path, const PrinterSetup& setup);

// The system print dialog (QPrintDialog, no parent window).
class SystemPrintDialogs : public PrintDialogService {
public:
    std::unique_ptr<Graphics> ShowPrintDialog(PrinterSetup& setup) override;
};

// Installs SystemPrintDialogs as the print dialog service; the program calls it once.
void InstallSystemPrintDialogs();

} // namespace platform::print
