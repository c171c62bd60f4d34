// Start-up: the preferences folder and file, the agreement check, the first main
// window, and documents handed over on the command line.
#include "LedgerFixtures.h"
#include "app/App.h"
#include "dialogs/DialogSlots.h"
#include "dialogs/frmEULA.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"
#include "register/Window1.h"
#include "storage/LedgerFile.h"
#include "storage/iniClass.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Collects every top-level widget that is a Window1, hidden ones included, so tests count ledger
// windows with it and filter on visibility where that matters.
std::vector<Window1*> MainWindows()
{
    std::vector<Window1*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<Window1*>(w))
            out.push_back(m);
    return out;
}

// Each test gets its own temporary data folder, an App, scripted dialogs and a counter of
// agreement windows; the preferences file lives in a VTSCorvale folder under the data folder.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data.isValid());
        // Only a path: neither the folder nor the file exists yet, so tests that need stored
        // preferences make the folder first.
        iniPath = QDir(data.path()).filePath("VTSCorvale/VTSCorvale.ini");
    }
    void TearDown() override { CloseAll(); }
    // Deletes every main window and resets the Module1 globals, so no test starts with a hand-over
    // pointer to a freed window or a preferences object from an earlier start.
    void CloseAll()
    {
        for (Window1* w : MainWindows()) {
            // Cleared first so each window is deleted as one with no unsaved changes.
            w->isDirty = false;
            delete w;
        }
        Module1::useMyParent = nullptr;
        Module1::myINI.reset();
        // Objects queued with deleteLater are freed now, before the next test counts top-level
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Makes the folder, then stores the agreement answer under EULA/DidAccept as start-up would
    // find it.
    void StoreAcceptance(const QString& value)
    {
        ASSERT_TRUE(QDir(data.path()).mkpath("VTSCorvale"));
        ASSERT_TRUE(iniClass(iniPath).SetPreference("EULA", "DidAccept", value));
    }
    // Reads the stored answer back; GetPreference leaves it empty when the file or the pair is
    // missing.
    QString Stored() const
    {
        QString v;
        iniClass(iniPath).GetPreference("EULA", "DidAccept", v);
        return v;
    }
    // Runs start-up; the agreement window, when shown, is answered by `answer`.
    std::optional<int> Start(const QStringList& documents, const std::function<void(frmEULA&)>& answer)
    {
        // For the hook's lifetime every modal dialog opened during start-up comes here instead:
        // each is counted, must be the agreement window, must appear before any main window
        // exists, and is answered by the script; the dialog's result set by the pressed button
        // becomes the modal outcome.
        platform::ScopedModalHook hook([&](QDialog& d) {
            ++agreementShown;
            auto* eula = qobject_cast<frmEULA*>(&d);
            EXPECT_NE(eula, nullptr);
            EXPECT_TRUE(MainWindows().empty()); // no ledger work before the agreement
            if (eula)
                answer(*eula);
            return d.result();
        });
        // An empty optional means start-up went on to run; a value is the exit code start-up ended
        // with, as the decline test shows with 0.
        return RunStartup(app, data.path(), documents);
    }

    // Declared first, so it is destroyed after the App and the scripted dialogs that use files
    // inside it.
    QTemporaryDir data;
    QString iniPath;
    App app;
    // Tests that call Start more than once reset this between rounds.
    int agreementShown = 0;
    platform::ScopedScriptedDialogs dialogs;
};

// PushButton1 accepts and PushButton2 declines, as the tests below bear out.
auto Accept = [](frmEULA& w) { w.PushButton1_Action(); };
auto Decline = [](frmEULA& w) { w.PushButton2_Action(); };

} // namespace

TEST_F(Startup, FreshPreferencesAskOnceThenOpenTheFirstWindow)
{
    // No preferences file exists, so the agreement is shown exactly once and accepting stores
    // "True" and opens one empty, visible first window that is also the hand-over window.
    EXPECT_EQ(Start({}, Accept), std::nullopt);
    EXPECT_EQ(agreementShown, 1);
    EXPECT_TRUE(QFileInfo(QDir(data.path()).filePath("VTSCorvale")).isDir());
    EXPECT_EQ(Stored(), "True");
    ASSERT_EQ(MainWindows().size(), 1u);
    EXPECT_EQ(app.firstWindow.data(), MainWindows()[0]);
    EXPECT_EQ(Module1::useMyParent, app.firstWindow.data());
    EXPECT_TRUE(app.firstWindow->isVisible());
    EXPECT_TRUE(app.firstWindow->myRecords.empty());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    ASSERT_TRUE(Module1::myINI);
    // The preferences object start-up leaves behind points at the same file the fixture computed.
    EXPECT_EQ(Module1::myINI->iniFileName, iniPath);
}

TEST_F(Startup, StoredAcceptanceSkipsTheAgreementInAnyLetterCase)
{
    for (const char* value : {"True", "tRUE"}) {
        StoreAcceptance(value);
        agreementShown = 0;
        // Decline is the answer on purpose: if the agreement were shown anyway, start-up would end
        // with 0 and this check would fail too.
        EXPECT_EQ(Start({}, Decline), std::nullopt) << value;
        EXPECT_EQ(agreementShown, 0) << value;
        EXPECT_EQ(MainWindows().size(), 1u);
    }
}

TEST_F(Startup, OtherStoredValuesAskAgain)
{
    // Only "True", in any letter case, counts as accepted; a leading blank, "Yes" or "False" each
    // bring the agreement back.
    for (const char* value : {"Yes", " True", "False"}) {
        StoreAcceptance(value);
        agreementShown = 0;
        Start({}, Accept);
        EXPECT_EQ(agreementShown, 1) << value;
        // Removes this round's window and preferences object before the next value is stored.
        CloseAll();
    }
}

TEST_F(Startup, HeadersWithTrailingBlanksStillHoldTheAcceptanceAndTheCategories)
{
    ASSERT_TRUE(QDir(data.path()).mkpath("VTSCorvale"));
    QFile ini(iniPath);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The categories value is Base64 of CR-ended "flag,name" lines; flag 1 marks income, so
    // "1,Salary" becomes an income category named Salary and "0,Food" a plain one.
    ini.write("[EULA] \rDidAccept=True\r[Category]  \rCategories=" + QByteArray("1,Salary\r0,Food\r").toBase64()
              + "\r");
    ini.close();
    // Decline again proves the blank after "[EULA]" still lets the stored acceptance be found.
    EXPECT_EQ(Start({}, Decline), std::nullopt);
    EXPECT_EQ(agreementShown, 0);
    ASSERT_EQ(Module1::myCategories.size(), 2u);
    EXPECT_EQ(Module1::myCategories[0].Name, "Salary");
    EXPECT_TRUE(Module1::myCategories[0].isIncome);
    EXPECT_EQ(Module1::myCategories[1].Name, "Food");
}

TEST_F(Startup, DeclineEndsWithCodeZeroBeforeAnyWindow)
{
    // Declining ends start-up with code 0 before any main window, preferences file or hand-over
    // window exists.
    EXPECT_EQ(Start({}, Decline), 0);
    EXPECT_TRUE(MainWindows().empty());
    EXPECT_FALSE(QFile::exists(iniPath)); // nothing stored: the next start asks again
    EXPECT_EQ(Module1::useMyParent, nullptr);
}

TEST_F(Startup, DocumentsOpenInTheirOwnWindowsAndTheCleanFirstWindowCloses)
{
    // Preferences with the agreement accepted and a category list of their own.
    ASSERT_TRUE(QDir(data.path()).mkpath("VTSCorvale"));
    // These preferences already hold the acceptance and a list of four categories ending in
    // "Interest".
    ASSERT_TRUE(testledger::CopyTestData("VTSCorvale.ini", iniPath));
    const QString ledger = QDir(data.path()).filePath("home.cvlsf");
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlsf", ledger));
    const QString rescue = QDir(data.path()).filePath("home.CVLR");
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlr", rescue));

    // The clean first window is gone before a document's window shows, so the window
    // manager places the document's window where it placed the first, not beside it.
    struct ShowWatch : QObject {
        App& app;
        std::vector<bool> firstVisible;
        explicit ShowWatch(App& a) : app(a) {}
        // Sees every Show event in the application; for each Window1 other than the first window
        // it records whether the first window was still visible then, and returns false so the
        // event still reaches the window.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<Window1*>(o) && o != app.firstWindow.data())
                firstVisible.push_back(app.firstWindow && app.firstWindow->isVisible());
            return false;
        }
    } watch(app);
    // Installed only around Start, since the watcher lives on this stack frame.
    qApp->installEventFilter(&watch);
    EXPECT_EQ(Start({ledger, rescue}, Accept), std::nullopt);
    qApp->removeEventFilter(&watch);
    // At least one document window showed, and the first window was hidden before every one of
    // them.
    ASSERT_FALSE(watch.firstVisible.empty());
    EXPECT_EQ(std::count(watch.firstVisible.begin(), watch.firstVisible.end(), true), 0);
    EXPECT_EQ(agreementShown, 0);
    ASSERT_EQ(Module1::myCategories.size(), 4u);
    EXPECT_EQ(Module1::myCategories[3].Name, "Interest");
    // The first window is hidden, not deleted, so it still counts in MainWindows and only visible
    // windows are gathered below.
    EXPECT_FALSE(app.firstWindow->isVisible());
    std::vector<Window1*> shown;
    for (Window1* w : MainWindows())
        if (w->isVisible())
            shown.push_back(w);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_NE(Module1::useMyParent, nullptr);
    // Each opened document takes over the hand-over pointer, so it ends on the window of the last
    // file given.
    EXPECT_EQ(dynamic_cast<Window1*>(Module1::useMyParent)->windowTitle(),
              "Corvale - home.CVLR"); // the last document's
    for (Window1* w : shown) {
        ASSERT_EQ(w->myRecords.size(), 6u);
        EXPECT_EQ(w->myRecords[2]->Payee, "O'Brien Hardware");
    }
    // No message was shown; any that were are joined into the failure text.
    EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join("|").toStdString();
}

// A first window with unsaved changes is not hidden when a document opens: the document gets its
// own window and the hand-over, and both windows remain.
TEST_F(Startup, FirstWindowWithUnsavedChangesStaysOpen)
{
    StoreAcceptance("True");
    ASSERT_EQ(Start({}, Accept), std::nullopt);
    app.firstWindow->isDirty = true;
    const QString ledger = QDir(data.path()).filePath("home.cvlsf");
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlsf", ledger));
    // Opens a file the same way as a document handed over after start-up.
    app.Event_OpenDocument(ledger);
    EXPECT_TRUE(app.firstWindow->isVisible());
    EXPECT_NE(Module1::useMyParent, app.firstWindow.data());
    EXPECT_EQ(MainWindows().size(), 2u);
}

TEST_F(Startup, ClosedDocumentWindowIsFreedButTheFirstWindowIsKept)
{
    StoreAcceptance("True");
    ASSERT_EQ(Start({}, Accept), std::nullopt);
    app.firstWindow->isDirty = true; // keeps the first window open beside the document's
    const QString ledger = QDir(data.path()).filePath("home.cvlsf");
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlsf", ledger));
    app.Event_OpenDocument(ledger);
    // Held in a QPointer so its deletion shows as null instead of leaving a dangling pointer.
    QPointer<Window1> document = dynamic_cast<Window1*>(Module1::useMyParent);
    ASSERT_FALSE(document.isNull());
    ASSERT_NE(document.data(), app.firstWindow.data());

    EXPECT_TRUE(document->close());
    // Closing queues the deletion; flushing deferred deletes makes it happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(document.isNull());
    EXPECT_EQ(Module1::useMyParent, nullptr); // no dangling hand-over to a freed window
    EXPECT_EQ(MainWindows().size(), 1u);

    // A document window that is not the hand-over window leaves useMyParent alone.
    app.Event_OpenDocument(ledger);
    QPointer<Window1> second = dynamic_cast<Window1*>(Module1::useMyParent);
    // Points the hand-over elsewhere so the closing window is not the one it names.
    Module1::useMyParent = app.firstWindow;
    EXPECT_TRUE(second->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(Module1::useMyParent, app.firstWindow.data());

    app.firstWindow->isDirty = false;
    EXPECT_TRUE(app.firstWindow->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once clean, the first window closes, yet the App's pointer to it stays valid.
    EXPECT_FALSE(app.firstWindow.isNull()); // the first window outlives its closing
}

TEST_F(Startup, MissingDocumentIsReportedAndNotCreated)
{
    // A document that does not exist gets one "Error opening file: " message, is not created, and
    // the first window stays visible.
    StoreAcceptance("True");
    const QString missing = QDir(data.path()).filePath("nowhere.cvlsf");
    EXPECT_EQ(Start({missing}, Accept), std::nullopt);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(MainWindows().size(), 1u);
    EXPECT_TRUE(app.firstWindow->isVisible());
    ASSERT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(dialogs->Messages()[0].startsWith("Error opening file: "));
}

TEST_F(Startup, DocumentWithDamagedRowsOpensAndSaysSo)
{
    StoreAcceptance("True");
    const QString ledger = QDir(data.path()).filePath("damaged.cvlsf");
    {
        // The block ends the database object's life before start-up opens the same file.
        testledger::RawDb db(ledger);
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // Exec returns an empty string on success; the second row, record 2, has a NULL amount.
        ASSERT_EQ(db.Exec("INSERT INTO Records VALUES (100, '', 0, '', 'Good', '3/1/2021', 0);"
                          "INSERT INTO Records VALUES (NULL, '', 0, '', 'No amount', '3/2/2021', 1);"),
                  "");
    }
    EXPECT_EQ(Start({ledger}, Accept), std::nullopt);
    auto* window = dynamic_cast<Window1*>(Module1::useMyParent);
    ASSERT_NE(window, nullptr);
    // Both rows are loaded, the damaged one included, and one message names its record number,
    // payee and the 0.00 it shows.
    EXPECT_EQ(window->myRecords.size(), 2u);
    EXPECT_EQ(dialogs->Messages(),
              QStringList{"1 record could not be read: it is shown without its stored date or amount, and saving "
                          "writes it as shown. It is record 2, with the payee \"No amount\": its amount is empty, so "
                          "it shows 0.00."});
}

// An empty reason means the display is usable; no named platform needs DISPLAY or WAYLAND, xcb
// needs DISPLAY, wayland needs its own variable, and offscreen or minimal need neither.
TEST(StartupChecks, DisplayIsNeededOnlyWhereThePlatformWantsOne)
{
    struct Case {
        const char* qpa;
        const char* display;
        const char* wayland;
        bool usable;
    } cases[] = {
        {"", "", "", false},         {"", ":0", "", true},
        {"", "", "wayland-0", true}, {"xcb", "", "wayland-0", false},
        {"xcb", ":1", "", true},     {"wayland", ":0", "", false},
        {"offscreen", "", "", true}, {"minimal", "", "", true},
    };
    // The streamed fields name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(MissingDisplayReason(c.qpa, c.display, c.wayland).isEmpty(), c.usable)
            << c.qpa << "/" << c.display << "/" << c.wayland;
}

TEST(StartupChecks, DocumentsAreTheArgumentsMadeAbsolute)
{
    // Empty arguments are dropped, relative paths made absolute, absolute paths kept as given.
    const QStringList docs = DocumentsFromArguments({"a.cvlsf", "/tmp/b.cvlr", ""});
    ASSERT_EQ(docs.size(), 2);
    EXPECT_TRUE(QFileInfo(docs[0]).isAbsolute());
    EXPECT_EQ(docs[1], "/tmp/b.cvlr");
    EXPECT_EQ(App::Version(), "1.1.0");
}

TEST(StartupChecks, UncaughtErrorsAreShownAndTheProgramGoesOn)
{
    platform::ScopedScriptedDialogs dialogs;
    // An event handler that throws, delivered as the program's application delivers every event.
    struct Throwing : QObject {
        bool event(QEvent*) override { throw std::runtime_error("disk on fire"); }
    } receiver;
    QEvent event(QEvent::User);
    // The throw travels through notify, the path every event takes in the application;
    // DeliverGuarded returns false and shows a message with the exception's text.
    EXPECT_FALSE(DeliverGuarded([&] { return QCoreApplication::instance()->notify(&receiver, &event); }));
    // A throw that is not a std::exception still returns false but shows the message without any
    // text after it.
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw 42; }));
    // A delivery that does not throw returns its own result and shows nothing.
    EXPECT_TRUE(DeliverGuarded([] { return true; }));
    EXPECT_EQ(dialogs->Messages(),
              QStringList({"An unexpected error occurred: disk on fire", "An unexpected error occurred."}));
}
