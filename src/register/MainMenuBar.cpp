/*
 * Builds the program's two menu bars as flat lists of entries, where each entry names its parent
 * by name and a top-level menu has an empty parent. Add turns C-string arguments into one
 * MenuEntry, and Separator is built on it. FileMenuHead, EditMenu and HelpMenu give BuildMain and
 * BuildXML the same File head, Edit and Help menus. MainMenuBar and MainMenuBarXML each build
 * their bar on first call and return a const reference to it from then on. In both builders each
 * parent is added before its children.
 */
#include "register/MainMenuBar.h"

using platform::MenuBarDescription;
using platform::MenuEntry;
using Kind = platform::MenuEntryKind;

namespace {

// The defaults make a visible, auto-enabled plain item. Every text goes through fromLatin1, so
// captions and shortcuts must be Latin-1. An empty parent makes the entry top level.
void Add(MenuBarDescription& bar, const char* parent, const char* name, const char* caption, const char* shortcut = "",
         Kind kind = Kind::Item, bool autoEnabled = true, bool visible = true)
{
    MenuEntry e;
    e.name = QString::fromLatin1(name);
    e.caption = QString::fromLatin1(caption);
    e.shortcut = QString::fromLatin1(shortcut);
    e.autoEnabled = autoEnabled;
    e.visible = visible;
    e.kind = kind;
    e.parent = QString::fromLatin1(parent);
    bar.Add(std::move(e));
}

// A separator is an entry of kind Separator with caption "-". It still needs its own name, which
// is why every separator below has a distinct one.
void Separator(MenuBarDescription& bar, const char* parent, const char* name, bool visible = true)
{
    Add(bar, parent, name, "-", "", Kind::Separator, true, visible);
}

// The File menu's first items, the same on both bars.
void FileMenuHead(MenuBarDescription& bar)
{
    Add(bar, "", "FileMenu", "&File", "", Kind::Menu);
    Add(bar, "FileMenu", "mnuOpenFile", "Open", "Cmd+O");
    Add(bar, "FileMenu", "mnuSave", "Save", "Cmd+S");
    Add(bar, "FileMenu", "mnuSaveAs", "Save As...");
    Separator(bar, "FileMenu", "UntitledItem2");
}

void EditMenu(MenuBarDescription& bar)
{
    Add(bar, "", "EditMenu", "&Edit", "", Kind::Menu);
    Add(bar, "EditMenu", "EditUndo", "&Undo", "Cmd+Z");
    Separator(bar, "EditMenu", "EditSeparator1");
    Add(bar, "EditMenu", "EditCut", "Cu&t", "Cmd+X");
    Add(bar, "EditMenu", "EditCopy", "&Copy", "Cmd+C");
    Add(bar, "EditMenu", "EditPaste", "&Paste", "Cmd+V");
    Add(bar, "EditMenu", "EditClear", "&Delete");
    Separator(bar, "EditMenu", "EditSeparator2");
    Add(bar, "EditMenu", "EditSelectAll", "Select &All", "Cmd+A");
}

void HelpMenu(MenuBarDescription& bar)
{
    Add(bar, "", "HelpMenu", "Help", "", Kind::Menu);
    Add(bar, "HelpMenu", "mnuAbout", "About...", "", Kind::Preferences);
    Add(bar, "HelpMenu", "mnuHelp", "Open Help");
    Add(bar, "HelpMenu", "mnuPrefs", "Preferences");
}

MenuBarDescription BuildMain()
{
    MenuBarDescription bar;
    FileMenuHead(bar);
    // The submenu is reached by its name, "mnuImportBase", which the next two entries give as
    // their parent.
    Add(bar, "FileMenu", "mnuImportBase", "Import", "", Kind::Submenu);
    Add(bar, "mnuImportBase", "mnuImportQIF", "Import QIF");
    Add(bar, "mnuImportBase", "mnuImportCSV", "Import CSV");
    Separator(bar, "FileMenu", "UntitledItem1");
    Add(bar, "FileMenu", "mnuCategoryDetailReport", "Category Detail Report", "Cmd+P");
    Add(bar, "FileMenu", "mnuCategoryExpenseByMonth", "Category Expense By Month Report");
    Add(bar, "FileMenu", "mnuCategoryExpenseReport", "Category Expense Report");
    Separator(bar, "FileMenu", "UntitledItem21");
    Add(bar, "FileMenu", "FileQuit", "&Quit", "Cmd+Q", Kind::Quit);

    EditMenu(bar);

    Add(bar, "", "OptionsMenu", "Options", "", Kind::Menu);
    Add(bar, "OptionsMenu", "mnuSearch", "Search...", "Cmd+F");
    // Enabled only by the window's rule, while there is a last search to repeat.
    Add(bar, "OptionsMenu", "mnuSearchAgain", "Search Again", "Cmd+G", Kind::Item, false);
    Separator(bar, "OptionsMenu", "UntitledSeparator");
    Add(bar, "OptionsMenu", "mnuFilterbyDate", "Filter by Date");
    Add(bar, "OptionsMenu", "mnuFilterShowAll", "Filter - Show All");
    Separator(bar, "OptionsMenu", "UntitledItem01");
    Add(bar, "OptionsMenu", "mnuPayeeToCat", "Set Category From Payee");

    // Edit and Help are identical on both bars because each bar gets them from the same helper.
    HelpMenu(bar);
    return bar;
}

MenuBarDescription BuildXML()
{
    MenuBarDescription bar;
    FileMenuHead(bar);
    // The rescue-file commands stay hidden; they are reached by name only.
    Add(bar, "FileMenu", "mnuOpenXML", "Open XML", "", Kind::Item, true, false);
    Add(bar, "FileMenu", "mnuSaveAsXML", "Save As XML...", "", Kind::Item, true, false);
    Separator(bar, "FileMenu", "mnuXMLSeperator", false);
    // On this bar Import QIF sits directly in the File menu rather than in an Import submenu,
    // under the same item name as the main bar's submenu item.
    Add(bar, "FileMenu", "mnuImportQIF", "Import QIF");
    Separator(bar, "FileMenu", "UntitledItem1");
    Add(bar, "FileMenu", "mnuCategoryDetailReport", "Category Detail Report", "Cmd+P");
    Separator(bar, "FileMenu", "UntitledItem21");
    Add(bar, "FileMenu", "FileQuit", "&Quit", "Cmd+Q", Kind::Quit);

    EditMenu(bar);

    Add(bar, "", "OptionsMenu", "Options", "", Kind::Menu);
    Add(bar, "OptionsMenu", "mnuSearch", "Search...", "Cmd+F");

    HelpMenu(bar);
    return bar;
}

} // namespace

const MenuBarDescription& MainMenuBar()
{
    // A function-local static is initialised once, on the first call, and C++11 makes that
    // initialisation thread-safe. The returned reference stays valid until the program ends.
    static const MenuBarDescription bar = BuildMain();
    return bar;
}

const MenuBarDescription& MainMenuBarXML()
{
    static const MenuBarDescription bar = BuildXML();
    return bar;
}
