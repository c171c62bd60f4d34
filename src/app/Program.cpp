#include "app/Program.h"

#include "app/App.h"
#include "dialogs/Icon128.h"
#include "model/FileTypes1.h"
#include "platform/Folders.h"
#include "platform/print/QtPrinting.h"
#include "platform/widgets/WidgetDialogs.h"
#include "register/Window1.h"

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <memory>

int RunProgram(int argc, char** argv, const std::function<void(App&)>& started)
{
    const QString noDisplay =
        MissingDisplayReason(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
                             qEnvironmentVariable("WAYLAND_DISPLAY"));
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", noDisplay.toLocal8Bit().constData());
        return 1;
    }

    FileTypes1::_Initialize(); // once, before the application object
    CorvaleApplication qapp(argc, argv); // high-DPI drawing is Qt's default
    App app;
    App::SetVersionData(qapp);
    qapp.setWindowIcon(QIcon(Icon128()));
    qapp.setDesktopFileName(QStringLiteral("corvale")); // the desktop entry, and its icon, belong to these windows
    platform::InstallDialogService(std::make_shared<platform::WidgetDialogs>());
    platform::print::InstallSystemPrintDialogs();

    std::optional<int> exitNow;
    bool failed = true;
    DeliverGuarded([&] {
        exitNow = RunStartup(app, platform::ApplicationDataFolder(), DocumentsFromArguments(qapp.arguments().mid(1)));
        failed = false;
        return true;
    });
    if (failed && !app.firstWindow)
        return 1; // the error has been shown and there is no window to go on with
    if (exitNow)
        return *exitNow;
    if (started)
        started(app);
    return qapp.exec();
}
