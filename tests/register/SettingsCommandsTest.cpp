// The Preferences, Set Category From Payee and About commands of the main window,
// with their windows driven inside the modal hook.
#include "RegisterFixture.h"

#include "dialogs/frmAbout.h"
#include "dialogs/frmPayee2Cat.h"
#include "dialogs/frmPrefs.h"
#include "model/Module1.h"
#include "platform/Folders.h"
#include "platform/widgets/ModalWindow.h"
#include "storage/iniClass.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

using namespace regtest;

namespace {

// Each test gets a category list written to its own temporary resources folder and a preferences
// file in the same folder; TearDown clears both, so the next test starts with neither.
class SettingsCommands : public WindowTest {
protected:
    void SetUp() override
    {
        QFile cats(Path("DefaultCats.txt"));
        ASSERT_TRUE(cats.open(QIODevice::WriteOnly));
        // Each entry is a flag, a comma and a name, ended by a carriage return. The first test
        // expects exactly Auto, Salary and Food, in this order, in the entry row's menu.
        cats.write("0,Auto\r1,Salary\r0,Food\r");
        cats.close();
        platform::SetResourcesFolderForTesting(dir.path());
        // The reset comes after the folder is switched, so that LoadCategories below reads this
        // folder's file.
        Module1::ResetDefaultCatsForTesting();
        // The window opened later in the first test reads its categories back from this file.
        Module1::myINI = std::make_shared<iniClass>(Path("VTSCorvale.ini"));
        w->LoadCategories();
    }
    void TearDown() override
    {
        // Undoes SetUp so that no later test sees this folder, its default categories or its
        // preferences file.
        platform::SetResourcesFolderForTesting({});
        Module1::ResetDefaultCatsForTesting();
        Module1::myINI.reset();
        // Cleared here because some tests leave the ledger changed, for example the payee command.
        w->isDirty = false;
        // Objects queued with deleteLater during the test are destroyed now, while this test's
        // state still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The captions of the entry row's category menu.
    QStringList CategoryMenu() const
    {
        QMenu menu;
        // Builds the context menu the entry row shows for a point 5 pixels inside column 3, then
        // collects its captions in order.
        w->lbNewRecord_ConstructContextualMenu(&menu, w->lbNewRecord()->columnViewportPosition(3) + 5, 5);
        QStringList out;
        for (QAction* a : menu.actions())
            out << a->text();
        return out;
    }
};

// The hook shows the dialog and runs the script on it the way a user would, then hides it and
// returns whatever result the dialog holds. A dialog of any other type fails the test, and its
// script is skipped.
template <class Dialog>
platform::ScopedModalHook Drive(const std::function<void(Dialog&)>& script)
{
    return platform::ScopedModalHook([script](QDialog& d) {
        auto* dialog = qobject_cast<Dialog*>(&d);
        EXPECT_TRUE(dialog);
        d.show();
        if (dialog)
            script(*dialog);
        d.hide();
        // If the script closes the dialog with a button, that result becomes the command's modal
        // result. If it presses nothing, the dialog's default result is returned.
        return d.result();
    });
}

} // namespace

TEST_F(SettingsCommands, SavedCategoriesReachTheEntryRowAndTheNextWindow)
{
    EXPECT_EQ(CategoryMenu(), QStringList({"Auto", "Salary", "Food"}));
    {
        auto hook = Drive<frmPrefs>([](frmPrefs& f) {
            f.txtCategory()->setText("Gifts");
            f.btnAdd_Action();
            f.Listbox1()->SetListIndex(0);
            f.txtCategory()->setText("Car");
            f.btnUpdate_Action();
            f.Listbox1()->SetListIndex(2);
            f.btnDelete_Action();
            f.Listbox1()->SetCellCheck(2, 0, true); // Gifts counts as income
            f.btnSaveClose_Action();
        });
        EXPECT_TRUE(w->_mnuPrefs_Action());
    }
    EXPECT_EQ(Module1::useMyParent, w.get());
    // Trace: adding Gifts gives Auto, Salary, Food, Gifts. Updating row 0 gives Car, Salary, Food,
    // Gifts. Deleting row 2 gives Car, Salary, Gifts.
    EXPECT_EQ(CategoryMenu(), QStringList({"Car", "Salary", "Gifts"}));
    // Emptied first, so the check below cannot pass on the list still held in memory.
    Module1::myCategories.clear();
    Window1 restarted; // a new window loads the list from the preferences file
    EXPECT_EQ(CategoryMenu(), QStringList({"Car", "Salary", "Gifts"}));
    ASSERT_EQ(Module1::myCategories.size(), 3u);
    // Index 2 is Gifts, whose income box was ticked before saving.
    EXPECT_TRUE(Module1::myCategories[2].isIncome);
    EXPECT_FALSE(w->isDirty); // the ledger is not touched
}

TEST_F(SettingsCommands, FilledCategoriesShowInTheRegisterAndAskToBeSaved)
{
    // Three payees differ only in letter case, and just one of them has a category. Grocer has no
    // categorised twin.
    Load({Rec(Day(2024, 3, 1), "Shell", -30, 0), Rec(Day(2024, 3, 2), "shell", -25, 1, 0, "Auto"),
          Rec(Day(2024, 3, 3), "Grocer", -80, 2), Rec(Day(2024, 3, 4), "SHELL", -20, 3),
          Rec(Day(2024, 3, 5), "Payroll", 900, 4, 0, "Salary")});
    // Cleared so that the later check shows the payee command itself marked the ledger changed.
    w->isDirty = false;
    w->Listbox1()->SetListIndex(3);
    {
        auto hook = Drive<frmPayee2Cat>([](frmPayee2Cat& f) {
            f.TabPanel1()->setCurrentIndex(1);
            f.PushButton3_Action();
        });
        EXPECT_TRUE(w->_mnuPayeeToCat_Action());
    }
    // Every Shell row, whatever its case, took Auto from the one categorised row, while Grocer
    // stays blank.
    EXPECT_EQ(Column(*w, 3), QStringList({"Auto", "Auto", "", "Auto", "Salary"}));
    EXPECT_EQ(w->Listbox1()->ListIndex(), 3); // the same row position again
    EXPECT_EQ(Module1::useMyParent, w.get());
    EXPECT_TRUE(w->isDirty);
    // The scripted answer to the prompt is Don't Save, so the close is not cancelled and the call
    // returns false.
    script->buttons = {platform::DialogButton::Alternate}; // "Don't Save"
    EXPECT_FALSE(w->Event_CancelClose());
    EXPECT_EQ(Messages(), QStringList({"Save Changes?"}));
}

TEST_F(SettingsCommands, PayeeCommandThatChangesNothingLeavesTheLedgerClean)
{
    Load({Rec(Day(2024, 3, 1), "Shell", -30, 0), Rec(Day(2024, 3, 2), "Grocer", -25, 1, 0, "Food")});
    w->isDirty = false;
    {
        auto hook = Drive<frmPayee2Cat>([](frmPayee2Cat& f) {
            f.PushButton3_Action(); // No matches found: stays open
            f.TextField1()->setText("Nobody");
            f.ComboBox1()->setEditText("Auto");
            f.PushButton1_Action();
        });
        w->_mnuPayeeToCat_Action();
    }
    EXPECT_EQ(Messages(), QStringList({"No matches found"}));
    EXPECT_EQ(Column(*w, 3), QStringList({"", "Food"}));
    EXPECT_EQ(w->Listbox1()->ListIndex(), -1); // none was selected, none is now
    EXPECT_FALSE(w->isDirty);
}

TEST_F(SettingsCommands, AboutLeavesTheWindowAsItWas)
{
    Window1 other;
    // Another window is set as the parent first, so the test can show that About leaves that
    // choice as it was.
    Module1::useMyParent = &other;
    bool shown = false;
    {
        auto hook = Drive<frmAbout>([&](frmAbout& f) {
            shown = true;
            f.PushButton1_Action();
        });
        EXPECT_TRUE(w->_mnuAbout_Action());
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(Module1::useMyParent, &other);
}
