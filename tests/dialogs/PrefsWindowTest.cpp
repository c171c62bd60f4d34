// The category editor driven through its handlers and keys, with confirmations
// answered by a script; the preferences file is compared byte for byte.
#include "ModalScript.h"
#include "dialogs/DialogSlots.h"
#include "dialogs/frmPrefs.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/widgets/Listbox.h"
#include "storage/iniClass.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using dialogtest::RunModal;
using platform::DialogButton;

namespace {

// Each category as "+Name" (income) or "-Name" (expense).
QStringList Listed(const std::vector<cCategory>& list)
{
    // The sign prefix lets a single string compare both the income flag and the name.
    QStringList out;
    for (const cCategory& c : list)
        out << (c.isIncome ? "+" : "-") + c.Name;
    return out;
}

class CategoryEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.isValid() && data.isValid());
        QFile cats(QDir(resources.path()).filePath("DefaultCats.txt"));
        ASSERT_TRUE(cats.open(QIODevice::WriteOnly));
        // The defaults read back in later tests as "-Auto", "+Wages", "-Groceries", so the blank
        // line gives no row and a leading 1 marks income.
        cats.write("0,Auto\n1,Wages\n\n0,Groceries\n"); // LF line ends, a blank line
        cats.close();
        platform::SetResourcesFolderForTesting(resources.path());
        // Called in both SetUp and TearDown, so no test reads defaults from another test's
        // resources folder.
        Module1::ResetDefaultCatsForTesting();
        iniPath = QDir(data.path()).filePath("VTSCorvale.ini");
        // The preferences file lies in the empty data folder and exists only once a save writes
        // it.
        Module1::myINI = std::make_shared<iniClass>(iniPath);
        // Each test starts from "+Salary", "-Food", which is neither the default list nor anything
        // on disk.
        Module1::CreateCategories("1,Salary\r0,Food\r");
    }
    void TearDown() override
    {
        platform::SetResourcesFolderForTesting({});
        Module1::ResetDefaultCatsForTesting();
        Module1::myINI.reset();
        Module1::myCategories.clear();
        dialogtest::FreeClosedDialogs();
    }

    // Opens the editor modally and runs the script on it; returns the modal result.
    int Edit(const std::function<void(frmPrefs&)>& script)
    {
        // Runs the script on the editor while it is shown, then frees the closed editor before the
        // next Edit.
        frmPrefs* f = frmPrefs::Instance();
        const int result = RunModal(*f, [&](QDialog&) { script(*f); });
        dialogtest::FreeClosedDialogs();
        return result;
    }

    // Returns nullopt when the file cannot be opened, so EXPECT_FALSE(File()) asserts that nothing
    // was written.
    std::optional<QByteArray> File() const
    {
        QFile f(iniPath);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return f.readAll();
    }

    void WriteFile(const QByteArray& bytes) const
    {
        QFile f(iniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QStringList Rows(const frmPrefs& f) { return Listed(f.Rows()); }

    QTemporaryDir resources, data;
    QString iniPath;
    platform::ScopedScriptedDialogs dialogs;
};

// Row -1 clears the selection.
void Select(frmPrefs& f, int row) { f.Listbox1()->SetListIndex(row); }

void Add(frmPrefs& f, const QString& typed)
{
    f.txtCategory()->setText(typed);
    f.btnAdd_Action();
}

// Always deletes row 0 until the list is empty. Each delete asks for confirmation, so the scripted
// dialogs must answer it with the action button.
void DeleteAll(frmPrefs& f)
{
    while (f.Listbox1()->RowCount() > 0) {
        Select(f, 0);
        f.btnDelete_Action(); // the script answers "Delete Category"
    }
}

} // namespace

TEST_F(CategoryEditor, OpensOnTheCurrentListWithNothingSelected)
{
    Edit([](frmPrefs& f) {
        EXPECT_EQ(f.windowTitle(), "Preferences");
        EXPECT_EQ(f.size(), QSize(600, 400));
        EXPECT_EQ(f.Listbox1()->Heading(0), "Income");
        EXPECT_EQ(f.Listbox1()->Heading(1), "Name");
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food"}));
        // The income column holds no text, even for the income row "+Salary".
        EXPECT_EQ(f.Listbox1()->Cell(0, 0), "");
        EXPECT_EQ(f.Listbox1()->ListIndex(), -1);
        EXPECT_TRUE(f.txtCategory()->text().isEmpty());
        EXPECT_FALSE(f.btnDelete()->isEnabled());
        EXPECT_FALSE(f.btnUpdate()->isEnabled());
        EXPECT_EQ(f.btnSaveClose()->text(), "Save && Close"); // shown as one "&"
        // The second save-and-close button is the cancel. Other tests show it closes with Rejected
        // and writes nothing.
        f.btnSaveClose1_Action();
    });
}

TEST_F(CategoryEditor, SelectionFillsTheFieldAndEnablesDeleteAndUpdate)
{
    // The name is padded, to show that selecting a row fills the field with the trimmed text.
    Module1::CreateCategories("1,  Salary \r0,Food\r");
    Edit([](frmPrefs& f) {
        Select(f, 0);
        EXPECT_EQ(f.txtCategory()->text(), "Salary");
        EXPECT_TRUE(f.btnDelete()->isEnabled());
        EXPECT_TRUE(f.btnUpdate()->isEnabled());
        f.txtCategory()->setText("typed");
        // Deselecting disables Delete and Update but leaves the field as it was typed.
        Select(f, -1);
        EXPECT_FALSE(f.btnDelete()->isEnabled());
        EXPECT_FALSE(f.btnUpdate()->isEnabled());
        EXPECT_EQ(f.txtCategory()->text(), "typed"); // nothing typed is thrown away
        f.btnSaveClose1_Action();
    });
}

TEST_F(CategoryEditor, AddAppendsTheCleanedNameAsAnExpense)
{
    Edit([&](frmPrefs& f) {
        Select(f, 1);
        // Trimmed, with the comma turned into a space and the doubled space halved, this becomes
        // "Car Fuel".
        Add(f, " Car, Fuel ");
        Add(f, "Food"); // a name already listed is added again
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food", "-Car Fuel", "-Food"}));
        // Adding keeps the selection on row 1 and leaves the last typed name in the field.
        EXPECT_EQ(f.Listbox1()->ListIndex(), 1);
        EXPECT_EQ(f.txtCategory()->text(), "Food");

        // Only spaces and commas, which clean to nothing, so a message is shown and no row is
        // added.
        Add(f, " , ,");
        EXPECT_EQ(dialogs->Messages(), QStringList({"Please enter a valid category name."}));
        EXPECT_EQ(f.Listbox1()->RowCount(), 4);
        f.btnSaveClose1_Action();
    });
    // Cancel drops the edits.
    EXPECT_EQ(Listed(Module1::myCategories), QStringList({"+Salary", "-Food"}));
    // Nothing was saved, so no preferences file was created.
    EXPECT_FALSE(File());
}

TEST_F(CategoryEditor, DeleteAndUpdateAskFirst)
{
    // The answers are used in order, one per confirmation. The first delete and the first update
    // are cancelled, and the second of each is confirmed.
    dialogs->buttons = {DialogButton::Cancel, DialogButton::Action, DialogButton::Cancel, DialogButton::Action};
    Module1::CreateCategories("1,Salary\r0,Food\r0,Fun\r");
    Edit([&](frmPrefs& f) {
        Select(f, 1);
        f.btnDelete_Action(); // Cancel
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food", "-Fun"}));
        f.btnDelete_Action(); // Delete Category
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Fun"}));
        EXPECT_FALSE(f.btnDelete()->isEnabled()); // the selection went with the row

        Select(f, 0);
        f.txtCategory()->setText(" Pay, Day ");
        f.btnUpdate_Action(); // Cancel
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Fun"}));
        f.btnUpdate_Action(); // Update Category: cleaned like Add, the tick stays
        EXPECT_EQ(Rows(f), QStringList({"+Pay Day", "-Fun"}));
        f.btnSaveClose1_Action();
    });
    // Every confirmation is recorded, the cancelled ones too. Entries 0 and 2 are the first delete
    // and the first update.
    ASSERT_EQ(dialogs->shown.size(), 4u);
    EXPECT_EQ(dialogs->shown[0].text, "Delete Category: Food");
    EXPECT_EQ(dialogs->shown[0].detail, "Delete Category");
    // The confirmation shows the typed text trimmed but still holding its comma. Only the stored
    // name is cleaned.
    EXPECT_EQ(dialogs->shown[2].text, "Update Category: Salary to Pay, Day");
    EXPECT_EQ(dialogs->shown[2].detail, "Update Category");
}

TEST_F(CategoryEditor, UpdateChecksTheFieldBeforeTheCleanUp)
{
    Edit([&](frmPrefs& f) {
        Select(f, 1);
        // Spaces only: rejected with a message before any confirmation is asked.
        f.txtCategory()->setText("   ");
        f.btnUpdate_Action();
        EXPECT_EQ(dialogs->Messages(), QStringList({"Please enter a new category name."})); // no confirmation
        // A lone comma passes the check, which runs before cleaning. It then cleans to a single
        // space, giving the row "- ".
        f.txtCategory()->setText(",");
        f.btnUpdate_Action();
        EXPECT_EQ(dialogs->Messages().last(), "Update Category: Food to ,");
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "- "}));
        f.btnSaveClose1_Action();
    });
}

TEST_F(CategoryEditor, ResetRestoresTheDefaultsAtOnceButWritesNothing)
{
    // A saved list is already on disk, so the check at the end shows that a reset does not touch
    // the file.
    WriteFile("[Category]\rCategories=MSxTYWxhcnkNMCxGb29kDQ==\r");
    // The first reset is cancelled and the second is confirmed.
    dialogs->buttons = {DialogButton::Cancel, DialogButton::Action};
    Edit([&](frmPrefs& f) {
        f.PushButton5_Action(); // Cancel
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food"}));
        f.PushButton5_Action();
        // The defaults appear in the order of DefaultCats.txt and replace the editor's list at
        // once.
        EXPECT_EQ(Rows(f), QStringList({"-Auto", "+Wages", "-Groceries"}));
        f.btnSaveClose1_Action();
    });
    EXPECT_EQ(dialogs->shown[0].text,
              "Restoring categories will remove all custom categories. Do you wish to "
              "restore categories to the default categories?");
    EXPECT_EQ(dialogs->shown[0].detail, "Restore Categories");
    // The saved list stays in the file; the application's list is the default one until reloaded.
    EXPECT_EQ(File(), QByteArray("[Category]\rCategories=MSxTYWxhcnkNMCxGb29kDQ==\r"));
    // The reset also replaced the application's list, even though it was closed through the cancel
    // button.
    EXPECT_EQ(Listed(Module1::myCategories), QStringList({"-Auto", "+Wages", "-Groceries"}));
}

TEST_F(CategoryEditor, SaveAndCloseWritesTheListByteForByte)
{
    const struct Case {
        const char* name;
        std::optional<QByteArray> before;
        std::function<void(frmPrefs&)> edit;
        QByteArray after;
        QStringList loaded;
    } cases[] = {
        {"new file",
         std::nullopt,
         [](frmPrefs&) {},
         "[Category]\rCategories=MSxTYWxhcnkNMCxGb29kDQ==\r",
         {"+Salary", "-Food"}},
        {"beside the agreement",
         QByteArray("[EULA]\rDidAccept=True\r"),
         [](frmPrefs&) {},
         "[EULA]\rDidAccept=True\r[Category]\rCategories=MSxTYWxhcnkNMCxGb29kDQ==\r",
         {"+Salary", "-Food"}},
        {"ticked with Space",
         std::nullopt,
         [](frmPrefs& f) {
             Select(f, 1);
             // Space on the selected row toggles its income flag, so "Food" becomes income.
             QTest::keyClick(f.Listbox1(), Qt::Key_Space);
         },
         "[Category]\rCategories=MSxTYWxhcnkNMSxGb29kDQ==\r",
         {"+Salary", "+Food"}},
        // An empty value reads as no saved list, so the defaults come back at once.
        {"empty list",
         QByteArray("[EULA]\rDidAccept=True\r[Category]\rCategories=MSxTYWxhcnkNMCxGb29kDQ==\r"),
         DeleteAll,
         "[EULA]\rDidAccept=True\r[Category]\rCategories=\r",
         {"-Auto", "+Wages", "-Groceries"}},
        // Longer than one Base64 line of 76 characters, stored on one line.
        {"names cleaned",
         std::nullopt,
         [](frmPrefs& f) {
             // All rows are deleted first, so only the added names remain. "a    b" keeps two
             // spaces and ",Food" keeps a leading space, so a run of spaces is halved once and
             // nothing is trimmed after the comma becomes a space.
             DeleteAll(f);
             for (const char* typed : {" Car, Fuel ", ",Food", "a    b", "Household, Repairs and   Maintenance"})
                 Add(f, typed);
         },
         "[Category]\rCategories=MCxDYXIgRnVlbA0wLCBGb29kDTAsYSAgYg0wLEhvdXNlaG9sZCBSZXBhaXJzIGFuZCAgTWFpbnRlbmFu"
         "Y2UN\r",
         {"-Car Fuel", "- Food", "-a  b", "-Household Repairs and  Maintenance"}},
    };
    // The cases share one fixture, so each one removes the file, writes its own starting bytes and
    // resets the list in memory.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(iniPath);
        if (c.before)
            WriteFile(*c.before);
        // A previous case's save replaced myCategories, so the same start list is set again.
        Module1::CreateCategories("1,Salary\r0,Food\r");
        const int result = Edit([&](frmPrefs& f) {
            c.edit(f);
            // btnSaveClose is the save, unlike btnSaveClose1.
            f.btnSaveClose_Action();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(File(), c.after);
        EXPECT_EQ(Listed(Module1::myCategories), c.loaded);
    }
    // Across all cases, no save reported a failure.
    EXPECT_TRUE(dialogs->Messages().filter("could not").isEmpty());
}

TEST_F(CategoryEditor, SaveThatCannotWriteSaysSoAndKeepsTheList)
{
    // The path lies inside a folder that does not exist, so the write fails.
    iniPath = QDir(data.path()).filePath("missing folder/VTSCorvale.ini");
    Module1::myINI = std::make_shared<iniClass>(iniPath);
    const int result = Edit([&](frmPrefs& f) {
        Add(f, "Gifts");
        f.btnSaveClose_Action();
        // A failed save keeps the editor open with its edited list.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food", "-Gifts"}));
        f.btnSaveClose1_Action();
    });
    // Rejected, because the run ended through the cancel button after the failed save.
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(dialogs->Messages()[0].startsWith("The categories could not be saved to the preferences file"));
    // The message names the file with the platform's native separators.
    EXPECT_TRUE(dialogs->Messages()[0].contains(QDir::toNativeSeparators(iniPath)));
    EXPECT_FALSE(File());
    // The application's list keeps the list from before the edit.
    EXPECT_EQ(Listed(Module1::myCategories), QStringList({"+Salary", "-Food"}));
}

TEST_F(CategoryEditor, KeyboardReturnAddsEscapeLeavesNothingAndTabFollowsTheLayout)
{
    Edit([&](frmPrefs& f) {
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The list has focus first. After Tab, the field holds the selected name already selected,
        // so the typed "Books" replaces it.
        EXPECT_EQ(QApplication::focusWidget(), f.Listbox1());
        Select(f, 0);
        QTest::keyClick(f.Listbox1(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.txtCategory());
        EXPECT_EQ(f.txtCategory()->selectedText(), "Salary"); // typing replaces the selected name
        QTest::keyClicks(f.txtCategory(), "Books");
        // Return in the field adds the name as an expense.
        QTest::keyClick(f.txtCategory(), Qt::Key_Return);
        EXPECT_EQ(Rows(f), QStringList({"+Salary", "-Food", "-Books"}));

        // Escape in either widget leaves the window open with result 0.
        QTest::keyClick(f.txtCategory(), Qt::Key_Escape);
        QTest::keyClick(f.Listbox1(), Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.result(), 0);

        // From the field, Tab passes through the buttons in this order and wraps back to the list.
        const QList<QWidget*> order = {f.btnDelete(),     f.btnUpdate(),   f.btnAdd(),  f.btnSaveClose(),
                                       f.btnSaveClose1(), f.PushButton5(), f.Listbox1()};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
        }
        f.close(); // a window-manager close does not drop the list either
        EXPECT_TRUE(f.isVisible());
        f.btnSaveClose1_Action();
    });
    EXPECT_FALSE(File());
}
