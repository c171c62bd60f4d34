// Runs a dialog's "modal loop" as a script: the dialog is shown, the script acts on
// it, and the loop ends with the dialog's result, so no test waits on a modal window.
#pragma once

#include "platform/widgets/ModalWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <functional>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dialogtest {

// While it lives, every modal showing runs the script.
class ScriptedModal {
public:
    explicit ScriptedModal(std::function<void(QDialog&)> script)
        : hook_([script = std::move(script)](QDialog& d) {
            d.show();
            script(d);
            const int r = d.result();
            d.hide();
            return r;
        })
    {
    }

private:
    platform::ScopedModalHook hook_;
};

// Shows one dialog modally under the script and returns its result.
inline int RunModal(QDialog& dialog, const std::function<void(QDialog&)>& script)
{
    ScriptedModal modal(script);
    return platform::ModalWindow::ShowModal(dialog);
}

// Closed dialogs are deleted later; this frees them now.
inline void FreeClosedDialogs() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace dialogtest
