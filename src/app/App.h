// The application object: version data, the Open event (preferences folder and
// file, the agreement check, the first main window) and the Open Document event
// (a ledger or rescue file handed over by the system, on Linux a path given on the
// command line). It works beside the QApplication that main creates, so tests can
// run it inside their own application.
#pragma once

#include "app/Version.h"

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

class Window1;

class App {
public:
    App(); // does nothing

    // The application object made at start-up (null before).
    static App* Instance();

    // Version data given to the application at start-up.
    static QString Version() { return QStringLiteral(CORVALE_VERSION); }
    static QString Copyright();
    static QString Description() { return QStringLiteral("Corvale"); }
    // Names the application and gives it its version (before any window exists).
    static void SetVersionData(QCoreApplication& app);

    // The Open event. dataFolder is the user's application-data folder. False when
    // the user declined the agreement: the program ends with code 0 and no main
    // window is made.
    bool Event_Open(const QString& dataFolder);
    // Opens a handed-over document in a new main window, as a rescue file or a ledger
    // file (Window1::OpenDocument). That window is deleted once it has closed.
    void Event_OpenDocument(const QString& file);

    // The first main window; kept as a guarded pointer, so a closed and deleted one reads as null.
    QPointer<Window1> firstWindow;
};

// Start-up after the QApplication exists: the Open event, then each document in
// order. Returns the exit code to end with now, or none to run the event loop.
std::optional<int> RunStartup(App& app, const QString& dataFolder, const QStringList& documents);

// The documents among the command-line arguments (the program name already removed):
// every argument, made absolute.
QStringList DocumentsFromArguments(const QStringList& arguments);

// A reason the windowing system cannot be reached, or empty when it looks usable
// (checked before QApplication, which would abort without a display).
QString MissingDisplayReason(const QString& qpaPlatform, const QString& display, const QString& waylandDisplay);

// Errors that no handler caught: the user is told and the program keeps running,
// so unsaved work can still be saved (letting them through Qt would end the process).
void ReportUnhandledError(const QString& what);

template <class Deliver>
bool DeliverGuarded(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        ReportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        ReportUnhandledError({});
    }
    return false;
}

// The program's QApplication: every event goes through DeliverGuarded.
class CorvaleApplication : public QApplication {
public:
    CorvaleApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override
    {
        return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
    }
};
