// The two menu bars entry by entry, and what a window built from them shows.
#include "platform/widgets/MenuBar.h"
#include "register/MainMenuBar.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using platform::MenuBar;
using platform::MenuBarDescription;
using platform::MenuEntryKind;

namespace {

// One line per entry: parent/name caption [shortcut] and flags, in display order.
QStringList Lines(const MenuBarDescription& bar)
{
    QStringList out;
    for (const auto& e : bar.Entries()) {
        // A top-level menu has an empty parent and is written under bar, so the File menu reads
        // "bar/FileMenu &File"; an entry inside a submenu names that submenu as its parent, as in
        // "mnuImportBase/mnuImportQIF Import QIF".
        QString line = (e.parent.isEmpty() ? QStringLiteral("bar") : e.parent) + "/" + e.name + " " + e.caption;
        // Marks follow in a fixed order: shortcut, then manual for an entry that is not
        // auto-enabled, then hidden, then the kind, so Search Again reads
        // "OptionsMenu/mnuSearchAgain Search Again [Cmd+G] manual".
        if (!e.shortcut.isEmpty())
            line += " [" + e.shortcut + "]";
        if (!e.autoEnabled)
            line += " manual";
        if (!e.visible)
            line += " hidden";
        if (e.kind == MenuEntryKind::Quit)
            line += " quit";
        if (e.kind == MenuEntryKind::Preferences)
            line += " prefs";
        // Kinds other than these three add no mark.
        if (e.kind == MenuEntryKind::Submenu)
            line += " submenu";
        out << line;
    }
    return out;
}

// The Edit menu (index 0) and the Help menu (index 1) are the same in both bars; each test splices
// Edit in after File and Help in after Options.
const QStringList kEditAndHelp[] = {
    {
        "bar/EditMenu &Edit",
        "EditMenu/EditUndo &Undo [Cmd+Z]",
        "EditMenu/EditSeparator1 -",
        "EditMenu/EditCut Cu&t [Cmd+X]",
        "EditMenu/EditCopy &Copy [Cmd+C]",
        "EditMenu/EditPaste &Paste [Cmd+V]",
        "EditMenu/EditClear &Delete",
        "EditMenu/EditSeparator2 -",
        "EditMenu/EditSelectAll Select &All [Cmd+A]",
    },
    {
        "bar/HelpMenu Help",
        "HelpMenu/mnuAbout About... prefs",
        "HelpMenu/mnuHelp Open Help",
        "HelpMenu/mnuPrefs Preferences",
    },
};

} // namespace

// The full bar has File with an Import submenu and three reports, then Edit, then Options with
// searching and date filters, then Help; the lines must match in display order.
TEST(MainMenuBar, EntriesOfTheMainBar)
{
    QStringList expected = {
        "bar/FileMenu &File",
        "FileMenu/mnuOpenFile Open [Cmd+O]",
        "FileMenu/mnuSave Save [Cmd+S]",
        "FileMenu/mnuSaveAs Save As...",
        "FileMenu/UntitledItem2 -",
        "FileMenu/mnuImportBase Import submenu",
        "mnuImportBase/mnuImportQIF Import QIF",
        "mnuImportBase/mnuImportCSV Import CSV",
        "FileMenu/UntitledItem1 -",
        "FileMenu/mnuCategoryDetailReport Category Detail Report [Cmd+P]",
        "FileMenu/mnuCategoryExpenseByMonth Category Expense By Month Report",
        "FileMenu/mnuCategoryExpenseReport Category Expense Report",
        "FileMenu/UntitledItem21 -",
        "FileMenu/FileQuit &Quit [Cmd+Q] quit",
    };
    expected += kEditAndHelp[0];
    expected += QStringList{
        "bar/OptionsMenu Options",
        "OptionsMenu/mnuSearch Search... [Cmd+F]",
        "OptionsMenu/mnuSearchAgain Search Again [Cmd+G] manual",
        "OptionsMenu/UntitledSeparator -",
        "OptionsMenu/mnuFilterbyDate Filter by Date",
        "OptionsMenu/mnuFilterShowAll Filter - Show All",
        "OptionsMenu/UntitledItem01 -",
        "OptionsMenu/mnuPayeeToCat Set Category From Payee",
    };
    expected += kEditAndHelp[1];
    EXPECT_EQ(Lines(MainMenuBar()), expected);
    // 14 File, 9 Edit, 8 Options and 4 Help lines give 35, counting the menus, the submenu and the
    // separators.
    EXPECT_EQ(MainMenuBar().Entries().size(), 35u);
}

// The reduced bar keeps three XML entries in File as hidden entries, puts Import QIF straight into
// File with no submenu, keeps one report and leaves Options with Search alone.
TEST(MainMenuBar, EntriesOfTheReducedBar)
{
    QStringList expected = {
        "bar/FileMenu &File",
        "FileMenu/mnuOpenFile Open [Cmd+O]",
        "FileMenu/mnuSave Save [Cmd+S]",
        "FileMenu/mnuSaveAs Save As...",
        "FileMenu/UntitledItem2 -",
        "FileMenu/mnuOpenXML Open XML hidden",
        "FileMenu/mnuSaveAsXML Save As XML... hidden",
        "FileMenu/mnuXMLSeperator - hidden",
        "FileMenu/mnuImportQIF Import QIF",
        "FileMenu/UntitledItem1 -",
        "FileMenu/mnuCategoryDetailReport Category Detail Report [Cmd+P]",
        "FileMenu/UntitledItem21 -",
        "FileMenu/FileQuit &Quit [Cmd+Q] quit",
    };
    expected += kEditAndHelp[0];
    expected += QStringList{"bar/OptionsMenu Options", "OptionsMenu/mnuSearch Search... [Cmd+F]"};
    expected += kEditAndHelp[1];
    EXPECT_EQ(Lines(MainMenuBarXML()), expected);
}

// Each accessor hands back the same object on every call, and the two bars are distinct objects.
TEST(MainMenuBar, SharedAndBuiltOnce)
{
    EXPECT_EQ(&MainMenuBar(), &MainMenuBar());
    EXPECT_EQ(&MainMenuBarXML(), &MainMenuBarXML());
    EXPECT_NE(&MainMenuBar(), &MainMenuBarXML());
}

TEST(MainMenuBar, WindowShowsTheFileMenuInOrder)
{
    // Builds real Qt menus from the full description.
    MenuBar bar(MainMenuBar());
    QStringList shown;
    // Only visible actions count, and separators are written as "-", so the list reads the way a
    // user sees the menu; the submenu shows as its caption Import.
    for (QAction* a : bar.Menu("FileMenu")->actions())
        if (a->isVisible())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(shown,
              QStringList({"Open", "Save", "Save As...", "-", "Import", "-", "Category Detail Report",
                           "Category Expense By Month Report", "Category Expense Report", "-", "&Quit"}));
    QStringList import;
    for (QAction* a : bar.Menu("mnuImportBase")->actions())
        import << a->text();
    EXPECT_EQ(import, QStringList({"Import QIF", "Import CSV"}));
    // The description's Cmd+G arrives on the action as Qt::CTRL plus G.
    EXPECT_EQ(bar.Item("mnuSearchAgain")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    // Delete has no shortcut in the description, so its action gets none.
    EXPECT_TRUE(bar.Item("EditClear")->shortcut().isEmpty());

    MenuBar reduced(MainMenuBarXML());
    shown.clear();
    // The hidden XML entries drop out here, which leaves Import QIF between the first two
    // separators.
    for (QAction* a : reduced.Menu("FileMenu")->actions())
        if (a->isVisible())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(
        shown,
        QStringList({"Open", "Save", "Save As...", "-", "Import QIF", "-", "Category Detail Report", "-", "&Quit"}));
    // Options holds just Search in the reduced bar.
    EXPECT_EQ(reduced.Menu("OptionsMenu")->actions().size(), 1);
    // Entries absent from the reduced description get no item at all, and Item answers nullptr for
    // each of them.
    for (const char* absent :
         {"mnuImportBase", "mnuImportCSV", "mnuCategoryExpenseByMonth", "mnuCategoryExpenseReport", "mnuSearchAgain",
          "UntitledSeparator", "mnuFilterbyDate", "mnuFilterShowAll", "UntitledItem01", "mnuPayeeToCat"})
        EXPECT_EQ(reduced.Item(absent), nullptr) << absent;
    // A hidden entry still has an item; it is only not shown.
    EXPECT_NE(reduced.Item("mnuOpenXML"), nullptr);
}
