// Saving, opening, the rescue file, the save prompt and the title, through the window.
#include "RegisterFixture.h"
#include "platform/widgets/WidgetDialogs.h"
#include "storage/LedgerFile.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <map>

using namespace regtest;
using Shown = platform::ScriptedDialogs::Shown;

namespace {

using testledger::RawDb;
using testledger::ReadAll;
using testledger::WriteAll;

// Each test starts from five records: a payee with an apostrophe, three records on one day, one
// without a date and one with very long payee, category and memo texts.
class Files : public WindowTest {
protected:
    Files()
    {
        Load({
            Rec(Day(2021, 3, 15), "O'Brien", -12.5, 0, 101, "Food", "it''s"),
            Rec(Day(2021, 3, 15), "Second same day", 1000, 1),
            Rec(Day(2021, 3, 15), "Third same day", -0.01, 2),
            Rec(std::nullopt, "Undated", 3.5, 3),
            Rec(Day(2022, 1, 2), QString(300, 'p'), 7, 4, 0, QString(256, 'c'), QString(1000, 'm')),
        });
    }

    // Reads every row of the window's list through Row, in list order.
    std::vector<QStringList> Rows(const Window1& win) const
    {
        std::vector<QStringList> rows;
        for (int r = 0; r < win.Listbox1()->RowCount(); ++r)
            rows.push_back(Row(win, r));
        return rows;
    }

    // The window's visible state, to show that a failure changed nothing.
    struct Snapshot {
        // Snapshot holds only what the user sees or what decides a later prompt; the defaulted ==
        // compares every field, so one changed field fails the comparison.
        std::vector<QStringList> rows;
        std::size_t records;
        QString title, file, label;
        bool dirty;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Snap() const
    {
        return {Rows(*w), w->myRecords.size(), w->windowTitle(), w->myFile, w->lblBalanceToday()->text(), w->isDirty};
    }

    // Counts the dialogs of one kind the script has shown since it was last cleared.
    int Count(Shown::Kind kind) const
    {
        int n = 0;
        for (const auto& s : script->shown)
            n += s.kind == kind;
        return n;
    }
};

} // namespace

TEST_F(Files, SaveAndOpenRoundTripThroughTheWindow)
{
    w->isDirty = true;
    // The script answers file dialogs from this queue in order; a dialog with nothing left in the
    // queue counts as cancelled.
    script->files = {Path("Ledger.cvlsf")};
    // With no file yet, Save must ask where to write, using the saved-file title and a default
    // name.
    w->_mnuSave_Action();
    ASSERT_EQ(script->shown.size(), 1u);
    EXPECT_EQ(script->shown[0].kind, Shown::SaveFile);
    EXPECT_EQ(script->shown[0].text, "Corvale Saved File");
    EXPECT_EQ(script->shown[0].detail, "Corvale.cvlsf");
    EXPECT_EQ(Title(), "Corvale - Ledger.cvlsf");
    EXPECT_EQ(w->myFile, Path("Ledger.cvlsf"));
    EXPECT_FALSE(w->isDirty); // the file holds the ledger now

    // Once the window has its file, Save writes without asking.
    cRecord changed = *w->myRecords[1];
    changed.Payee = "Changed";
    // The change goes through the ledger, so the second Save has something new to write to the
    // file it already has.
    w->Ledger().Replace(1, changed);
    w->_mnuSave_Action();
    // Still one dialog in total: this second Save asked nothing.
    EXPECT_EQ(script->shown.size(), 1u);
    EXPECT_TRUE(Messages().isEmpty());

    Window1 other;
    script->files = {Path("Ledger.cvlsf")};
    // A second window reads back the same file, so the comparison checks what was written, not
    // what was kept in memory.
    other._mnuOpenFile_Action();
    EXPECT_EQ(other.windowTitle(), "Corvale - Ledger.cvlsf");
    EXPECT_FALSE(other.isDirty);
    // The first window's list is refilled before the row-by-row comparison.
    w->FillList(false);
    EXPECT_EQ(Rows(other), Rows(*w));
    EXPECT_EQ(other.Listbox1()->Cell(3, 2), "Third same day");
    EXPECT_EQ(other.myRecords[1]->Payee, "Changed");
    EXPECT_EQ(other.myRecords[4]->Memo.size(), 1000);
    // After opening, the selection is on row 4, the last of the five records.
    EXPECT_EQ(other.Listbox1()->ListIndex(), 4);
    EXPECT_EQ(other.lblBalanceToday()->text(), w->lblBalanceToday()->text());
}

TEST_F(Files, EmptyLedgerRoundTrip)
{
    Load({});
    script->files = {Path("empty.cvlsf")};
    // mSave returns false when something was written and true when the caller must stop.
    EXPECT_FALSE(w->mSave(true));
    Window1 other;
    other.isDirty = true;
    // Opening clears the changed flag set just before; an empty list has no selection, and the
    // balance reads $0.00.
    other.mOpen(Path("empty.cvlsf"));
    EXPECT_EQ(other.Listbox1()->RowCount(), 0);
    EXPECT_EQ(other.Listbox1()->ListIndex(), -1);
    EXPECT_FALSE(other.isDirty);
    EXPECT_EQ(other.lblBalanceToday()->text(), "$0.00");
}

TEST_F(Files, SaveAsOntoAFileWithOtherTablesKeepsThem)
{
    {
        RawDb db(Path("shared.cvlsf"));
        // Exec returns an empty string on success; the file gets an unrelated table and a Records
        // table holding one old row.
        ASSERT_EQ(db.Exec("CREATE TABLE Notes (t TEXT); INSERT INTO Notes VALUES ('keep me');"
                          "CREATE TABLE Records (Amount FLOAT, Category VARCHAR(255), CheckNumber INTEGER,"
                          " Memo VARCHAR(255), Payee VARCHAR(255), RecordDate VARCHAR(25), RecordIndex DOUBLE);"
                          "INSERT INTO Records VALUES (99, '', 0, '', 'old', '1/1/2000', 0);"),
                  "");
    }
    script->files = {Path("shared.cvlsf")};
    w->_mnuSaveAs_Action();
    EXPECT_EQ(RawDb(Path("shared.cvlsf")).Text("SELECT t FROM Notes"), "keep me");
    // Saving as onto this file keeps the unrelated table and replaces the old row with the
    // ledger's five records.
    EXPECT_EQ(RawDb(Path("shared.cvlsf")).Text("SELECT count(*) FROM Records"), "5");
}

TEST_F(Files, CancelledSaveDialogChangesNothing)
{
    const Snapshot before = Snap();
    // No file is queued, so the save dialog is cancelled and mSave returns true with nothing else
    // touched.
    EXPECT_TRUE(w->mSave(true));
    EXPECT_EQ(Snap(), before);
    EXPECT_EQ(Count(Shown::SaveFile), 1);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(Files, UnwritableTargetTakesTheRescuePath)
{
    const QString target = Path("no-such-folder/Ledger.cvlsf");
    w->isDirty = true;
    // The first answer fails as a target, and the second goes to the rescue dialog that the
    // failure opens.
    script->files = {target, Path("Rescue.cvlr")};
    EXPECT_FALSE(w->mSave(true));
    const QStringList msgs = Messages();
    ASSERT_EQ(msgs.size(), 3);
    EXPECT_TRUE(msgs[0].startsWith("Error creating database: ")) << msgs[0].toStdString();
    // The first message carries a reason after its prefix, not the bare prefix.
    EXPECT_GT(msgs[0].size(), QString("Error creating database: ").size());
    EXPECT_TRUE(msgs[1].startsWith("Error saving record: "));
    EXPECT_EQ(msgs[2], "Creating rescue file...");
    EXPECT_EQ(script->shown.back().kind, Shown::SaveFile);
    EXPECT_EQ(script->shown.back().text, "Corvale Rescue File");
    EXPECT_EQ(script->shown.back().detail, "Corvale.cvlr");
    EXPECT_TRUE(ReadAll(Path("Rescue.cvlr")).startsWith("<Ledger><Records><Record>"));
    EXPECT_EQ(Title(), "Corvale - Rescue.cvlr");
    EXPECT_EQ(w->myFile, ""); // the failed target did not become the window's file
    // Only the rescue copy holds the changes: the ledger still counts as changed, so a
    // close or an open asks "Save Changes?".
    EXPECT_TRUE(w->isDirty);

    // Cancelling the rescue dialog too: nothing written, the close must stop.
    script->shown.clear();
    script->files = {target};
    // The target fails again and the queue is then empty, so the rescue dialog is cancelled; mSave
    // returns true, and the title still names the earlier rescue copy.
    EXPECT_TRUE(w->mSave(true));
    EXPECT_EQ(Title(), "Corvale - Rescue.cvlr");
    EXPECT_TRUE(w->isDirty);
}

TEST_F(Files, NonDatabaseTargetIsLeftAsItWas)
{
    // A file of 4096 bytes that is not a database sits where the ledger should go.
    ASSERT_TRUE(WriteAll(Path("notes.cvlsf"), QByteArray(4096, 'x')));
    script->files = {Path("notes.cvlsf")};
    // Table creation fails on it, and with only one answer queued the rescue dialog is cancelled,
    // so mSave returns true.
    EXPECT_TRUE(w->mSave(true));
    const QStringList msgs = Messages();
    ASSERT_EQ(msgs.size(), 3);
    EXPECT_TRUE(msgs[0].startsWith("Error creating table: ")) << msgs[0].toStdString();
    EXPECT_EQ(msgs[2], "Creating rescue file...");
    // The failed save leaves the file's bytes as they were, and the window keeps its plain title.
    EXPECT_EQ(ReadAll(Path("notes.cvlsf")), QByteArray(4096, 'x'));
    EXPECT_EQ(Title(), "Corvale");
}

TEST_F(Files, FailedSaveKeepsThePreviousLedgerInTheFile)
{
    script->files = {Path("Ledger.cvlsf")};
    // A first save gives the window this file with all five records.
    ASSERT_FALSE(w->mSave(true));
    {
        RawDb other(Path("Ledger.cvlsf"));
        // Another connection holds an exclusive lock, so the next save cannot write the table.
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), "");
        // The ledger is emptied, so a save that went partly through would leave the file with
        // fewer than five records.
        w->Ledger().ReplaceAll({});
        w->FillList(true);
        EXPECT_TRUE(w->mSave(false)); // locked; rescue dialog cancelled
        EXPECT_TRUE(Messages().value(0).startsWith("Error creating table: "));
        EXPECT_EQ(Messages().value(2), "Creating rescue file...");
    }
    // Once the lock is gone, the file still holds the five records of the last good save.
    EXPECT_EQ(RawDb(Path("Ledger.cvlsf")).Text("SELECT count(*) FROM Records"), "5");
}

TEST_F(Files, FullDiskSaysWhyAndLeavesNoNewFileBehind)
{
    // The first answer names the new ledger file and the second the rescue file; both writes hit
    // the size limit.
    script->files = {Path("New.cvlsf"), Path("Rescue.cvlr")};
    const Snapshot before = Snap();
    bool stopped = false;
    {
        testledger::FileSizeLimit limit(1024); // a disk that is full after 1 KB
        ASSERT_TRUE(limit.ok());
        // The limit is lifted when the block ends, so the checks after it run on a normal disk.
        stopped = w->mSave(true);
    }
    EXPECT_TRUE(stopped);
    ASSERT_EQ(Messages().size(), 3);
    EXPECT_TRUE(Messages()[0].startsWith("Error saving record: ")) << Messages()[0].toStdString();
    EXPECT_EQ(Messages()[1], "Creating rescue file...");
    EXPECT_EQ(Messages()[2],
              QStringLiteral("Error creating rescue file: ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_FALSE(QFile::exists(Path("New.cvlsf")));
    // Neither the ledger file nor the rescue file is left behind half written.
    EXPECT_FALSE(QFile::exists(Path("Rescue.cvlr")));
    EXPECT_EQ(Snap(), before);
}

TEST_F(Files, OpenFailuresKeepTheWindowAsItWas)
{
    ASSERT_TRUE(WriteAll(Path("text.cvlsf"), "just some text, not a database at all........"));
    ASSERT_EQ(RawDb(Path("other.cvlsf")).Exec("CREATE TABLE Notes (t TEXT)"), "");
    {
        RawDb inf(Path("inf.cvlsf"));
        ASSERT_EQ(inf.Exec(storage::kCreateRecordsTable), "");
        // 9e999 is too large for a double and is stored as infinity, which the reader must reject
        // as not finite.
        ASSERT_EQ(inf.Exec("INSERT INTO Records VALUES (9e999, '', 0, '', 'Huge', '3/1/2021', 0)"), "");
    }
    script->files = {Path("Mine.cvlsf")};
    // A first save gives the window a file, and the changed flag and empty selection below make
    // the snapshot differ from a freshly opened window's.
    ASSERT_FALSE(w->mSave(true));
    w->isDirty = true;
    w->Listbox1()->SetListIndex(-1);

    struct Case {
        const char* file;
        const char* prefix;
        const char* mentions;
    } cases[] = {
        {"text.cvlsf", "Error opening file: ", ""},
        {"missing.cvlsf", "Error opening file: ", ""},
        {"other.cvlsf", "Error reading records: ", "Records"},
        {"inf.cvlsf", "Error reading records: ", "not a finite number"},
    };
    // Each failure gives exactly one message with the expected prefix; an empty mentions text is
    // contained in any message.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        script->shown.clear();
        const Snapshot before = Snap();
        w->mOpen(Path(c.file));
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages()[0].startsWith(c.prefix)) << Messages()[0].toStdString();
        EXPECT_TRUE(Messages()[0].contains(c.mentions));
        EXPECT_EQ(Snap(), before);
    }
}

TEST_F(Files, DamagedRowsOpenWithOneMessageNamingTheFirst)
{
    {
        RawDb db(Path("Damaged.cvlsf"));
        ASSERT_EQ(db.Exec(storage::kCreateRecordsTable), "");
        // Four rows: a good one, one stored with the date 1/1/1899, one with an impossible date
        // and one whose amount is not a number.
        ASSERT_EQ(db.Exec("INSERT INTO Records VALUES (100, '', 0, '', 'Good', '3/1/2021', 0);"
                          "INSERT INTO Records VALUES (-5, '', 0, '', 'Undated', '1/1/1899', 1);"
                          "INSERT INTO Records VALUES (-7, '', 0, '', 'Bad day', '13/45/2024', 2);"
                          "INSERT INTO Records VALUES ('abc', '', 0, '', 'Bad amount', '3/2/2021', 3);"),
                  "");
    }
    w->isDirty = false;
    script->files = {Path("Damaged.cvlsf")};
    w->_mnuOpenFile_Action();
    // The ledger opens with every row, and the user hears once what a save would write.
    EXPECT_EQ(Messages(),
              QStringList{"2 records could not be read: they are shown without their stored date or amount, and saving "
                          "writes them as shown. The first is record 3, with the payee \"Bad day\": its date "
                          "\"13/45/2024\" is not a date, so it is shown as 1/1/1899 at the top of the register."});
    // Despite the damage the file opens as the window's ledger, with all four rows and the changed
    // flag clear.
    EXPECT_EQ(Title(), "Corvale - Damaged.cvlsf");
    EXPECT_EQ(w->myFile, Path("Damaged.cvlsf"));
    ASSERT_EQ(w->Listbox1()->RowCount(), 4);
    EXPECT_FALSE(w->isDirty);
    std::map<QString, const cRecord*> byPayee;
    for (const cRecordPtr& r : w->myRecords.Records())
        byPayee[r->Payee] = r.get();
    // A bad date leaves the record without a date while keeping its amount.
    EXPECT_FALSE(byPayee.at("Bad day")->txDate);
    EXPECT_EQ(byPayee.at("Bad day")->Amount, -7);
    // Where the message says it is: at the top, dated 1/1/1899.
    EXPECT_EQ(w->Listbox1()->Cell(1, 0), "1/1/1899");
    EXPECT_EQ(w->Listbox1()->Cell(1, 2), "Bad day");
    // A bad amount reads as 0 while the record keeps its date.
    EXPECT_EQ(byPayee.at("Bad amount")->Amount, 0);
    EXPECT_EQ(byPayee.at("Bad amount")->DateText(), "3/2/2021");
    // The stored 1/1/1899 is read as a real date, not as damage, which is why the message counts
    // two records and not three.
    EXPECT_EQ(byPayee.at("Undated")->txDate->Year(), 1899);

    // Saved, the values shown are the values written, and the file opens without a word.
    script->shown.clear();
    // The window already has this file, so Save writes it without a dialog.
    w->_mnuSave_Action();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(RawDb(Path("Damaged.cvlsf")).Text("SELECT RecordDate FROM Records WHERE Payee = 'Bad day'"), "1/1/1899");
    // The file now holds the values shown: the placeholder date and the zero amount, so the next
    // open finds nothing to report.
    EXPECT_EQ(RawDb(Path("Damaged.cvlsf")).Text("SELECT Amount FROM Records WHERE Payee = 'Bad amount'"), "0.0");
    Window1 other;
    other.mOpen(Path("Damaged.cvlsf"));
    EXPECT_EQ(other.Listbox1()->RowCount(), 4);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

TEST_F(Files, SavePromptPaths)
{
    // Clean: nothing asked.
    EXPECT_FALSE(w->PromptForSave());
    EXPECT_TRUE(script->shown.empty());

    w->isDirty = true;
    script->buttons = {platform::DialogButton::Alternate};
    // The Alternate button is Don't Save: nothing is written and the caller may go on.
    EXPECT_FALSE(w->PromptForSave()); // "Don't Save"
    ASSERT_EQ(script->shown.size(), 1u);
    EXPECT_EQ(script->shown[0].text, "Save Changes?");
    EXPECT_EQ(script->shown[0].detail, "Save");

    // Escape or the prompt's close box: the close and the open stop, nothing asked
    // further, the window keeps its changes.
    const Snapshot before = Snap();
    script->shown.clear();
    // One Cancel answers the close's prompt and one the open's; each stops its action.
    script->buttons = {platform::DialogButton::Cancel, platform::DialogButton::Cancel};
    EXPECT_FALSE(w->close());
    w->_mnuOpenFile_Action();
    // The prompt texts are read back as messages, one per stopped action.
    EXPECT_EQ(Messages(), QStringList({"Save Changes?", "Save Changes?"}));
    EXPECT_EQ(Count(Shown::SaveFile) + Count(Shown::OpenFile), 0);
    EXPECT_EQ(Snap(), before);

    // "Save" without a file asks where; cancelling stops the close.
    script->shown.clear();
    // The button queue is now empty and the prompt goes the Save way; with no file queued the save
    // dialog is cancelled, so the close is refused.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(Count(Shown::SaveFile), 1);

    // Open with the same answers: the open dialog never comes.
    script->shown.clear();
    // The same answers stop the open at the save step, before its own dialog.
    w->_mnuOpenFile_Action();
    EXPECT_EQ(Count(Shown::OpenFile), 0);

    // "Save" with a file writes it without a dialog and lets the close go on.
    script->files = {Path("Ledger.cvlsf")};
    // This save gives the window a file, so the next Save answer can write without asking.
    ASSERT_FALSE(w->mSave(true));
    w->isDirty = true;
    script->shown.clear();
    // The prompt writes the file itself, clears the changed flag and returns false so the close or
    // open goes on.
    EXPECT_FALSE(w->PromptForSave());
    EXPECT_EQ(Messages(), QStringList{"Save Changes?"});
    EXPECT_EQ(Count(Shown::SaveFile), 0);
    EXPECT_FALSE(w->isDirty);
    EXPECT_EQ(RawDb(Path("Ledger.cvlsf")).Text("SELECT count(*) FROM Records"), "5");
}

TEST_F(Files, SaveThenCloseAsksNothingButARescueCopyLeavesTheLedgerChanged)
{
    w->isDirty = true;
    script->files = {Path("Ledger.cvlsf")};
    w->_mnuSave_Action();
    EXPECT_FALSE(w->isDirty);
    script->shown.clear();
    // After a good save the ledger is unchanged, so close goes through with no prompt.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(script->shown.empty());

    // A save that fails writes only a rescue copy: the ledger file still lacks the
    // changes, so closing asks.
    Window1 other;
    // The second window takes the first one's records, so its rescue copy has the same content.
    other.Ledger().ReplaceAll(w->myRecords.Records());
    other.isDirty = true;
    script->files = {Path("no-such-folder/Ledger.cvlsf"), Path("Rescue.cvlr")};
    // The target fails, the rescue copy is written, and mSave returns false while the changed flag
    // stays set.
    EXPECT_FALSE(other.mSave(true));
    ASSERT_TRUE(QFile::exists(Path("Rescue.cvlr")));
    EXPECT_TRUE(other.isDirty);
    script->shown.clear();
    script->buttons = {platform::DialogButton::Alternate};
    // Don't Save on the prompt lets the close go through.
    EXPECT_TRUE(other.close());
    EXPECT_EQ(Messages(), QStringList{"Save Changes?"});
}

// The real prompt, shown modally: a timer acts on it once it is up, as the user would.
TEST_F(Files, EscapeOnTheRealSavePromptKeepsTheWindowAndItsChanges)
{
    // Installs the real widget dialogs for this test and puts the scripted service back when the
    // test ends, even on failure.
    struct RealDialogs {
        std::shared_ptr<platform::DialogService> scripted = platform::CurrentDialogService();
        RealDialogs() { platform::InstallDialogService(std::make_shared<platform::WidgetDialogs>()); }
        ~RealDialogs() { platform::InstallDialogService(scripted); }
    } real;
    w->show();
    w->isDirty = true;
    const Snapshot before = Snap();
    const std::function<void(QWidget*)> gestures[] = {
        [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); },
        [](QWidget* box) { box->close(); },
    };
    for (const auto& gesture : gestures) {
        QString asked;
        // Polls every 10 ms until the modal prompt is up, then records its text and acts on it,
        // since close blocks inside the prompt's own loop.
        std::function<void()> act = [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) {
                QTimer::singleShot(10, act); // not up yet
                return;
            }
            asked = static_cast<QMessageBox*>(box)->text();
            gesture(box);
        };
        // Queued before close, because close does not return until the prompt is dismissed.
        QTimer::singleShot(0, act);
        // Both gestures count as cancel: close returns false, the window stays visible and its
        // state is unchanged.
        EXPECT_FALSE(w->close());
        EXPECT_EQ(asked, "Save Changes?");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Snap(), before);
    }
}

TEST_F(Files, RescueFileRoundTripAndNextSaveAsksForALedgerFile)
{
    w->isDirty = true;
    script->files = {Path("Copy.cvlr")};
    // _mnuSaveAsXML_Action returns false on success; a rescue copy does not become the window's
    // file and leaves the changed flag set.
    EXPECT_FALSE(w->_mnuSaveAsXML_Action());
    EXPECT_EQ(Title(), "Corvale - Copy.cvlr");
    EXPECT_EQ(w->myFile, "");
    EXPECT_TRUE(w->isDirty);

    Window1 other;
    script->files = {Path("Copy.cvlr")};
    // Opening the rescue copy clears the changed flag of the new window and selects its last row,
    // as opening a ledger file does.
    other._mnuOpenXML_Action();
    EXPECT_EQ(other.windowTitle(), "Corvale - Copy.cvlr");
    EXPECT_FALSE(other.isDirty);
    EXPECT_EQ(Rows(other), Rows(*w));
    EXPECT_EQ(other.Listbox1()->ListIndex(), 4);

    script->shown.clear();
    script->files = {Path("Restored.cvlsf")};
    // The window was opened from a rescue file and has no ledger file, so Save asks where to write
    // it.
    other._mnuSave_Action();
    ASSERT_EQ(Count(Shown::SaveFile), 1);
    EXPECT_EQ(script->shown[0].text, "Corvale Saved File");
    EXPECT_EQ(other.myFile, Path("Restored.cvlsf"));
    EXPECT_TRUE(ReadAll(Path("Copy.cvlr")).startsWith("<Ledger>")); // the rescue copy stays as it was
}

TEST_F(Files, FileOpenTellsRescueFilesByTypeOrFirstBytes)
{
    script->files = {Path("Copy.cvlr"), Path("Ledger.cvlr")};
    ASSERT_FALSE(w->_mnuSaveAsXML_Action());
    // The second queued answer makes this save write a ledger database under the rescue extension.
    ASSERT_FALSE(w->mSave(true)); // a ledger file under the rescue file's extension
    ASSERT_TRUE(QFile::copy(Path("Copy.cvlr"), Path("copy-renamed")));

    const struct {
        const char* file;
        bool rescue;
    } cases[] = {{"Copy.cvlr", true}, {"copy-renamed", true}, {"Ledger.cvlr", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Window1 other;
        script->shown.clear();
        script->files = {Path(c.file)};
        other._mnuOpenFile_Action();
        ASSERT_EQ(script->shown.size(), 1u);
        EXPECT_EQ(script->shown[0].kind, Shown::OpenFile);
        EXPECT_EQ(script->shown[0].text, "Corvale Saved File or Rescue File");
        EXPECT_EQ(Rows(other), Rows(*w));
        EXPECT_EQ(other.windowTitle(), QStringLiteral("Corvale - ") + c.file);
        EXPECT_FALSE(other.isDirty);

        // A rescue file is no ledger file: Save asks where the ledger goes.
        const QByteArray before = ReadAll(Path(c.file));
        script->shown.clear();
        other._mnuSave_Action();
        // Only a window opened from a rescue file asks where to save; one opened from a ledger
        // file writes it in place.
        EXPECT_EQ(Count(Shown::SaveFile), c.rescue ? 1 : 0);
        if (c.rescue) {
            EXPECT_EQ(script->shown[0].text, "Corvale Saved File");
            // Saving elsewhere leaves the rescue file's bytes unchanged.
            EXPECT_EQ(ReadAll(Path(c.file)), before);
        }
    }
}

TEST_F(Files, UnreadableRescueFileKeepsTheLedger)
{
    const char* texts[] = {
        "<Ledger><Reco",
        // a good first record does not let the damaged second one through
        "<Ledger><Records><Record><Amount>5</Amount><Payee>QQ==</Payee><Date>3/1/2021</Date></Record>"
        "<Record><Amount>7</Amount><Payee>Qg==</Payee></Records></Ledger>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        script->shown.clear();
        ASSERT_TRUE(WriteAll(Path("bad.cvlr"), text));
        const Snapshot before = Snap();
        w->mOpenXML(Path("bad.cvlr"));
        // Each damaged text gives one message and leaves the window exactly as it was, with no
        // record taken from the readable part.
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_EQ(Messages()[0], "Error opening file: The file is not a Corvale rescue file, or it is incomplete.");
        EXPECT_EQ(Snap(), before);
    }
}

TEST_F(Files, SampleLedgerAndRescueFileShowTheSameRegister)
{
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlsf", Path("Sample.cvlsf")));
    ASSERT_TRUE(testledger::CopyTestData("Sample.cvlr", Path("Sample.cvlr")));
    w->mOpen(Path("Sample.cvlsf"));
    // The sample ledger opens as six rows, the first dated 1/1/1899.
    ASSERT_EQ(w->Listbox1()->RowCount(), 6);
    EXPECT_EQ(Row(*w, 0), (QStringList{"1/1/1899", "", "Opening balance", "", "", "", "1,000.00", "1,000.00"}));
    EXPECT_EQ(Row(*w, 2),
              (QStringList{"3/5/2021", "101", "O'Brien Hardware", "Home", "it's \"quoted\"", "80.25", "", "3,419.75"}));
    EXPECT_EQ(w->Listbox1()->Cell(3, 2), QString::fromUtf8("Corner Caf\u00e9"));
    // Two deposits of 0.004: each balance is the exact sum.
    EXPECT_EQ(Column(*w, 7).mid(4), (QStringList{"3,415.25", "3,415.26"}));
    EXPECT_EQ(w->lblBalanceToday()->text(), "$3,415.26");

    Window1 other;
    other.mOpenXML(Path("Sample.cvlr"));
    // The rescue sample gives the same rows as the ledger sample, without any message.
    EXPECT_EQ(Rows(other), Rows(*w));
    EXPECT_TRUE(Messages().isEmpty());

    // Written again, the rescue file is the sample byte for byte.
    script->files = {Path("Again.cvlr")};
    EXPECT_FALSE(other.mSaveXML(true));
    // Written from the rows it was read into, the rescue copy matches the sample file byte for
    // byte.
    EXPECT_EQ(ReadAll(Path("Again.cvlr")), ReadAll(testledger::TestData("Sample.cvlr")));
}
