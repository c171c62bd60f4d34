// The page setup kept between prints (paper, orientation, chosen printer) and the
// seam through which the program shows the print dialog. The program installs the
// system dialog at start-up; tests install a script and never see a window.
#pragma once

#include "platform/print/Graphics.h"

#include <QPageSize>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::print {

class PrinterSetup {
public:
    PrinterSetup(); // the platform's defaults: the locale's paper, portrait

    bool Landscape = false;
    QPageSize PageSize;
    QString PrinterName; // empty: the system's default printer
    QString OutputFileName; // set when the user prints to a file

    // The page as the print job's context sees it, in pixels of 1/72 inch: the whole
    // sheet in its orientation, the context's origin at the sheet's top-left corner.
    int Left() const { return 0; }
    int Top() const { return 0; }
    int Width() const;
    int Height() const;
};

class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    // Shows the print dialog for the setup (the user may change it). Returns the print
    // job's drawing context, or nullptr when the user cancelled.
    virtual std::unique_ptr<Graphics> ShowPrintDialog(PrinterSetup& setup) = 0;
};

// The service in force, or nullptr when none was installed.
PrintDialogService* PrintDialogs();
void InstallPrintDialogService(std::shared_ptr<PrintDialogService> service);
std::shared_ptr<PrintDialogService> CurrentPrintDialogService();

// Records every dialog shown and answers from a queue; an empty queue cancels.
class ScriptedPrintDialogs : public PrintDialogService {
public:
    struct Shown {
        bool landscape;
        int width, height;
    };
    std::vector<Shown> shown;
    std::deque<std::function<std::unique_ptr<Graphics>(PrinterSetup&)>> answers;

    std::unique_ptr<Graphics> ShowPrintDialog(PrinterSetup& setup) override;
};

// Installs a fresh ScriptedPrintDialogs for the lifetime of the object (tests).
class ScopedScriptedPrintDialogs {
public:
    ScopedScriptedPrintDialogs();
    ~ScopedScriptedPrintDialogs();
    ScriptedPrintDialogs& operator*() { return *script_; }
    ScriptedPrintDialogs* operator->() { return script_.get(); }

private:
    std::shared_ptr<ScriptedPrintDialogs> script_;
    std::shared_ptr<PrintDialogService> previous_;
};

} // namespace platform::print
