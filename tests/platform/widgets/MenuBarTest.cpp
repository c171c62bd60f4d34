// Menu bars built from a shared description: lookup by name, shortcuts, visibility,
// enabling by bound handler and by the window's rule, and the standard Edit items.
#include "platform/widgets/MenuBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Built once and shared by every test. Each Add gives a name, caption, shortcut text, two flags, a
// kind and a parent name, with an empty parent making a top-level menu. The tests show mnuHidden's
// false fifth field hides it, and mnuAgain's false fourth field keeps a bound handler from
// enabling it.
const MenuBarDescription& SmallBar()
{
    static const MenuBarDescription bar = [] {
        MenuBarDescription d;
        d.Add({"FileMenu", "&File", "", true, true, MenuEntryKind::Menu, ""});
        d.Add({"mnuOpen", "Open", "Cmd+O", true, true, MenuEntryKind::Item, "FileMenu"});
        d.Add({"mnuHidden", "Hidden", "", true, false, MenuEntryKind::Item, "FileMenu"});
        d.Add({"sep", "-", "", true, true, MenuEntryKind::Separator, "FileMenu"});
        d.Add({"mnuSub", "Import", "", true, true, MenuEntryKind::Submenu, "FileMenu"});
        d.Add({"mnuInner", "Inner", "", true, true, MenuEntryKind::Item, "mnuSub"});
        d.Add({"FileQuit", "&Quit", "Cmd+Q", true, true, MenuEntryKind::Quit, "FileMenu"});
        d.Add({"EditMenu", "&Edit", "", true, true, MenuEntryKind::Menu, ""});
        d.Add({"EditCopy", "&Copy", "Cmd+C", true, true, MenuEntryKind::Item, "EditMenu"});
        d.Add({"EditPaste", "&Paste", "Cmd+V", true, true, MenuEntryKind::Item, "EditMenu"});
        d.Add({"EditSelectAll", "Select &All", "Cmd+A", true, true, MenuEntryKind::Item, "EditMenu"});
        d.Add({"mnuAgain", "Again", "Cmd+G", false, true, MenuEntryKind::Item, "EditMenu"});
        return d;
    }();
    return bar;
}

} // namespace

TEST(MenuBar, ShortcutTextBecomesCtrl)
{
    // "Cmd+" maps to Ctrl. Empty text gives an empty sequence, so entries with "" get no shortcut.
    EXPECT_EQ(ShortcutFromText("Cmd+X"), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_EQ(ShortcutFromText("Cmd+G"), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_TRUE(ShortcutFromText("").isEmpty());
}

TEST(MenuBar, BuildsEntriesInPlaceAndFindsThemByName)
{
    MenuBar bar(SmallBar());
    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->text(), "&File");
    QMenu* file = bar.Menu("FileMenu");
    ASSERT_NE(file, nullptr);
    QStringList texts;
    for (QAction* a : file->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Separators have no text, so they are compared as "-". The hidden item is still in the menu.
    // mnuInner is absent because it lives in the Import submenu.
    EXPECT_EQ(texts, QStringList({"Open", "Hidden", "-", "Import", "&Quit"}));
    ASSERT_NE(bar.Menu("mnuSub"), nullptr);
    EXPECT_EQ(bar.Menu("mnuSub")->actions().value(0), bar.Item("mnuInner"));
    EXPECT_EQ(bar.Item("mnuOpen")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_FALSE(bar.Item("mnuHidden")->isVisible());
    EXPECT_TRUE(bar.Item("mnuOpen")->isVisible());
    EXPECT_EQ(bar.Item("nothing"), nullptr);
    EXPECT_EQ(bar.Item("FileQuit")->menuRole(), QAction::QuitRole);
}

TEST(MenuBar, AutoEnabledItemsFollowBoundHandlers)
{
    MenuBar bar(SmallBar());
    // An auto-enabled item with no handler is disabled, and Trigger on it returns false without
    // running anything.
    EXPECT_FALSE(bar.Item("mnuOpen")->isEnabled());
    EXPECT_FALSE(bar.Trigger("mnuOpen"));

    int runs = 0;
    bar.Bind("mnuOpen", [&] {
        ++runs;
        return true;
    });
    EXPECT_TRUE(bar.Item("mnuOpen")->isEnabled());
    EXPECT_TRUE(bar.Trigger("mnuOpen"));
    bar.Item("mnuOpen")->trigger(); // a click runs the same handler
    EXPECT_EQ(runs, 2);

    // Binding an empty function unbinds the handler and disables the item again. Quit stays
    // enabled either way.
    bar.Bind("mnuOpen", {});
    EXPECT_FALSE(bar.Item("mnuOpen")->isEnabled());
    EXPECT_TRUE(bar.Item("FileQuit")->isEnabled()); // the platform quits without a handler
}

TEST(MenuBar, HiddenItemsDoNotRunFromTrigger)
{
    MenuBar bar(SmallBar());
    int runs = 0;
    bar.Bind("mnuHidden", [&] {
        ++runs;
        return true;
    });
    // Trigger refuses a hidden item even though it has a handler.
    EXPECT_FALSE(bar.Trigger("mnuHidden"));
    EXPECT_EQ(runs, 0);
}

TEST(MenuBar, NonAutoItemIsEnabledOnlyByTheRule)
{
    MenuBar bar(SmallBar());
    int runs = 0;
    bool allow = false;
    bar.Bind("mnuAgain", [&] {
        ++runs;
        return true;
    });
    // The rule only ever enables the item. Trigger first fails with allow false and then succeeds
    // once allow is true, with no UpdateEnabling called in between.
    bar.SetEnablingRule([&] {
        if (allow)
            bar.Item("mnuAgain")->setEnabled(true);
    });
    EXPECT_FALSE(bar.Item("mnuAgain")->isEnabled()); // a handler alone does not enable it
    EXPECT_FALSE(bar.Trigger("mnuAgain"));
    allow = true;
    EXPECT_TRUE(bar.Trigger("mnuAgain"));
    allow = false;
    // With allow false, UpdateEnabling leaves the item disabled even though the rule enabled it
    // earlier.
    bar.UpdateEnabling();
    EXPECT_FALSE(bar.Item("mnuAgain")->isEnabled());
    EXPECT_EQ(runs, 1);
}

TEST(MenuBar, ShortcutRefreshesEnablingBeforeItActs)
{
    QMainWindow window;
    auto* bar = new MenuBar(SmallBar(), &window);
    window.setMenuBar(bar);
    auto* central = new QWidget(&window);
    central->setFocusPolicy(Qt::StrongFocus);
    window.setCentralWidget(central);
    int runs = 0;
    bool allow = false;
    bar->Bind("mnuAgain", [&] {
        ++runs;
        return true;
    });
    bar->SetEnablingRule([&] {
        if (allow)
            bar->Item("mnuAgain")->setEnabled(true);
    });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    central->setFocus();

    // The first Ctrl+G does nothing because the rule refuses. The second press runs the handler,
    // because enabling is refreshed before the shortcut acts.
    QTest::keyClick(central, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(runs, 0);
    allow = true; // state changed since the last update: the key must see it
    QTest::keyClick(central, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST(MenuBar, EditItemsActOnTheFocusedText)
{
    QMainWindow window;
    auto* bar = new MenuBar(SmallBar(), &window);
    window.setMenuBar(bar);
    auto* edit = new QLineEdit(&window);
    window.setCentralWidget(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText("rent");
    // Deselected so that Copy starts with nothing to copy.
    edit->deselect();

    bar->UpdateEnabling();
    EXPECT_FALSE(bar->Item("EditCopy")->isEnabled()); // nothing selected
    EXPECT_TRUE(bar->Item("EditPaste")->isEnabled());
    // Select All and Copy act on the focused line edit, so "rent" reaches the clipboard.
    EXPECT_TRUE(bar->Trigger("EditSelectAll"));
    EXPECT_EQ(edit->selectedText(), "rent");
    EXPECT_TRUE(bar->Trigger("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "rent");

    // A read-only editor disables Paste on the next UpdateEnabling.
    edit->setReadOnly(true);
    bar->UpdateEnabling();
    EXPECT_FALSE(bar->Item("EditPaste")->isEnabled());
}

TEST(MenuBar, SwappedBarKeepsTheWindowsBindings)
{
    MenuBar first(SmallBar());
    int runs = 0;
    first.Bind("mnuInner", [&] {
        ++runs;
        return true;
    });
    // A handler for a name this bar lacks is still kept. CopyBindingsFrom carries it, along with
    // mnuInner's handler, into the second bar.
    first.Bind("notInThisBar", [&] { return true; });
    MenuBar second(SmallBar());
    second.CopyBindingsFrom(first);
    EXPECT_TRUE(second.HasHandler("notInThisBar"));
    EXPECT_TRUE(second.Trigger("mnuInner"));
    EXPECT_EQ(runs, 1);
}
