/*
 * Routes every modal showing through one function-local hook, so a test's hook receives the dialog
 * instead of exec() running a blocking loop.
 */
#include "platform/widgets/ModalWindow.h"

namespace platform {
namespace {
ModalWindow::Hook& hook()
{
    static ModalWindow::Hook h;
    return h;
}
} // namespace

int ModalWindow::ShowModal(QDialog& dialog)
{
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

void ModalWindow::SetHookForTesting(Hook h) { hook() = std::move(h); }

bool ModalWindow::HasHookForTesting() { return static_cast<bool>(hook()); }

} // namespace platform
