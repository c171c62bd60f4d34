// The "Payee to Category" window on a ledger of its own, driven through its handlers
// and keys: what it changes, when it refills the register and marks the ledger changed.
#include "ModalScript.h"
#include "StubLedgerWindow.h"
#include "dialogs/frmPayee2Cat.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using dialogtest::RunModal;

namespace {

// A ledger that records what the window asked of it.
class FakeLedger : public StubLedgerWindow {
public:
    // Appends one record with only payee and category set. Leaving the category out gives an empty
    // one, and only empty categories are filled by Set and Fill All in the tests below.
    void Add(const QString& payee, const QString& category = {})
    {
        auto r = std::make_shared<cRecord>();
        r->Payee = payee;
        r->Category = category;
        records.Append(r);
    }
    // Lists the categories in record order, so each expectation lines up one to one with the Add
    // calls.
    QStringList Categories() const
    {
        QStringList out;
        for (const cRecordPtr& r : records)
            out << r->Category;
        return out;
    }
};

class PayeeToCategory : public ::testing::Test {
protected:
    // Three categories in the order given, so the combo box holds 3 items with "Food" at index 2.
    // TearDown clears them so no other test sees them.
    void SetUp() override { Module1::CreateCategories("0,Auto\r1,Salary\r0,Food\r"); }
    void TearDown() override
    {
        Module1::myCategories.clear();
        dialogtest::FreeClosedDialogs();
    }

    // Takes the shared window from Instance, points it at this test's ledger and runs the script
    // while the window is shown. Freeing closed dialogs afterwards leaves no closed window waiting
    // on its deferred delete between runs.
    int Run(const std::function<void(frmPayee2Cat&)>& script)
    {
        frmPayee2Cat* f = frmPayee2Cat::Instance();
        f->SetLedger(&ledger);
        const int result = RunModal(*f, [&](QDialog&) { script(*f); });
        dialogtest::FreeClosedDialogs();
        return result;
    }

    // Collects each call the window makes on it, such as MarkChanged and FillList(false), in
    // calls, in the order they were made.
    FakeLedger ledger;
    // Answers the window's message boxes for the test and keeps their texts, which are read back
    // through Messages().
    platform::ScopedScriptedDialogs dialogs;
};

} // namespace

TEST_F(PayeeToCategory, OpensOnSingleWithTheCategoriesAndNothingChosen)
{
    ledger.Add("Shell");
    Run([](frmPayee2Cat& f) {
        EXPECT_EQ(f.windowTitle(), "Payee to Category");
        EXPECT_EQ(f.TabPanel1()->currentIndex(), 0);
        EXPECT_EQ(f.TabPanel1()->tabText(0), "Single");
        EXPECT_EQ(f.TabPanel1()->tabText(1), "All");
        ASSERT_EQ(f.ComboBox1()->count(), 3);
        EXPECT_EQ(f.ComboBox1()->itemText(2), "Food");
        EXPECT_EQ(f.ComboBox1()->currentText(), "");
        EXPECT_EQ(f.TextField1()->text(), "");
        // Page items stand where the layout puts them in the window.
        EXPECT_EQ(f.TextField1()->mapTo(&f, QPoint(0, 0)), QPoint(131, 58));
        EXPECT_EQ(f.PushButton1()->mapTo(&f, QPoint(0, 0)), QPoint(338, 124));
        // Leaving through the second button must reach the ledger with no call at all.
        f.PushButton2_Action();
    });
    EXPECT_TRUE(ledger.calls.isEmpty());
}

TEST_F(PayeeToCategory, SetFillsThePayeesEmptyCategoriesRefillsAndCloses)
{
    // Four payees with no category: an exact match, a case twin, one with a trailing space and a
    // longer name.
    for (const char* p : {"Shell", "SHELL", "Shell ", "Shell Oil"})
        ledger.Add(p);
    // This record already has a category, so Set must leave it alone.
    ledger.Add("shell", "Auto");
    const int result = Run([](frmPayee2Cat& f) {
        f.TextField1()->setText("shell");
        // A typed text that is not in the category list is still stored as it is.
        f.ComboBox1()->setEditText("Fuel (not a category)");
        f.PushButton1_Action();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    // Matching ignores case but not spacing or length. "Shell" and "SHELL" take the text, "Shell "
    // and "Shell Oil" stay empty, and "shell" keeps "Auto".
    EXPECT_EQ(ledger.Categories(), QStringList({"Fuel (not a category)", "Fuel (not a category)", "", "", "Auto"}));
    // The ledger is marked changed before the register is refilled.
    EXPECT_EQ(ledger.calls, QStringList({"MarkChanged", "FillList(false)"}));
    EXPECT_TRUE(dialogs->Messages().isEmpty());
}

TEST_F(PayeeToCategory, SetThatChangesNothingStillRefillsButLeavesTheLedgerUnchanged)
{
    ledger.Add("Shell");
    const int result = Run([](frmPayee2Cat& f) {
        f.TextField1()->setText("Shell");
        f.PushButton1_Action(); // no category chosen or typed
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ledger.Categories(), QStringList({""}));
    // No record changed, so MarkChanged is skipped, but the refill still happens.
    EXPECT_EQ(ledger.calls, QStringList({"FillList(false)"}));
}

TEST_F(PayeeToCategory, FillAllWithoutALenderSaysSoAndStaysOpen)
{
    ledger.Add("Shell");
    // "Shell" has no categorised match and "Grocer" already has a category, so Fill All finds
    // nothing to do.
    ledger.Add("Grocer", "Food");
    Run([&](frmPayee2Cat& f) {
        f.TabPanel1()->setCurrentIndex(1);
        f.PushButton3_Action();
        // Pressed twice: each press shows its own message, and neither press closes the window or
        // moves off the tab.
        f.PushButton3_Action();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TabPanel1()->currentIndex(), 1);
        f.PushButton2_Action();
    });
    EXPECT_EQ(dialogs->Messages(), QStringList({"No matches found", "No matches found"}));
    EXPECT_EQ(ledger.Categories(), QStringList({"", "Food"}));
    EXPECT_TRUE(ledger.calls.isEmpty());
}

TEST_F(PayeeToCategory, FillAllLendsCategoriesMarksTheLedgerAndCloses)
{
    ledger.Add("Shell");
    // In ledger order the first categorised "shell" lends "Gas". The later "SHELL" with "Fuel"
    // does not win, not even for the last record, which comes after it.
    ledger.Add("shell", "Gas");
    ledger.Add("SHELL", "Fuel");
    ledger.Add("Shell");
    const int result = Run([](frmPayee2Cat& f) {
        f.TabPanel1()->setCurrentIndex(1);
        f.PushButton3_Action();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(ledger.Categories(), QStringList({"Gas", "Gas", "Fuel", "Gas"}));
    EXPECT_EQ(ledger.calls, QStringList({"MarkChanged", "FillList(false)"}));
}

TEST_F(PayeeToCategory, KeysReturnSetsEscapeAndTheCloseBoxChangeNothing)
{
    ledger.Add("Shell");
    // Return in the category field presses Set.
    Run([](frmPayee2Cat& f) {
        QApplication::setActiveWindow(&f);
        // The key events below go to the active window, so the focus checks depend on it being
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(QApplication::focusWidget(), f.ComboBox1()); // first of the page's tab order
        QTest::keyClicks(f.ComboBox1(), "Auto");
        QTest::keyClick(f.ComboBox1(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.PushButton1());
        QTest::keyClick(f.PushButton1(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.TextField1());
        QTest::keyClicks(f.TextField1(), "shell");
        // Return in the payee field fires Set with the text "Auto" typed into the combo box.
        QTest::keyClick(f.TextField1(), Qt::Key_Return);
    });
    EXPECT_EQ(ledger.Categories(), QStringList({"Auto"}));

    ledger.Add("Grocer");
    // Cleared so that the check after the loop covers only the two cancelled runs.
    ledger.calls.clear();
    // Escape in the field and the window's own close both give Rejected and must not apply the
    // typed "Food".
    for (const bool closeBox : {false, true}) {
        const int result = Run([&](frmPayee2Cat& f) {
            f.TextField1()->setText("Grocer");
            f.ComboBox1()->setEditText("Food");
            if (closeBox)
                f.close();
            else
                QTest::keyClick(f.TextField1(), Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected);
    }
    EXPECT_EQ(ledger.Categories(), QStringList({"Auto", ""}));
    EXPECT_TRUE(ledger.calls.isEmpty());
}
