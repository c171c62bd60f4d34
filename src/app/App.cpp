#include "app/App.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmEULA.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"
#include "register/MainMenuBar.h"
#include "register/Window1.h"
#include "storage/iniClass.h"
#include "storage/LedgerFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {
App*& instanceSlot()
{
    static App* app = nullptr;
    return app;
}
} // namespace

App::App()
{
    if (!instanceSlot())
        instanceSlot() = this;
}

App* App::Instance() { return instanceSlot(); }

QString App::Copyright() { return QStringLiteral("Copyright (c) The Corvale developers"); }

void App::SetVersionData(QCoreApplication& app)
{
    app.setApplicationName(QStringLiteral("Corvale"));
    app.setApplicationVersion(Version());
    app.setProperty(kLegalNoticeProperty, Copyright());
    app.setOrganizationName(QStringLiteral("VTSCorvale"));
    // Build the shared main bar once up front; every main window shows its own copy of it.
    MainMenuBar();
}

bool App::Event_Open(const QString& dataFolder)
{
    QApplication::setQuitOnLastWindowClosed(true);

    QDir base(dataFolder);
    const QString folder = base.filePath(QStringLiteral("VTSCorvale"));
    if (!base.mkpath(QStringLiteral("VTSCorvale"))) {
        // The program still runs; preferences simply cannot be kept.
        platform::MsgBox(QStringLiteral("The folder \"") + QDir::toNativeSeparators(folder)
                         + QStringLiteral("\" could not be created. Preferences will not be saved."));
    }
    Module1::myINI = std::make_shared<iniClass>(QDir(folder).filePath(QStringLiteral("VTSCorvale.ini")));

    QString accepted;
    Module1::myINI->GetPreference(QStringLiteral("EULA"), QStringLiteral("DidAccept"), accepted);
    if (accepted.compare(QStringLiteral("True"), Qt::CaseInsensitive) != 0) {
        frmEULA* eula = frmEULA::Instance();
        const int result = platform::ModalWindow::ShowModal(*eula);
        // Only Accept goes on; Decline (or the window ending any other way) ends the program.
        if (result != QDialog::Accepted)
            return false;
    }

    firstWindow = Window1::Instance();
    firstWindow->show();
    Module1::useMyParent = firstWindow;
    return true;
}

void App::Event_OpenDocument(const QString& file)
{
    // Only the unsaved-changes flag counts: a clean first window gives way to the
    // document. It goes before the document's window appears, so the window manager
    // places that window as it placed the first one rather than out of its way.
    if (firstWindow && !firstWindow->isDirty)
        firstWindow->close();
    auto* window = new Window1();
    // A closed document window is freed with its ledger. Only the first window is
    // kept after closing, and nothing may act on a freed window through useMyParent.
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, [window] {
        if (Module1::useMyParent == window)
            Module1::useMyParent = nullptr;
    });
    window->show();
    window->OpenDocument(file);
    Module1::useMyParent = window;
}

std::optional<int> RunStartup(App& app, const QString& dataFolder, const QStringList& documents)
{
    if (!app.Event_Open(dataFolder))
        return 0;
    for (const QString& doc : documents) {
        if (!QFileInfo(doc).isFile()) {
            // A mistyped path must not become a new, empty ledger file.
            platform::MsgBox(storage::LedgerPrefix(storage::LedgerStage::OpenFile) + QDir::toNativeSeparators(doc)
                             + QStringLiteral(" does not exist."));
            continue;
        }
        app.Event_OpenDocument(doc);
    }
    return std::nullopt;
}

void ReportUnhandledError(const QString& what)
{
    // An error inside the message itself (a repaint behind it, say) is not reported again.
    static bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    platform::MsgBox(what.isEmpty() ? QStringLiteral("An unexpected error occurred.")
                                    : QStringLiteral("An unexpected error occurred: ") + what);
    reporting = false;
}

QStringList DocumentsFromArguments(const QStringList& arguments)
{
    QStringList out;
    for (const QString& a : arguments)
        if (!a.isEmpty())
            out << QFileInfo(a).absoluteFilePath();
    return out;
}

QString MissingDisplayReason(const QString& qpaPlatform, const QString& display, const QString& waylandDisplay)
{
    const QString platform = qpaPlatform.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
    const bool hasX = !display.isEmpty();
    const bool hasWayland = !waylandDisplay.isEmpty();
    if (platform.isEmpty()) {
        if (hasX || hasWayland)
            return {};
    } else if (platform.startsWith(QLatin1String("xcb"))) {
        if (hasX)
            return {};
    } else if (platform.startsWith(QLatin1String("wayland"))) {
        if (hasWayland)
            return {};
    } else {
        return {}; // offscreen, vnc, eglfs and the like need no desktop session
    }
    return QStringLiteral("No display found: Corvale is a desktop program and needs one.\n"
                          "Start it from a desktop session, or in a virtual display: xvfb-run -a corvale");
}
