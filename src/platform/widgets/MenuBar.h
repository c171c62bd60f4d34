// Menu bars: one shared description per bar (built once, never changed), from
// which every window builds its own QMenuBar, since Qt cannot share one between
// windows. Items are found and bound by name, so the same handler answers an
// item of that name in whichever bar a window shows.
#pragma once

#include <QMenuBar>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QKeySequence;
class QMenu;

namespace platform {

enum class MenuEntryKind {
    Item, // an ordinary command
    Menu, // a top-level menu of the bar
    Separator, // a line
    Submenu, // an entry that holds entries of its own
    Quit, // the platform's quit command
    Preferences, // the item a platform may move to its application menu
};

struct MenuEntry {
    QString name; // unique within a bar
    QString caption; // "&" marks the access key
    QString shortcut; // "Cmd+X" (Ctrl+X here); empty: none
    bool autoEnabled = true;
    bool visible = true;
    MenuEntryKind kind = MenuEntryKind::Item;
    QString parent; // name of the menu or submenu holding it; empty for a top-level menu
};

// A fixed list of entries in display order. Parents come before their entries.
class MenuBarDescription {
public:
    void Add(MenuEntry entry);
    const std::vector<MenuEntry>& Entries() const { return entries_; }
    const MenuEntry* Find(const QString& name) const; // null when the bar has no such entry

private:
    std::vector<MenuEntry> entries_;
};

// "Cmd+X" -> Ctrl+X; empty text or an unknown key gives an empty sequence.
QKeySequence ShortcutFromText(const QString& text);

// Names of the standard items that work without a bound handler.
bool IsStandardEditItem(const QString& name); // EditUndo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll
inline const QString kQuitItemName = QStringLiteral("FileQuit");
// A text field whose undo is off carries this property set to true (a list's cell
// editor); Edit > Undo stays disabled while it has the focus.
inline constexpr char kNoUndoProperty[] = "platformNoUndo";

using MenuHandler = std::function<bool()>;
using MenuHandlers = std::map<QString, MenuHandler>;

// One window's menu bar built from a shared description.
//
// Enabling: an auto-enabled item is enabled when a handler is bound to its name,
// or, without one, when the platform handles it (Quit always; the Edit items when
// the focused widget is an editable text that can do it). An item that is not
// auto-enabled starts disabled on every update and only the window's enabling
// rule may enable it. Updates run before a menu shows, before a shortcut of this
// window acts, and whenever UpdateEnabling is called.
class MenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The description must outlive the bar (the shared descriptions live for the whole run).
    explicit MenuBar(const MenuBarDescription& description, QWidget* parent = nullptr);
    ~MenuBar() override;

    const MenuBarDescription& Description() const { return *description_; }

    // The item of a name (a menu's own action for menus and submenus), or null.
    QAction* Item(const QString& name) const;
    // The QMenu of a top-level menu or submenu, or null.
    QMenu* Menu(const QString& name) const;

    // Binds a handler to an item name; a name without an item in this bar is kept
    // all the same (the bar may be swapped for one that has it). An empty function unbinds.
    void Bind(const QString& name, MenuHandler handler);
    void BindAll(const MenuHandlers& handlers);
    const MenuHandlers& Handlers() const { return handlers_; }
    bool HasHandler(const QString& name) const;

    // The window's own rule, run after the automatic enabling; it only enables.
    void SetEnablingRule(std::function<void()> rule);
    // Copies the handlers and the enabling rule of another bar (a window swapping bars).
    void CopyBindingsFrom(const MenuBar& other);

    void UpdateEnabling();

    // Acts as a click on the item would: updates enabling, then runs the item's
    // command when it exists, is visible and is enabled. False when nothing ran.
    bool Trigger(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void RunItem(const QString& name);
    bool PlatformHandles(const QString& name) const;
    void RunPlatformCommand(const QString& name);

    const MenuBarDescription* description_;
    std::map<QString, QAction*> items_;
    std::map<QString, QMenu*> menus_;
    MenuHandlers handlers_;
    std::function<void()> enablingRule_;
};

} // namespace platform
