// Modal windows with one implicit instance: an accessor per dialog class returns
// the open instance or makes a new one; the caller shows it modally; a window that
// has closed is discarded, so the next request gets a fresh one. Tests set a hook
// that runs a scripted function in place of the modal loop, so nothing blocks.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

namespace platform {

class ModalWindow {
public:
    // Receives the dialog about to be shown; returns its result as exec() would.
    using Hook = std::function<int(QDialog&)>;

    // Shows the dialog modally (or hands it to the hook) and returns its result.
    static int ShowModal(QDialog& dialog);

    static void SetHookForTesting(Hook hook);
    static bool HasHookForTesting();
};

// Installs a hook for the lifetime of the object (tests).
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalWindow::Hook hook) { ModalWindow::SetHookForTesting(std::move(hook)); }
    ~ScopedModalHook() { ModalWindow::SetHookForTesting({}); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;
};

// The one instance of T: the open one, or a new one (not yet shown). When it
// finishes it leaves the slot at once and is deleted later.
template <class T>
T* ModalInstance()
{
    static QPointer<T> instance;
    if (!instance) {
        T* made = new T();
        QObject::connect(made, &QDialog::finished, made, [made] {
            if (instance == made)
                instance = nullptr;
            made->deleteLater();
        });
        instance = made;
    }
    return instance.data();
}

} // namespace platform
