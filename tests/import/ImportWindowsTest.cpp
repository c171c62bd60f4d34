// The import windows driven through their handlers, on a real main window, with the file
// dialog and the message boxes answered by a script.
#include "../dialogs/ModalScript.h"
#include "LedgerFixtures.h"
#include "dialogs/DialogSlots.h"
#include "import/EntryRowCommit.h"
#include "import/frmCSVImport.h"
#include "import/frmImport53CC.h"
#include "import/frmImport53CH.h"
#include "import/frmQIFImport.h"
#include "ledger/Ledger.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using dialogtest::ScriptedModal;
using platform::Date;

namespace {

// Drives the QIF, CSV and statement import windows of a real Window1 through their handler
// methods. ScriptedModal callbacks act on each window while it is shown modally, and the scripted
// dialogs object answers the file chooser and message boxes from queues and records every message
// shown. Each test queues a file, or nullopt for a cancelled chooser, installs a script and calls
// the menu or button handler. It then compares register rows, ledger payees, messages and the
// dirty flag against a fixed two-record ledger and a clock pinned by kToday. The last tests call
// CommitThroughEntryRow and BeginImport/EndImport directly, checking that an import equals typing
// the rows and that a rollback restores the ledger.
const Date kToday = Date::FromFields(2024, 3, 20, 10, 30, 0);

// Fixture shared by every test. dialogs is declared before w, so the scripted dialogs are
// constructed before the window and destroyed after it. Tests that loop over cases call TearDown
// and SetUp themselves to get a fresh two-record window per case, while dialogs and dir live on
// across those calls.
class ImportWindows : public ::testing::Test {
protected:
    // Holds the queues the file chooser (files) and message boxes (buttons) take their answers
    // from, and the list of boxes shown; tests clear shown between cases so that Messages() covers
    // a single import.
    platform::ScopedScriptedDialogs dialogs;
    // Held by pointer so TearDown can destroy the window and SetUp can build a new one inside a
    // single test.
    std::unique_ptr<Window1> w;
    // Files written by WriteFile go here and are removed with the fixture. Writing the same name
    // again in one test overwrites the earlier file.
    QTemporaryDir dir;

    void SetUp() override
    {
        // Pins "now" to 20 March 2024 before the window exists. Statement dates without a year
        // land in 2024 because of it, and the balance-today label counts only rows dated on or
        // before it.
        Date::SetNowForTesting(&kToday);
        w = std::make_unique<Window1>();
        // Baseline ledger: 1,000 on 3/1 and a 25 payment to Hardware Hub in Home on 3/10, a
        // balance of 975.00 that every expected balance column builds on.
        w->Ledger().ReplaceAll({
            testledger::MakeRecord(Date::FromFields(2024, 3, 1), "Opening Balance", 1000),
            testledger::MakeRecord(Date::FromFields(2024, 3, 10), "Hardware Hub", -25, 0, "Home"),
        });
        // Fills Listbox1 from the ledger so the register shows the two baseline rows before any
        // import.
        w->FillList(true);
        // Cleared so that isDirty after an action reflects only what the test did, not the loading
        // of the baseline.
        w->isDirty = false;
    }

    void TearDown() override
    {
        // The guard lets TearDown run even when SetUp has not built a window.
        if (w)
            w->isDirty = false;
        // The import handlers set this global to the main window (checked in the first QIF and CSV
        // tests); resetting it keeps it from pointing at a window about to be destroyed.
        Module1::useMyParent = nullptr;
        w.reset();
        // Runs after the window is reset, so dialogs closed during the test are freed after their
        // parent is gone.
        dialogtest::FreeClosedDialogs();
        // Unpins the clock so later tests start from real time unless they pin it again.
        Date::SetNowForTesting(nullptr);
    }

    // The path is returned even if the write fails; the failed EXPECT marks the test, and the case
    // then goes on to the import.
    QString WriteFile(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(testledger::WriteAll(path, bytes));
        return path;
    }

    // Every register row as its cells joined by "|".
    QStringList Register() const { return RegisterOf(*w); }
    // Eight columns per row in this order: date, number, payee, category, memo, payment, deposit,
    // balance, e.g. "3/1/2024||Opening Balance||||1,000.00|1,000.00". It is static so it can also
    // read the second window in the typed-rows comparison.
    static QStringList RegisterOf(const Window1& window)
    {
        QStringList rows;
        platform::Listbox* list = window.Listbox1();
        for (int r = 0; r < list->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << list->Cell(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // File > Import > Import QIF of the file's first account; the accounts it listed.
    QStringList ImportQif(const QString& file)
    {
        // The file chooser that _mnuImportQIF_Action opens takes this queued path.
        dialogs->files.push_back(file);
        QStringList accounts;
        // The callback runs once the QIF window is shown modally. Everything inside it happens
        // while the window is open, and accounts is filled by reference for the caller.
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmQIFImport&>(d);
            // Loads the file; pmAccounts is only filled after this call. The Import press that
            // follows takes the account preselected at index 0.
            f.Timer1_Action();
            for (int i = 0; i < f.pmAccounts()->count(); ++i)
                accounts << f.pmAccounts()->itemText(i);
            f.PushButton1_Action();
        });
        // Returns only after the modal window closes, so accounts is complete by then and stays
        // empty if the window never opened.
        w->_mnuImportQIF_Action();
        return accounts;
    }

    // Sets every pop-up of the CSV wizard: the item per target, Date first; kNone for "(none)".
    static constexpr int kNone = -2;
    // Entry k of mapping sets the pop-up of csv::Target(k), in the order Date, Check, Payee,
    // Category, Memo, Payment, Deposit. kNone picks the last item, which is "(none)" on every
    // pop-up except Date's. For example {0, kNone, 1, kNone, kNone, 2, 3} reads Date from field 0
    // and Payee from field 1, Payment from field 2 and Deposit from field 3, and leaves the rest
    // empty.
    static void SetMapping(frmCSVImport& f, const std::array<int, 7>& mapping)
    {
        for (int k = 0; k < 7; ++k) {
            QComboBox* popup = f.Popup(csv::Target(k));
            const int item = mapping[std::size_t(k)];
            popup->setCurrentIndex(item == kNone ? popup->count() - 1 : item);
        }
    }
    // Snapshot of the seven selected items, used to show that a refused import leaves the mapping
    // as it was set.
    static std::array<int, 7> MappingOf(const frmCSVImport& f)
    {
        std::array<int, 7> items{};
        for (int k = 0; k < 7; ++k)
            items[std::size_t(k)] = f.Popup(csv::Target(k))->currentIndex();
        return items;
    }
    // One preview line as seven cells in target order, the same order SetMapping uses.
    static QStringList PreviewRow(const frmCSVImport& f, int row)
    {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << f.Listbox1()->Cell(row, c);
        return cells;
    }
    // The register rows an import added to the two of SetUp.
    QStringList Added() const
    {
        // Drops rows whose payee cell is one of the two baseline payees. An imported row with one
        // of those payees would be dropped too.
        QStringList added = Register();
        added.removeIf(
            [](const QString& row) { return row.contains("|Opening Balance|") || row.contains("|Hardware Hub|"); });
        return added;
    }

    // The ledger in register order, as the register must show it.
    QStringList Payees() const
    {
        QStringList payees;
        // myRecords in ledger order; the expectations treat this as the register order.
        for (const cRecordPtr& r : w->myRecords)
            payees << r->Payee;
        return payees;
    }
};

// ---- QIF

TEST_F(ImportWindows, QifImportsTheChosenAccountAndMarksTheLedgerChanged)
{
    // Taken by the chooser; its accounts are listed in the window once Timer1_Action has loaded
    // it.
    dialogs->files.push_back(testledger::TestData("Accounts.qif"));
    QStringList accounts;
    int result = -1;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmQIFImport&>(d);
        EXPECT_EQ(f.windowTitle(), "QIF Import");
        // Loading preselects the first account, as the next check shows.
        f.Timer1_Action();
        for (int i = 0; i < f.pmAccounts()->count(); ++i)
            accounts << f.pmAccounts()->itemText(i);
        EXPECT_EQ(f.pmAccounts()->currentIndex(), 0);
        // Down on a closed, non-editable combo box selects the next item, so the import takes the
        // second account, not the preselected first.
        QTest::keyClick(f.pmAccounts(), Qt::Key_Down);
        QTest::keyClick(f.pmAccounts(), Qt::Key_Return); // no default button: nothing happens
        EXPECT_TRUE(f.isVisible());
        // Return on the focused "Import" presses it, as Space does.
        f.PushButton1()->setFocus();
        QTest::keyClick(f.PushButton1(), Qt::Key_Return);
        // Read inside the script because the window has closed by the time the handler returns.
        result = f.result();
    });
    // Cleared first, so the check after the handler shows that the handler itself set it to the
    // main window.
    Module1::useMyParent = nullptr;
    w->_mnuImportQIF_Action();

    EXPECT_EQ(Module1::useMyParent, w.get());
    EXPECT_EQ(accounts, QStringList({"Everyday Checking", "Rewards Card"})); // CR LF file, list skipped
    EXPECT_EQ(result, QDialog::Accepted);
    // The running balance is traced from 1,000.00: minus 19.99 gives 980.01, minus 64.00 gives
    // 916.01, and minus the baseline 25.00 gives 891.01.
    EXPECT_EQ(Register(),
              QStringList({
                  "3/1/2024||Opening Balance||||1,000.00|1,000.00",
                  "3/2/2024||Book Nook|Books||19.99||980.01",
                  "3/6/2024||Gas & Go|Auto||64.00||916.01",
                  "3/10/2024||Hardware Hub|Home||25.00||891.01",
              }));
    EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Book Nook", "Gas & Go", "Hardware Hub"}));
    // Every row is dated on or before the pinned 3/20, so the label equals the last balance,
    // 891.01.
    EXPECT_EQ(w->lblBalanceToday()->text(), "$891.01");
    EXPECT_TRUE(dialogs->Messages().isEmpty());

    // An import is an unsaved change: closing asks to save it.
    EXPECT_TRUE(w->isDirty);
    // The queued Cancel answers the save prompt that the dirty flag causes; the single message
    // confirms that prompt was the only box shown.
    dialogs->buttons.push_back(platform::DialogButton::Cancel);
    EXPECT_TRUE(w->Event_CancelClose());
    EXPECT_EQ(dialogs->Messages(), QStringList{"Save Changes?"});
}

TEST_F(ImportWindows, QifExportWithoutAccountsIsOneAccountNamedAfterTheFile)
{
    // No account list in the file, so the window offers a single account named from the file name
    // without its extension.
    const QStringList accounts = ImportQif(testledger::TestData("Bank Export.qif"));
    EXPECT_EQ(accounts, QStringList{"Bank Export"});
    EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Grocery Barn", "Hardware Hub", "Refund"}));
    // Column 0 is the date, and column 6 of row 3 is the deposit column of the Refund row.
    EXPECT_EQ(w->Listbox1()->Cell(1, 0), "3/5/2024");
    EXPECT_EQ(w->Listbox1()->Cell(3, 6), "150.00");
}

TEST_F(ImportWindows, QifFromAnotherProgramArrivesInItsCenturyWithoutItsLists)
{
    // Two-digit years, a memo that mentions "!Account", a category list and a memorized
    // list after the transactions.
    const QStringList accounts = ImportQif(testledger::TestData("Old Export.qif"));
    EXPECT_EQ(accounts, QStringList{"Old Export"});
    EXPECT_TRUE(dialogs->Messages().isEmpty());
    // The imported rows predate the opening balance, so the balance starts negative. Tracing it:
    // -1,400.00, plus 2,000.00 gives 600.00, minus 45.50 gives 554.50, plus 1,000.00 gives
    // 1,554.50, and minus 25.00 gives 1,529.50.
    EXPECT_EQ(Register(),
              QStringList({
                  "6/17/1997|1042|Riverside Rentals|Housing|June rent|1,400.00||-1,400.00",
                  "8/1/1997||Acme Payroll|Salary|moved from !Account Savings||2,000.00|600.00",
                  "12/31/1999||Corner Market|Food||45.50||554.50",
                  "3/1/2024||Opening Balance||||1,000.00|1,554.50",
                  "3/10/2024||Hardware Hub|Home||25.00||1,529.50",
              }));
    EXPECT_EQ(w->lblBalanceToday()->text(), "$1,529.50");
}

TEST_F(ImportWindows, QifFromABanksWebExportArrivesWithItsYearsSince1900)
{
    // "!Type:Checking", years written as years since 1900 with text run into them, and a
    // category list after the transactions.
    const QStringList accounts = ImportQif(testledger::TestData("Web Bank.qif"));
    EXPECT_EQ(accounts, QStringList{"Web Bank"});
    EXPECT_TRUE(dialogs->Messages().isEmpty());
    // Traced the same way: -250.00, plus 1,200.00 gives 950.00, minus 45.10 gives 904.90, then the
    // baseline rows.
    EXPECT_EQ(Register(),
              QStringList({
                  "3/25/1999||ATM Withdrawal||Share Withdrawal|250.00||-250.00",
                  "12/31/1999||Payroll|Salary|||1,200.00|950.00",
                  "1/2/2000|1001|City Water|Utilities||45.10||904.90",
                  "3/1/2024||Opening Balance||||1,000.00|1,904.90",
                  "3/10/2024||Hardware Hub|Home||25.00||1,879.90",
              }));
    EXPECT_TRUE(w->isDirty);
}

TEST_F(ImportWindows, QifRegistersOfAnyNameImportAndAFileWithoutTransactionsSaysSo)
{
    // One case per file text; every case is written to the same file name, so the expected message
    // can name it.
    const struct {
        const char* text;
        QStringList payees; // added, in register order; empty: nothing found
    } cases[] = {
        {"!Type:Credit Card\nD3/2/24\nT-5.00\nPCard\n^\n", {"Card"}},
        {"!Type:Savings\r\nD3/2/24\r\nT5.00\r\nPInterest\r\n^\r\n", {"Interest"}},
        {"hello world", {}},
        {"!Type:Cat\nNFood\nDGroceries\nE\n^\n", {}},
        {"!Type:Bank\n^\n^\n", {}},
        // Tag, payee and category lists that current exports write, before or after the account.
        {"!Type:Tag\nNVacation\nDTrips abroad\n^\n!Type:Bank\nD3/2/24\nT-5.00\nPTagged\n^\n", {"Tagged"}},
        {"!Type:Bank\r\nD3/2/24\r\nT-5.00\r\nPBefore Lists\r\n^\r\n!Type:Tag\r\nNVacation\r\nDTrips abroad\r\n^\r\n"
         "!Type:Payee\r\nPCorner Shop\r\n^\r\n!Type:Category\r\nNFood\r\nDGroceries\r\nE\r\n^\r\n"
         "!Type:Memorized Payee\r\nKP\r\nPRent\r\nT-900.00\r\n^\r\n",
         {"Before Lists"}},
        {"!Type:Tag\nNVacation\nDTrips abroad\n^\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh two-record window per case; shown is cleared separately because dialogs outlives
        // TearDown.
        TearDown();
        SetUp();
        dialogs->shown.clear();
        const QStringList before = Payees();
        bool open = true;
        // Overwrites the previous case's statement.qif in the shared temporary directory.
        dialogs->files.push_back(WriteFile("statement.qif", c.text));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmQIFImport&>(d);
            f.Timer1_Action();
            f.PushButton1_Action();
            open = f.isVisible();
        });
        w->_mnuImportQIF_Action();
        // The window closes in every case here, both after an import and after the nothing-found
        // message.
        EXPECT_FALSE(open);
        if (c.payees.isEmpty()) {
            EXPECT_EQ(dialogs->Messages(),
                      QStringList{"No transaction was found in \"statement.qif\". Nothing was imported."});
            EXPECT_EQ(Payees(), before);
            EXPECT_FALSE(w->isDirty);
        } else {
            EXPECT_TRUE(dialogs->Messages().isEmpty());
            // Each non-empty case adds one payee; its 3/2/24 date lands in 2024, between the two
            // baseline rows.
            EXPECT_EQ(Payees(), QStringList({"Opening Balance", c.payees[0], "Hardware Hub"}));
            EXPECT_TRUE(w->isDirty);
        }
    }
}

// An empty account of several says so and leaves the list, so that another can be chosen.
TEST_F(ImportWindows, QifAccountWithoutTransactionsSaysSoAndLetsAnotherBeChosen)
{
    // Two accounts; the first, Empty, has a type header but no transaction, and the second, Full,
    // has one transaction.
    dialogs->files.push_back(WriteFile("Two.qif",
                                       "!Account\nNEmpty\nTBank\n^\n!Type:Bank\n"
                                       "!Account\nNFull\nTBank\n^\n!Type:Bank\nD3/2/24\nT-5.00\nPKiosk\n^\n"));
    QStringList afterEmpty;
    bool openAfterEmpty = false, openAfterFull = true;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmQIFImport&>(d);
        f.Timer1_Action();
        // The first press tries the preselected Empty account: a message appears, the ledger is
        // unchanged and the window stays open.
        f.PushButton1_Action();
        openAfterEmpty = f.isVisible();
        afterEmpty = Payees();
        // Picking Full and pressing again imports its one row and closes the window.
        f.pmAccounts()->setCurrentIndex(1);
        f.PushButton1_Action();
        openAfterFull = f.isVisible();
    });
    w->_mnuImportQIF_Action();
    EXPECT_EQ(dialogs->Messages(),
              QStringList{"No transaction was found in the account \"Empty\" of \"Two.qif\". Nothing was imported."});
    EXPECT_TRUE(openAfterEmpty);
    EXPECT_EQ(afterEmpty, QStringList({"Opening Balance", "Hardware Hub"}));
    EXPECT_FALSE(openAfterFull);
    EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Kiosk", "Hardware Hub"}));
}

TEST_F(ImportWindows, QifWithAnUnreadableDateOrAmountOrFileAddsNothing)
{
    const QStringList before = Register();
    const QString bad = WriteFile("bad.qif", "!Type:Bank\nD3/5/24\nPA\n^\nD13/45/2024\nPB\n^\n");
    QFile fixture(testledger::TestData("Old Export.qif"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray oldExport = fixture.readAll();
    const auto badAmount = [&](const char* name, const char* amount) {
        return WriteFile(name, QByteArray(oldExport).replace("T-45.50", QByteArray("T") + amount));
    };
    const auto amountMessage = [](const char* amount) {
        return QStringLiteral(
                   "Transaction 3 (line 16) has an amount that cannot be read: \"%1\". Nothing was imported.")
            .arg(QString::fromUtf8(amount));
    };
    const struct {
        std::optional<QString> file;
        QStringList messages;
        bool staysOpen;
    } cases[] = {
        {bad, {"Transaction 2 (line 5) has a date that cannot be read: \"13/45/2024\". Nothing was imported."}, true},
        {badAmount("dollar.qif", "$20.00"), {amountMessage("$20.00")}, true},
        {badAmount("brackets.qif", "(8.00)"), {amountMessage("(8.00)")}, true},
        {badAmount("word.qif", "abc"), {amountMessage("abc")}, true},
        {dir.filePath("missing.qif"), {"Error opening QIF file."}, false},
        {std::nullopt, {}, false}, // the file dialog cancelled
    };
    for (const auto& c : cases) {
        dialogs->shown.clear();
        // nullopt makes the chooser behave as cancelled.
        dialogs->files.push_back(c.file);
        bool open = false;
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmQIFImport&>(d);
            f.Timer1_Action();
            // The load may already have closed the window (missing file), and then there is
            // nothing to press.
            if (f.isVisible())
                f.PushButton1_Action();
            open = f.isVisible();
        });
        w->_mnuImportQIF_Action();
        // Frees the window closed in this pass before the next pass opens another.
        dialogtest::FreeClosedDialogs();
        QStringList messages = dialogs->Messages();
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(open, c.staysOpen); // after a refusal another account can still be chosen
        EXPECT_EQ(Register(), before);
        EXPECT_EQ(w->myRecords.size(), 2u);
        EXPECT_FALSE(w->isDirty);
    }
}

// ---- CSV

TEST_F(ImportWindows, CsvWizardMapsPreviewsAndImportsThroughTheEntryRow)
{
    // Taken by the chooser that _mnuImportCSV_Action opens.
    dialogs->files.push_back(testledger::TestData("Bank.csv"));
    QStringList previewAll, previewData;
    int result = -1;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        // Reads the file and, since it has lines, shows page 1 with the pop-ups; a blank file
        // stays on page 0 instead (tested below).
        f.Event_Open();
        ASSERT_EQ(f.PagePanel1()->currentIndex(), 1);
        QStringList items;
        for (int i = 0; i < f.pmDate()->count(); ++i)
            items << f.pmDate()->itemText(i);
        // The pop-up items are the fields of the file's first line.
        EXPECT_EQ(items, QStringList({"Date", "Description", "Category", "Amount", "Deposit", "Check"}));
        // Six fields: the seventh pop-up has nothing, so neither the preview nor "Import" works yet.
        EXPECT_EQ(f.pmMemo()->currentIndex(), 4);
        EXPECT_EQ(f.pmDeposit()->currentIndex(), -1);
        EXPECT_FALSE(f.PushButton2()->isEnabled());
        EXPECT_EQ(f.Listbox1()->RowCount(), 0);

        // Check from field 5, Payee from Description, Category and Memo both from Category,
        // Payment from Amount and Deposit from Deposit. All seven pop-ups are now set, which
        // enables Import.
        const std::pair<QComboBox*, int> mapping[] = {{f.pmCheck(), 5}, {f.pmPayee(), 1},   {f.pmCategory(), 2},
                                                      {f.pmMemo(), 2},  {f.pmPayment(), 3}, {f.pmDeposit(), 4}};
        for (const auto& [popup, field] : mapping)
            popup->setCurrentIndex(field);
        EXPECT_TRUE(f.PushButton2()->isEnabled());
        // Without the header box the heading line is previewed as row 0, so previewAll starts with
        // "Date".
        for (int r = 0; r < f.Listbox1()->RowCount(); ++r)
            previewAll << f.Listbox1()->Cell(r, 0);
        // Ticking the box drops the heading, so row 0 becomes the first data line.
        f.CheckBox1()->setChecked(true);
        for (int c = 0; c < 7; ++c)
            previewData << f.Listbox1()->Cell(0, c);

        // Without the header box the heading line is a transaction whose date cannot be
        // read: nothing goes in, and the wizard stays to have the box ticked.
        f.CheckBox1()->setChecked(false);
        // Refused on the heading's date; the message is checked after the handler returns.
        f.PushButton2_Action();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(w->myRecords.size(), 2u);
        f.CheckBox1()->setChecked(true);
        // With the box ticked again the import goes in and the window closes as Accepted.
        f.PushButton2_Action();
        result = f.result();
    });
    Module1::useMyParent = nullptr;
    w->_mnuImportCSV_Action();

    EXPECT_EQ(previewAll, QStringList({"Date", "03/18/2024", "03/16/2024", "03/14/2024", "03/14/2024"}));
    EXPECT_EQ(previewData, QStringList({"03/18/2024", "", "Corner Market, Main St", "Food", "Food", "$45.00", ""}));
    EXPECT_EQ(dialogs->Messages(),
              QStringList{"Transaction 1 (line 1) has a date that cannot be read: \"Date\". Nothing was imported."});
    EXPECT_EQ(result, QDialog::Accepted);
    // Newest first in the file, in date order in the register; one day's lines in file order.
    EXPECT_EQ(Register(),
              QStringList({
                  "3/1/2024||Opening Balance||||1,000.00|1,000.00",
                  "3/10/2024||Hardware Hub|Home||25.00||975.00",
                  "3/14/2024||Acme Payroll|Salary|Salary||1,200.00|2,175.00",
                  "3/14/2024|1002|City Water|Utilities|Utilities|30.00||2,145.00",
                  "3/16/2024||The \"Best\" Books|Books|Books|12.50||2,132.50", // a doubled quote is one quote
                  "3/18/2024||Corner Market, Main St|Food|Food|45.00||2,087.50",
              }));
    EXPECT_EQ(w->Listbox1()->ListIndex(), 3); // the last line committed, as after typing it
    EXPECT_TRUE(w->isDirty);
    // The import leaves the entry row closed and New available, as after typing rows one by one.
    EXPECT_EQ(w->lbNewRecord()->RowCount(), 0);
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
}

TEST_F(ImportWindows, CsvTargetsLeftOnNoneStayEmptyAndTabFilesKeepTheirCommas)
{
    // The last item of every pop-up but Date's.
    const QString none = QStringLiteral("(none)");
    const struct {
        const char* file;
        int fields;
        std::array<int, 7> mapping; // item per pop-up, Date first; -2 for "(none)"
        QStringList preview; // line 1 as previewed
        QStringList added; // the register rows the import adds
    } cases[] = {
        // A signed Amount on Deposit with Payment on "(none)" keeps its sign; the balance goes nowhere.
        {"Signed Amounts.csv",
         4,
         {0, -2, 1, -2, -2, -2, 2},
         {"03/01/2024", "", "Rent", "", "", "", "-1,400.00"},
         {"3/1/2024||Rent|||1,400.00||-400.00", "3/5/2024||Paycheck||||2,000.00|1,600.00",
          "3/7/2024||Corner Market|||45.20||1,554.80"}},
        {"Tab Separated.csv",
         5,
         {0, -2, 1, -2, 2, 3, 4},
         {"03/02/2024", "", "Aunt May", "", "birthday, thanks!", "", "50.00"},
         {"3/2/2024||Aunt May||birthday, thanks!||50.00|1,050.00",
          "3/4/2024||Hardware Hub||nails, glue, tape|12.75||1,037.25"}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        dialogs->files.push_back(testledger::TestData(c.file));
        QStringList preview;
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            for (int k = 0; k < 7; ++k) {
                QComboBox* popup = f.Popup(csv::Target(k));
                // Every pop-up but Date's ends with "(none)", never preset.
                EXPECT_EQ(popup->count(), k == 0 ? c.fields : c.fields + 1);
                EXPECT_EQ(popup->itemText(popup->count() - 1) == none, k != 0);
                // Pop-up k preselects field k when the file has that many fields, otherwise
                // nothing. With 4 fields, Memo, Payment and Deposit start at -1, which is why
                // Import is disabled next.
                EXPECT_EQ(popup->currentIndex(), k < c.fields ? k : -1);
            }
            EXPECT_FALSE(f.PushButton2()->isEnabled());
            for (int k = 0; k < 7; ++k) {
                QComboBox* popup = f.Popup(csv::Target(k));
                popup->setCurrentIndex(c.mapping[std::size_t(k)] == -2 ? popup->count() - 1
                                                                       : c.mapping[std::size_t(k)]);
            }
            EXPECT_TRUE(f.PushButton2()->isEnabled());
            // Neither amount read from a field: nothing to import.
            const int payment = f.pmPayment()->currentIndex(), deposit = f.pmDeposit()->currentIndex();
            // Index c.fields is "(none)", because those pop-ups hold c.fields + 1 items.
            f.pmPayment()->setCurrentIndex(c.fields);
            f.pmDeposit()->setCurrentIndex(c.fields);
            EXPECT_FALSE(f.PushButton2()->isEnabled());
            // Restores the case's amounts before previewing and importing.
            f.pmPayment()->setCurrentIndex(payment);
            f.pmDeposit()->setCurrentIndex(deposit);
            f.CheckBox1()->setChecked(true);
            for (int col = 0; col < 7; ++col)
                preview << f.Listbox1()->Cell(0, col);
            f.PushButton2()->click();
        });
        w->_mnuImportCSV_Action();
        EXPECT_EQ(preview, c.preview) << c.file;
        EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join(u'\n').toStdString();
        QStringList added = Register();
        // Drops the baseline rows: the one with Opening Balance and the one starting "3/10/",
        // which is Hardware Hub.
        added.removeIf([](const QString& row) { return row.contains("Opening Balance") || row.startsWith("3/10/"); });
        EXPECT_EQ(added, c.added) << c.file;
    }
}

TEST_F(ImportWindows, CsvLineWithoutLineEndsShowsAndQuotesOnlyItsStart)
{
    // 200,000 bytes without a line end make one line of one field.
    const QString path = WriteFile("one line.csv", QByteArray(200'000, 'x'));
    dialogs->files.push_back(path);
    bool stays = false;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        f.Event_Open();
        // The pop-up item shows only the first 60 characters followed by U+2026.
        EXPECT_EQ(f.pmDate()->itemText(0), QString(60, u'x') + QChar(0x2026));
        // With one field, each non-Date pop-up holds field 0 and "(none)" at index 1. Only Payment
        // is given the field; Date keeps its preselected field 0.
        f.pmCheck()->setCurrentIndex(1);
        f.pmPayee()->setCurrentIndex(1);
        f.pmCategory()->setCurrentIndex(1);
        f.pmMemo()->setCurrentIndex(1);
        f.pmPayment()->setCurrentIndex(0);
        f.pmDeposit()->setCurrentIndex(1);
        // At most 1,000 characters plus the ellipsis, the same cut the long-field preview test
        // shows.
        EXPECT_LE(f.Listbox1()->Cell(0, 0).size(), 1001);
        // Refused on the unreadable date; the message quotes the same 60-character start. The
        // window stays open, and PushButton3_Action then closes it.
        f.PushButton2_Action();
        stays = f.isVisible();
        f.PushButton3_Action();
    });
    w->_mnuImportCSV_Action();
    EXPECT_TRUE(stays);
    EXPECT_EQ(dialogs->Messages(),
              QStringList{"Transaction 1 (line 1) has a date that cannot be read: \"" + QString(60, u'x')
                          + QStringLiteral(u"\u2026\". Nothing was imported.")});
    EXPECT_EQ(w->myRecords.size(), 2u);
}

TEST_F(ImportWindows, CsvWizardClosesByItselfOnABlankFileAndCancelImportsNothing)
{
    // A blank file is said in a message before the wizard goes; no file chosen says nothing.
    const QString blank = WriteFile("blank.csv", "  \r\n\r\n\t\n");
    // First a whitespace-only file, then a cancelled chooser.
    for (const std::optional<QString>& file : {std::optional<QString>(blank), std::optional<QString>()}) {
        dialogs->shown.clear();
        dialogs->files.push_back(file);
        bool timerStarted = false;
        int result = -1;
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            // Nothing to map, so the window stays on page 0 and starts Timer1; calling its handler
            // closes the window as Rejected.
            EXPECT_EQ(f.PagePanel1()->currentIndex(), 0);
            timerStarted = f.Timer1()->isActive();
            f.Timer1_Action();
            result = f.result();
        });
        w->_mnuImportCSV_Action();
        EXPECT_TRUE(timerStarted);
        EXPECT_EQ(result, QDialog::Rejected);
        // The message appears only when a file was actually chosen.
        EXPECT_EQ(dialogs->Messages(),
                  file ? QStringList{"No transaction was found in \"blank.csv\". Nothing was imported."}
                       : QStringList{});
        EXPECT_EQ(w->myRecords.size(), 2u);
        EXPECT_FALSE(w->isDirty);
    }
    dialogs->shown.clear();
    // Cancel on page 1.
    dialogs->files.push_back(testledger::TestData("Bank.csv"));
    // Set beforehand so the check after Cancel shows the CSV handler cleared it.
    Module1::gString = "last search";
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        f.Event_Open();
        // Cancel on the mapping page closes the window without importing.
        f.PushButton3()->click();
    });
    w->_mnuImportCSV_Action();
    EXPECT_TRUE(Module1::gString.isEmpty());
    EXPECT_TRUE(dialogs->Messages().isEmpty());
    EXPECT_EQ(w->myRecords.size(), 2u);
    EXPECT_FALSE(w->isDirty);
}

// A bank's Debit column written negative and a card's Credit column written negative: with
// both on Payment and Deposit, each is read by its size. One signed column on Payment or
// on Deposit alone keeps its sign.
TEST_F(ImportWindows, CsvDebitAndCreditColumnsAreReadByTheirSize)
{
    // One signed column: a positive charge and a negative refund.
    const QString cardAmounts = WriteFile("Card Amounts.csv",
                                          "Date,Description,Amount\n"
                                          "03/02/2024,COFFEE SHOP DOWNTOWN,4.50\n"
                                          "03/09/2024,BOOK NOOK REFUND,-19.99\n");
    const struct {
        QString file;
        std::array<int, 7> mapping;
        QStringList preview; // the first line after the header
        QStringList added;
    } cases[] = {
        {testledger::TestData("Debit Credit.csv"),
         {0, kNone, 1, kNone, kNone, 2, 3},
         {"03/12/2024", "", "CORNER MARKET #221", "", "", "45.20", ""},
         {"3/12/2024||CORNER MARKET #221|||45.20||929.80", "3/13/2024||PAYROLL ACME CORP||||2,000.00|2,929.80",
          "3/15/2024||RIVERSIDE RENTALS|||1,400.00||1,529.80", "3/15/2024||ATM WITHDRAWAL|||60.00||1,469.80",
          "3/18/2024||INTEREST PAID||||0.37|1,470.17"}},
        {testledger::TestData("Card Credits.csv"),
         {0, kNone, 2, 3, kNone, 4, 5},
         {"03/02/2024", "", "COFFEE SHOP DOWNTOWN", "Dining", "", "4.50", ""},
         {"3/2/2024||COFFEE SHOP DOWNTOWN|Dining||4.50||995.50", "3/5/2024||BOOK NOOK, MAIN ST|Shopping||19.99||975.51",
          "3/8/2024||PAYMENT - THANK YOU|Payment/Credit|||250.00|1,225.51",
          "3/9/2024||BOOK NOOK, MAIN ST|Shopping|||19.99|1,245.50"}},
        // A card's one signed column on Payment: refunds, written negative, are deposits.
        {cardAmounts,
         {0, kNone, 1, kNone, kNone, 2, kNone},
         {"03/02/2024", "", "COFFEE SHOP DOWNTOWN", "", "", "4.50", ""},
         {"3/2/2024||COFFEE SHOP DOWNTOWN|||4.50||995.50", "3/9/2024||BOOK NOOK REFUND||||19.99|1,015.49"}},
        // A bank's one signed column on Deposit: withdrawals, written negative, are payments.
        {testledger::TestData("Signed Amounts.csv"),
         {0, kNone, 1, kNone, kNone, kNone, 2},
         {"03/01/2024", "", "Rent", "", "", "", "-1,400.00"},
         {"3/1/2024||Rent|||1,400.00||-400.00", "3/5/2024||Paycheck||||2,000.00|1,600.00",
          "3/7/2024||Corner Market|||45.20||1,554.80"}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        dialogs->files.push_back(c.file);
        QStringList preview;
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            SetMapping(f, c.mapping);
            f.CheckBox1()->setChecked(true);
            preview = PreviewRow(f, 0);
            f.PushButton2()->click();
        });
        w->_mnuImportCSV_Action();
        EXPECT_EQ(preview, c.preview) << c.file.toStdString();
        EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join(u'\n').toStdString();
        EXPECT_EQ(Added(), c.added) << c.file.toStdString();
        // The ledger grows by exactly the rows the case adds, so no row is doubled or lost.
        EXPECT_EQ(w->myRecords.size(), 2u + std::size_t(c.added.size()));
        EXPECT_TRUE(w->isDirty);
    }

    // The preview shows a negative debit as it will arrive, the "$" kept.
    TearDown();
    SetUp();
    // A Debit written "$-5.00" and a Credit written "-$6.00", sign and dollar sign in both orders.
    dialogs->files.push_back(
        WriteFile("dollars.csv", "Date,Payee,Debit,Credit\n3/2/2024,A,$-5.00,\n3/3/2024,B,,-$6.00\n"));
    QStringList first, second;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        f.Event_Open();
        SetMapping(f, {0, kNone, 1, kNone, kNone, 2, 3});
        f.CheckBox1()->setChecked(true);
        first = PreviewRow(f, 0);
        second = PreviewRow(f, 1);
        f.PushButton2_Action();
    });
    w->_mnuImportCSV_Action();
    // The preview drops the sign and keeps the "$". The rows arrive as a 5.00 payment (995.00) and
    // a 6.00 deposit (1,001.00).
    EXPECT_EQ(first, QStringList({"3/2/2024", "", "A", "", "", "$5.00", ""}));
    EXPECT_EQ(second, QStringList({"3/3/2024", "", "B", "", "", "", "$6.00"}));
    EXPECT_EQ(Added(), QStringList({"3/2/2024||A|||5.00||995.00", "3/3/2024||B||||6.00|1,001.00"}));
}

// Exporters that end a line after its last non-empty field: what a line leaves out reads
// as empty, as trailing commas would give.
TEST_F(ImportWindows, CsvLinesThatLeaveOutTheirEmptyLastFieldsImport)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::array<int, 7> mapping;
        QStringList added;
    } cases[] = {
        {"Memo Last.csv",
         "Date,Payee,Amount,Memo\r\n03/02/2024,LUNCH,-12.50,with Sam\r\n03/03/2024,SHORT,-3.00\r\n",
         {0, kNone, 1, kNone, 3, kNone, 2},
         {"3/2/2024||LUNCH||with Sam|12.50||987.50", "3/3/2024||SHORT|||3.00||984.50"}},
        {"Debit Credit Short.csv",
         "Date,Description,Debit,Credit\n03/02/2024,COFFEE,4.50\n03/03/2024,PAYROLL,,100.00\n"
         "03/04/2024,FEE,-1.25\n",
         {0, kNone, 1, kNone, kNone, 2, 3},
         {"3/2/2024||COFFEE|||4.50||995.50", "3/3/2024||PAYROLL||||100.00|1,095.50", "3/4/2024||FEE|||1.25||1,094.25"}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        dialogs->files.push_back(WriteFile(c.name, c.bytes));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            SetMapping(f, c.mapping);
            f.CheckBox1()->setChecked(true);
            // click() goes through the button's clicked signal, unlike the direct
            // PushButton2_Action calls elsewhere.
            f.PushButton2()->click();
        });
        w->_mnuImportCSV_Action();
        EXPECT_TRUE(dialogs->Messages().isEmpty()) << dialogs->Messages().join(u'\n').toStdString();
        EXPECT_EQ(Added(), c.added) << c.name;
    }
}

// A line that does not fit the first line refuses the whole import and names the line:
// nothing is added, and the wizard stays with its mapping.
TEST_F(ImportWindows, CsvLineThatDoesNotFitOrCannotBeReadRefusesTheImportNamingItsLine)
{
    const struct {
        const char* name;
        QByteArray bytes;
        std::array<int, 7> mapping;
        const char* message;
    } cases[] = {
        // An unquoted thousands comma, after a blank line before the header and one between
        // lines: lines as an editor numbers them.
        {"Thousands.csv",
         "\r\nDate,Description,Amount\r\n04/18/2024,OK,5.00\r\n\r\n04/19/2024,UNQUOTED THOUSANDS,1,234.56\r\n",
         {0, kNone, 1, kNone, kNone, kNone, 2},
         "Line 5 has 4 fields where the first line has 3. Nothing was imported."},
        {"Short.csv",
         "Date,Description,Amount\n04/13/2024,OK,5.00\n04/14/2024,SHORT LINE\n",
         {0, kNone, 1, kNone, kNone, 2, kNone},
         "Line 3 has 2 fields where the first line has 3. Nothing was imported."},
        // A line that ends before its debit and credit would lose its amount.
        {"No Amount.csv",
         "Date,Description,Debit,Credit\n05/01/2024,COFFEE,4.50\n05/01/2024,COFFEE\n",
         {0, kNone, 1, kNone, kNone, 2, 3},
         "Line 3 has 2 fields where the first line has 4. Nothing was imported."},
        // In a tab file a comma is text, and an extra tab field is not.
        {"Tabs.tsv",
         "Date\tPayee\tAmount\n03/02/2024\tAunt May, Uncle Ben\t50.00\n03/03/2024\tHub\t12.75\tEXTRA\n",
         {0, kNone, 1, kNone, kNone, kNone, 2},
         "Line 3 has 4 fields where the first line has 3. Nothing was imported."},
        // A European bank's tab file writes a decimal comma; read as a thousands comma it
        // would make 5,00 five hundred.
        {"European.tsv",
         "Date\tDescription\tAmount\r\n03/04/2024\tBAKERY\t-12.50\r\n03/05/2024\tGROCER\t-5,00\r\n",
         {0, kNone, 1, kNone, kNone, kNone, 2},
         "Transaction 2 (line 3) has an amount that cannot be read: \"-5,00\". Nothing was imported."},
        {"Debits.csv",
         "Date,Description,Debit,Credit\n03/04/2024,BAKERY,\"1,2\",\n",
         {0, kNone, 1, kNone, kNone, 2, 3},
         "Transaction 1 (line 2) has an amount that cannot be read: \"1,2\". Nothing was imported."},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Without this, messages from the previous pass would add to this pass's list.
        dialogs->shown.clear();
        // An open edit in the entry row is left as it is.
        w->Listbox1()->SetListIndex(1);
        w->btnEditRecord_Action();
        w->lbNewRecord()->SetCell(0, 2, "Hardware Hub Inc");
        // Taken with the edit open; the refused import must leave the register exactly like this.
        const QStringList before = Register();
        dialogs->files.push_back(WriteFile(c.name, c.bytes));
        bool open = false;
        std::array<int, 7> kept{};
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            SetMapping(f, c.mapping);
            f.CheckBox1()->setChecked(true);
            const std::array<int, 7> set = MappingOf(f);
            f.PushButton2()->click();
            open = f.isVisible();
            kept = MappingOf(f);
            // The refused import keeps every pop-up as set and the header box ticked, so the file
            // can be fixed and retried.
            EXPECT_EQ(kept, set);
            EXPECT_TRUE(f.CheckBox1()->isChecked());
            // Closes the wizard so the modal call returns.
            f.PushButton3_Action();
        });
        w->_mnuImportCSV_Action();
        EXPECT_EQ(dialogs->Messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(Register(), before);
        // The edited payee has not reached the ledger: a refused import does not record the open
        // edit.
        EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Hardware Hub"}));
        EXPECT_TRUE(w->isEdit);
        // Abandons the edit; isDirty false then shows that neither the import nor the edit changed
        // the ledger.
        w->btnCancel_Action();
        EXPECT_FALSE(w->isDirty);
    }
}

// A file of a header line alone, or of lines without a transaction: a message names the
// file; nothing is added and the wizard stays, so the header box can be cleared.
TEST_F(ImportWindows, CsvWithoutATransactionSaysSoAndStays)
{
    const struct {
        const char* name;
        QByteArray bytes;
        bool header;
    } cases[] = {
        {"Header Only.csv", "Date,Description,Amount\r\n", true},
        {"Empty Rows.csv", ",,,\r\n,,,\r\n\r\n , \"\" ,,\r\n", false},
        {"Empty Rows After Header.csv", "Date,Description,Amount\n,,\n\n", true},
    };
    for (const auto& c : cases) {
        dialogs->shown.clear();
        dialogs->files.push_back(WriteFile(c.name, c.bytes));
        bool open = false;
        int previewRows = -1;
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            SetMapping(f, {0, kNone, 1, kNone, kNone, kNone, 2});
            // Header Only and Empty Rows After Header are read with the box ticked, Empty Rows
            // with it clear.
            f.CheckBox1()->setChecked(c.header);
            f.PushButton2_Action();
            open = f.isVisible();
            // Clearing the box brings back the heading line as the only preview row, while lines
            // of empty fields are not previewed.
            f.CheckBox1()->setChecked(false);
            previewRows = f.Listbox1()->RowCount();
            f.PushButton3_Action();
        });
        w->_mnuImportCSV_Action();
        EXPECT_EQ(dialogs->Messages(),
                  QStringList{QStringLiteral("No transaction was found in \"%1\". Nothing was imported.")
                                  .arg(QString::fromUtf8(c.name))});
        EXPECT_TRUE(open) << c.name;
        EXPECT_EQ(previewRows, c.header ? 1 : 0) << c.name; // the header line, once the box is clear
        EXPECT_EQ(w->myRecords.size(), 2u);
        EXPECT_FALSE(w->isDirty);
    }
}

// The preview cuts a long field on its text, its quoted commas restored.
TEST_F(ImportWindows, CsvPreviewCutsALongFieldOnItsText)
{
    const QByteArray commas95(95, ',');
    const QByteArray commas1500(1500, ',');
    dialogs->files.push_back(
        WriteFile("commas.csv", "Date,Payee,Memo,Amount\n3/2/2024,\"" + commas95 + "\",\"" + commas1500 + "\",5.00\n"));
    QStringList preview;
    ScriptedModal modal([&](QDialog& d) {
        auto& f = dynamic_cast<frmCSVImport&>(d);
        f.Event_Open();
        SetMapping(f, {0, kNone, 1, kNone, 2, kNone, 3});
        f.CheckBox1()->setChecked(true);
        preview = PreviewRow(f, 0);
        f.PushButton2_Action();
    });
    w->_mnuImportCSV_Action();
    // 95 characters are shown whole; the memo is cut to 1,000 plus U+2026 in the preview only.
    EXPECT_EQ(preview[2], QString::fromLatin1(commas95));
    EXPECT_EQ(preview[4], QString(1000, u',') + QChar(0x2026));
    // Three records, the import at index 1 between 3/1 and 3/10; the ledger keeps the full memo.
    ASSERT_EQ(w->myRecords.size(), 3u);
    EXPECT_EQ(w->myRecords[1]->Payee, QString::fromLatin1(commas95));
    EXPECT_EQ(w->myRecords[1]->Memo, QString::fromLatin1(commas1500));
    EXPECT_EQ(w->myRecords[1]->Amount, 5.0);
}

// ---- Statements

TEST_F(ImportWindows, StatementWindowsImportEachLayout)
{
    const struct {
        bool card;
        int mode; // Debit, Credit, Check
        bool lastYear;
        const char* text;
        QStringList added; // date|number|payee|amount of each new record, in register order
    } cases[] = {
        {false,
         0,
         false,
         "XXXX 1234\r\nFROM 3/1 TO 3/31\r\n3/15 45.00 CORNER MARKET, MAIN ST\r\n\r\n",
         {"3/15/2024||CORNER MARKET; MAIN ST|-45"}},
        {false, 1, false, "3/16 $1,234.50 PAYROLL DEPOSIT\n", {"3/16/2024||PAYROLL DEPOSIT|1234.5"}},
        {false, 2, false, "101 3/03 $50.00 i\n102*i 3/04 $7.25\n", {"3/3/2024|101||-50", "3/4/2024|102||-7.25"}},
        {false,
         0,
         true,
         "12/28 10.00 GIFT SHOP\n1/03 5.00 BAKERY\n",
         {"12/28/2023||GIFT SHOP|-10", "1/3/2024||BAKERY|-5"}},
        {true, 0, false, "3/03 3/05 7781 COFFEE SHOP DOWNTOWN 4.50\n", {"3/5/2024||COFFEE SHOP DOWNTOWN|-4.5"}},
        // Columns copied from a statement page, set apart by runs of blanks or by tabs.
        {false,
         0,
         false,
         "3/5  45.00  CORNER\n3/6\t12.00\tBOOK  SHOP\t\n",
         {"3/5/2024||CORNER|-45", "3/6/2024||BOOK SHOP|-12"}},
        {true, 0, false, "3/03\t3/07\t7781\tTEA HOUSE\t3.25\t\n", {"3/7/2024||TEA HOUSE|-3.25"}},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        QString title;
        // Both windows derive from StatementWindow, so one script serves the CC and Checking
        // cases.
        ScriptedModal modal([&](QDialog& d) {
            auto& s = dynamic_cast<StatementWindow&>(d);
            title = s.windowTitle();
            s.TextArea1()->setPlainText(QString::fromUtf8(c.text));
            s.cbLastYear()->setChecked(c.lastYear);
            // Only the Checking window has the Debit, Credit, Check pop-up; for the CC window the
            // cast gives null.
            if (auto* ch = dynamic_cast<frmImport53CH*>(&d))
                ch->PopupMenu1()->setCurrentIndex(c.mode);
            s.PushButton1()->click();
        });
        // PushButton1 opens the "CC" window, PushButton2 the "Checking" one, as the title check
        // confirms.
        if (c.card)
            w->PushButton1_Action();
        else
            w->PushButton2_Action();
        EXPECT_EQ(title, c.card ? "CC" : "Checking");
        QStringList added;
        // Each new record as date|number|payee|amount; for example the first case gives
        // "3/15/2024||CORNER MARKET; MAIN ST|-45", with the payee's comma turned into a semicolon
        // and the debit negative.
        for (const cRecordPtr& r : w->myRecords) {
            if (r->Payee != "Opening Balance" && r->Payee != "Hardware Hub")
                added << QStringLiteral("%1|%2|%3|%4")
                             .arg(r->DateText(), r->CheckNumber ? QString::number(r->CheckNumber) : QString(), r->Payee)
                             .arg(r->Amount);
        }
        EXPECT_EQ(added, c.added) << c.text;
        EXPECT_TRUE(w->isDirty);
        EXPECT_TRUE(dialogs->Messages().isEmpty()) << c.text;
    }
}

// A refused line, or a text without a transaction, is said in a message; nothing is
// imported and the window stays with the text as pasted.
TEST_F(ImportWindows, StatementThatCannotBeImportedKeepsTheWindowAndItsText)
{
    const struct {
        bool card;
        const char* text;
        const char* message;
    } cases[] = {
        {false, "3/15 45.00 CORNER MARKET\n12/05/24 10.00 DATED WITH A YEAR\n",
         "Line 2 has a date that cannot be read: \"12/05/24\". Nothing was imported."},
        {false, "3/15 45.00 CORNER MARKET\n\n3/12 CHECK 1006 45.00\n",
         "Line 3 has an amount that cannot be read: \"CHECK\". Nothing was imported."},
        {true, "3/03 3/05 7781 COFFEE N/A\n",
         "Line 1 has an amount that cannot be read: \"N/A\". Nothing was imported."},
        {false, "", statement::kNothingFound},
        {false, "XXXX 1234\n\t\n", statement::kNothingFound},
        {true, "\n", statement::kNothingFound},
    };
    for (const auto& c : cases) {
        // Kept to show that the window leaves the pasted text exactly as it was.
        const QString text = QString::fromUtf8(c.text);
        bool open = false;
        QString kept;
        ScriptedModal modal([&](QDialog& d) {
            auto& s = dynamic_cast<StatementWindow&>(d);
            s.TextArea1()->setPlainText(text);
            s.PushButton1()->click();
            open = s.isVisible();
            kept = s.TextArea1()->toPlainText();
            // Closes the window after its state is read, so the handler returns.
            s.reject();
        });
        // Taken after the script is installed but before the window opens; the window adds
        // nothing.
        const QStringList before = Register();
        c.card ? w->PushButton1_Action() : w->PushButton2_Action();
        EXPECT_EQ(dialogs->Messages(), QStringList{QString::fromUtf8(c.message)}) << c.text;
        EXPECT_TRUE(open) << c.text;
        EXPECT_EQ(kept, text);
        EXPECT_EQ(Register(), before);
        EXPECT_EQ(w->myRecords.size(), 2u);
        EXPECT_FALSE(w->isDirty);
        EXPECT_EQ(w->lbNewRecord()->RowCount(), 0);
        // No TearDown between cases here, since a refused statement changes nothing; only the
        // message list is reset.
        dialogs->shown.clear();
    }
}

TEST_F(ImportWindows, EscapeClosesAnImportWindowAndImportsNothing)
{
    // Only the CSV handler below takes this queued file.
    dialogs->files.push_back(testledger::TestData("Bank.csv"));
    std::vector<int> results;
    ScriptedModal modal([&](QDialog& d) {
        if (auto* csv = dynamic_cast<frmCSVImport*>(&d))
            csv->Event_Open();
        if (auto* s = dynamic_cast<StatementWindow*>(&d))
            s->TextArea1()->setPlainText("3/15 45.00 CORNER MARKET\n");
        // A QDialog rejects on Escape; the key goes to the focused widget when there is one.
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
        results.push_back(d.result());
    });
    // Then the CC and the Checking windows, so results hold three Rejected results in that order.
    w->_mnuImportCSV_Action();
    w->PushButton1_Action();
    w->PushButton2_Action();
    EXPECT_EQ(results, std::vector<int>(3, QDialog::Rejected));
    EXPECT_EQ(w->myRecords.size(), 2u);
    EXPECT_FALSE(w->isDirty);
}

// An edit left open in the entry row is recorded before the import, as Record would, and
// the imported rows arrive as new records beside it.
TEST_F(ImportWindows, AnOpenEditIsRecordedFirst)
{
    // Opens an edit of the Hardware Hub row and changes its payee without pressing Record.
    w->Listbox1()->SetListIndex(1);
    w->btnEditRecord_Action();
    ASSERT_TRUE(w->isEdit);
    w->lbNewRecord()->SetCell(0, 2, "Hardware Hub Inc");
    ScriptedModal modal([&](QDialog& d) {
        auto& s = dynamic_cast<StatementWindow&>(d);
        s.TextArea1()->setPlainText("3/12 9.99 LUNCH\n");
        // The edit is recorded first, then LUNCH on 3/12 arrives after it as a new record.
        s.PushButton1_Action();
    });
    w->PushButton2_Action();
    EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Hardware Hub Inc", "LUNCH"}));
    // Only the payee was edited; the amount stays -25.
    EXPECT_EQ(w->myRecords[1]->Amount, -25);
    EXPECT_FALSE(w->isEdit);
    EXPECT_TRUE(dialogs->Messages().isEmpty());

    // An edit the entry row refuses stays open, and nothing is imported.
    w->Listbox1()->SetListIndex(1);
    w->btnEditRecord_Action();
    // Column 0 is the date; the month of 13 makes recording the edit fail.
    w->lbNewRecord()->SetCell(0, 0, "13/45/2024");
    bool open = false;
    ScriptedModal refused([&](QDialog& d) {
        auto& s = dynamic_cast<StatementWindow&>(d);
        s.TextArea1()->setPlainText("3/13 1.00 SNACK\n");
        s.PushButton1_Action();
        open = s.isVisible();
    });
    w->PushButton2_Action();
    EXPECT_TRUE(open);
    EXPECT_TRUE(w->isEdit);
    // Still three records: the refused edit blocks the SNACK row too.
    EXPECT_EQ(w->myRecords.size(), 3u);
    // The entry row's own "Invalid Date" box comes first, then the import's refusal.
    EXPECT_EQ(dialogs->Messages(),
              QStringList({"Invalid Date", "The record being edited could not be recorded. Nothing was imported."}));
}

// ---- Committing through the entry row

// Rows committed as an import end as the same ledger and register as the same rows typed
// one by one, with the date filter off and on.
TEST_F(ImportWindows, AnImportEndsAsTheSameRowsTypedOneByOne)
{
    // Rows in entry-row column order: date, number, payee, category, memo, payment, deposit. They
    // cover a date before all records, one after today, and two on the baseline's 3/10.
    const std::vector<importer::EntryTexts> rows = {
        {"3/18/2024", "", "Newest", "Food", "", "45.00", ""},
        {"3/10/2024", "", "Same day as a record", "", "", "", "100"},
        {"3/10/2024", "7", "Same day again", "", "", "3", ""},
        {"2/28/2024", "", "Before them all", "", "memo", "1.50", ""},
        {"3/25/2024", "", "After today", "", "", "", "2"},
    };
    // First unfiltered, then with a date range that hides the 2/28 row.
    for (bool filtered : {false, true}) {
        // The reference window, built with the same two records, has its rows typed one by one.
        Window1 typed;
        typed.Ledger().ReplaceAll(
            {testledger::MakeRecord(Date::FromFields(2024, 3, 1), "Opening Balance", 1000),
             testledger::MakeRecord(Date::FromFields(2024, 3, 10), "Hardware Hub", -25, 0, "Home")});
        typed.FillList(true);
        for (Window1* x : {w.get(), &typed}) {
            if (filtered) {
                // 3/5 through the end of 3/31, so 2/28 falls outside and 3/25 inside.
                x->SetDateRange(Date::FromFields(2024, 3, 5), Date::FromFields(2024, 3, 31, 23, 59, 59));
                x->ShowDateRange();
            }
            // A new row left open goes, as the first fresh row replaces it.
            x->NewRecordPushed(false);
            x->lbNewRecord()->SetCell(0, 2, "Left open");
        }
        for (const importer::EntryTexts& row : rows) {
            // Each typed row opens a fresh entry row, fills all seven cells and records it, as a
            // user would.
            typed.NewRecordPushed(true);
            for (int c = 0; c < 7; ++c)
                typed.lbNewRecord()->SetCell(0, c, row[std::size_t(c)]);
            typed.RecordPushed();
        }
        // nullopt means no row was refused.
        EXPECT_EQ(importer::CommitThroughEntryRow(*w, rows), std::nullopt);

        ASSERT_EQ(w->myRecords.size(), typed.myRecords.size());
        for (std::size_t i = 0; i < typed.myRecords.size(); ++i) {
            const cRecord &a = *w->myRecords[i], &b = *typed.myRecords[i];
            // The day: a sort leaves dates at midnight, and the import sorts once at its end.
            EXPECT_TRUE(a.DateText() == b.DateText() && a.Payee == b.Payee && a.Amount == b.Amount
                        && a.CheckNumber == b.CheckNumber && a.Category == b.Category && a.Memo == b.Memo
                        && a.index == b.index)
                << i << " " << b.Payee.toStdString();
        }
        EXPECT_EQ(Register(), RegisterOf(typed)) << filtered;
        // The entry row closed and its buttons as Record leaves them.
        EXPECT_EQ(w->lbNewRecord()->RowCount(), 0);
        // Pointers to Window1's button accessors, so each button's enabled state is compared in
        // both windows.
        for (auto button : {&Window1::btnNewRecord, &Window1::btnEditRecord, &Window1::btnDeleteRecord,
                            &Window1::btnCancel, &Window1::btnRecord})
            EXPECT_EQ((w.get()->*button)()->isEnabled(), (typed.*button)()->isEnabled());
        EXPECT_TRUE(w->Listbox1()->isEnabled());
        EXPECT_FALSE(w->isEdit);
        EXPECT_EQ(w->Listbox1()->ListIndex(), typed.Listbox1()->ListIndex());
        EXPECT_EQ(w->lblBalanceToday()->text(), typed.lblBalanceToday()->text());
        EXPECT_EQ(w->lastEnteredDate, typed.lastEnteredDate);
        EXPECT_EQ(w->IsFiltered(), filtered);
        EXPECT_TRUE(w->isDirty);
        // The reference window goes out of scope at the end of the pass; clearing its flag matches
        // what TearDown does for w.
        typed.isDirty = false;
        // The next pass starts from a fresh w with the baseline ledger.
        TearDown();
        SetUp();
    }
}

TEST_F(ImportWindows, AnImportTakenBackLeavesTheLedgerAsItWas)
{
    const QStringList before = Register();
    // Starts an import by hand, so rows recorded below belong to it until EndImport.
    w->BeginImport();
    for (const char* payee : {"One", "Two"}) {
        w->NewRecordPushed(true);
        w->lbNewRecord()->SetCell(0, 0, "3/2/2024");
        w->lbNewRecord()->SetCell(0, 2, payee);
        // Each RecordPushed adds to the ledger at once, giving four records before EndImport.
        w->RecordPushed();
    }
    w->NewRecordPushed(true); // a third row left open, as a refused one would be
    EXPECT_EQ(w->myRecords.size(), 4u);
    // false takes the import back. It removes both recorded rows, closes the open third one and
    // restores the dirty flag, the last entered date and the buttons.
    w->EndImport(false);
    EXPECT_EQ(Payees(), QStringList({"Opening Balance", "Hardware Hub"}));
    EXPECT_EQ(Register(), before);
    EXPECT_FALSE(w->isDirty);
    EXPECT_FALSE(w->lastEnteredDate.has_value());
    EXPECT_EQ(w->lbNewRecord()->RowCount(), 0);
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    EXPECT_TRUE(w->Listbox1()->isEnabled());
}

} // namespace
