// The search prompt and the agreement window, driven through their handlers and
// real keys inside the modal hook, so no test waits on a modal loop.
#include "ModalScript.h"
#include "dialogs/DialogSlots.h"
#include "dialogs/frmEULA.h"
#include "dialogs/frmSearch.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/widgets/ModalWindow.h"
#include "storage/iniClass.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using dialogtest::RunModal;
using platform::ModalWindow;

namespace {

// Sets gString to "stale" first, so an empty result shows that the prompt itself left the text
// empty. The closed prompt is freed, so the next Instance makes a new one.
QString SearchWith(const std::function<void(frmSearch&)>& act)
{
    Module1::gString = "stale";
    frmSearch* prompt = frmSearch::Instance();
    RunModal(*prompt, [&](QDialog&) { act(*prompt); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return Module1::gString;
}

} // namespace

TEST(SearchPrompt, HandsBackTrimmedTextOrNothing)
{
    // Each case gives the typed text, whether Search (true) or Cancel is pressed, and the gString
    // expected afterwards.
    struct Case {
        const char* typed;
        bool search;
        const char* expected;
    } cases[] = {
        {"  rent  ", true, "rent"},
        {"gas station", true, "gas station"},
        {"   ", true, ""},
        {"rent", false, ""}, // Cancel
    };
    for (const Case& c : cases) {
        const QString got = SearchWith([&](frmSearch& f) {
            f.TextField1()->setText(c.typed);
            if (c.search)
                f.PushButton1_Action();
            else
                f.PushButton2_Action();
        });
        // Whitespace alone trims to "", and Cancel leaves "" rather than the typed text.
        EXPECT_EQ(got, c.expected) << c.typed;
    }
}

TEST(SearchPrompt, KeysAndCloseBox)
{
    // Return in the field presses Search.
    EXPECT_EQ(SearchWith([](frmSearch& f) {
                  QTest::keyClicks(f.TextField1(), " groceries ");
                  QTest::keyClick(f.TextField1(), Qt::Key_Return);
              }),
              "groceries");
    // Escape and the close box leave the empty text set when the prompt opened.
    EXPECT_EQ(SearchWith([](frmSearch& f) {
                  f.TextField1()->setText("rent");
                  QTest::keyClick(f.TextField1(), Qt::Key_Escape);
              }),
              "");
    EXPECT_EQ(SearchWith([](frmSearch& f) {
                  f.TextField1()->setText("rent");
                  f.close();
              }),
              "");
}

TEST(SearchPrompt, EachShowingIsAFreshWindow)
{
    QPointer<frmSearch> first = frmSearch::Instance();
    // While a prompt is open, Instance returns that prompt rather than creating another.
    EXPECT_EQ(frmSearch::Instance(), first.data()); // the open one while it is open
    RunModal(*first, [&](QDialog&) {
        first->TextField1()->setText("rent");
        first->PushButton1_Action();
    });
    // The deferred delete destroys the closed prompt, which sets the QPointer to null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    frmSearch* second = frmSearch::Instance();
    // A new prompt starts with an empty field, not the "rent" of the one before.
    EXPECT_TRUE(second->TextField1()->text().isEmpty());
    EXPECT_EQ(second->windowTitle(), "Search");
    EXPECT_EQ(second->Label1()->text(), "Search for:");
    second->PushButton2_Action();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AgreementWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid());
        ASSERT_TRUE(data.isValid());
        platform::SetResourcesFolderForTesting(resources.path());
        // The agreement text is read once per run and then kept. Clearing it in SetUp and TearDown
        // lets each test read its own file.
        ResetEULA10422ForTesting();
        iniPath = QDir(data.path()).filePath("VTSCorvale.ini");
        Module1::myINI = std::make_shared<iniClass>(iniPath);
    }
    void TearDown() override
    {
        platform::SetResourcesFolderForTesting({});
        ResetEULA10422ForTesting();
        Module1::myINI.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void WriteAgreement(const QByteArray& bytes)
    {
        QFile f(QDir(resources.path()).filePath("EULA10422.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reads through a new iniClass on the same path, so it checks what reached the file rather
    // than what Module1::myINI holds.
    QString Stored() const
    {
        QString v;
        iniClass(iniPath).GetPreference("EULA", "DidAccept", v);
        return v;
    }

    QTemporaryDir resources, data;
    QString iniPath;
    platform::ScopedScriptedDialogs dialogs;
};

TEST_F(AgreementWindow, ShowsTheTextAsWindowsLatin1)
{
    // Bytes 0x92 and 0xE9 show as a right single quote and é, CRLF becomes a single newline, and
    // the markup stays plain text.
    WriteAgreement("It\x92s caf\xe9 <b>terms</b>\r\n");
    frmEULA* w = frmEULA::Instance();
    EXPECT_EQ(w->windowTitle(), "Corvale EULA");
    EXPECT_EQ(w->TextArea1()->toPlainText(), QString::fromUtf8("It\u2019s caf\u00e9 <b>terms</b>\n"));
    EXPECT_TRUE(w->TextArea1()->isReadOnly());
    // The window has no close button.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    w->PushButton1_Action();
}

TEST_F(AgreementWindow, AcceptStoresTheAgreementInANewFile)
{
    WriteAgreement("terms");
    frmEULA* w = frmEULA::Instance();
    // Return accepts, as PushButton1 does.
    const int result = RunModal(*w, [&](QDialog&) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Stored(), "True");
    EXPECT_TRUE(dialogs->Messages().isEmpty());
}

TEST_F(AgreementWindow, AcceptThatCannotStoreTellsTheUser)
{
    // The file lies under folders that do not exist, so storing the acceptance fails.
    Module1::myINI = std::make_shared<iniClass>(QDir(data.path()).filePath("missing/folder/VTSCorvale.ini"));
    frmEULA* w = frmEULA::Instance();
    const int result = RunModal(*w, [&](QDialog&) { w->PushButton1_Action(); });
    EXPECT_EQ(result, QDialog::Accepted); // the program goes on all the same
    ASSERT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(dialogs->Messages()[0].contains("could not be saved"));
}

TEST_F(AgreementWindow, DeclineStoresNothingAndEscapeDoesNothing)
{
    WriteAgreement("terms");
    frmEULA* w = frmEULA::Instance();
    bool stillOpenAfterEscape = false;
    const int result = RunModal(*w, [&](QDialog&) {
        // Escape and the close request are both ignored; only PushButton2 ends the run, with
        // Declined.
        QTest::keyClick(w, Qt::Key_Escape);
        w->close(); // the window manager's close request
        stillOpenAfterEscape = w->isVisible();
        w->PushButton2_Action();
    });
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_EQ(result, frmEULA::Declined);
    // Declining writes nothing, so no preferences file is created.
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(AgreementWindow, CopyTakesTheWholeTextNotTheSelection)
{
    WriteAgreement("first line\nsecond line");
    frmEULA* w = frmEULA::Instance();
    // Selects the first 5 characters, to show that copying ignores the selection.
    QTextCursor c = w->TextArea1()->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    w->TextArea1()->setTextCursor(c);
    w->PushButton3_Action();
    EXPECT_EQ(QApplication::clipboard()->text(), "first line\nsecond line");
    // Copying does not close the window, so its result is still 0.
    EXPECT_EQ(w->result(), 0); // still open
    w->PushButton2_Action();
}

TEST_F(AgreementWindow, MissingTextLeavesTheAreaEmptyWithoutAMessage)
{
    frmEULA* w = frmEULA::Instance();
    EXPECT_TRUE(w->TextArea1()->toPlainText().isEmpty());
    // With no agreement file the area is empty, and copying leaves the clipboard empty.
    w->PushButton3_Action();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    // Read once per run: a file that appears later is not picked up.
    WriteAgreement("late");
    // The cached empty text is still returned after the file appears.
    EXPECT_TRUE(EULA10422().isEmpty());
    EXPECT_TRUE(dialogs->Messages().isEmpty());
    w->PushButton2_Action();
}
