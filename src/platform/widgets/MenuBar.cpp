/*
 * Builds one window's menus and actions from a shared description, keeps them by name in items_
 * and menus_, and decides which items are enabled and what runs when one is chosen. Each
 * UpdateEnabling pass enables an auto-enabled item when a handler is bound to its name or when the
 * platform can carry it out itself, then runs the window's enabling rule. Quit always counts as
 * carried out by the platform; the standard Edit items count when a focused editable text widget
 * of this window can do them. A chosen item runs its bound handler first, and only without one the
 * platform command. Enabling is refreshed before a top-level menu shows and when a Ctrl key
 * combination reaches a widget of this window, before Qt matches it to a shortcut.
 */
#include "platform/widgets/MenuBar.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {

void MenuBarDescription::Add(MenuEntry entry) { entries_.push_back(std::move(entry)); }

// Linear scan in display order; the first entry with the name wins, and null means no entry has
// it.
const MenuEntry* MenuBarDescription::Find(const QString& name) const
{
    for (const MenuEntry& e : entries_)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Example: " cmd+s " trims to "cmd+s", the prefix match ignores case, so it becomes "Ctrl+S" and
// parses to Ctrl+S.
QKeySequence ShortcutFromText(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // The menu-command modifier is Ctrl here; Qt turns Ctrl back into Command on macOS.
    if (t.startsWith(QLatin1String("Cmd+"), Qt::CaseInsensitive))
        t = QStringLiteral("Ctrl+") + t.mid(4);
    return QKeySequence::fromString(t, QKeySequence::PortableText);
}

bool IsStandardEditItem(const QString& name)
{
    static const QStringList names = {QStringLiteral("EditUndo"),  QStringLiteral("EditCut"),
                                      QStringLiteral("EditCopy"),  QStringLiteral("EditPaste"),
                                      QStringLiteral("EditClear"), QStringLiteral("EditSelectAll")};
    return names.contains(name);
}

MenuBar::MenuBar(const MenuBarDescription& description, QWidget* parent) : QMenuBar(parent), description_(&description)
{
    Build();
    // Shortcuts: refresh enabling just before Qt looks for a shortcut to run.
    qApp->installEventFilter(this);
}

MenuBar::~MenuBar() = default;

// Entries are built in description order, so a parent must come earlier. Menu() only finds menus
// and submenus, so an entry whose parent names a plain item is also skipped.
void MenuBar::Build()
{
    for (const MenuEntry& e : description_->Entries()) {
        QMenu* parentMenu = e.parent.isEmpty() ? nullptr : Menu(e.parent);
        if (!e.parent.isEmpty() && !parentMenu)
            continue; // a description with a missing parent: skip the entry rather than misplace it
        QAction* action = nullptr;
        switch (e.kind) {
        case MenuEntryKind::Menu:
        case MenuEntryKind::Submenu: {
            auto* menu = new QMenu(e.caption, parentMenu ? static_cast<QWidget*>(parentMenu) : this);
            menu->setObjectName(e.name);
            if (parentMenu)
                parentMenu->addMenu(menu);
            else
                addMenu(menu);
            menus_[e.name] = menu;
            action = menu->menuAction();
            if (!parentMenu)
                connect(menu, &QMenu::aboutToShow, this, &MenuBar::UpdateEnabling);
            break;
        }
        case MenuEntryKind::Separator:
            // A separator has no place on the bar itself; continue leaves the loop body, so it
            // gets no entry in items_.
            if (!parentMenu)
                continue;
            action = parentMenu->addSeparator();
            break;
        case MenuEntryKind::Item:
        case MenuEntryKind::Quit:
        case MenuEntryKind::Preferences: {
            QWidget* owner = parentMenu ? static_cast<QWidget*>(parentMenu) : this;
            action = new QAction(e.caption, owner);
            action->setShortcut(ShortcutFromText(e.shortcut));
            // Keep the shortcut active while the menus are closed: the actions live in the window.
            action->setShortcutContext(Qt::WindowShortcut);
            action->setMenuRole(e.kind == MenuEntryKind::Quit              ? QAction::QuitRole
                                    : e.kind == MenuEntryKind::Preferences ? QAction::PreferencesRole
                                                                           : QAction::NoRole);
            if (parentMenu)
                parentMenu->addAction(action);
            else
                addAction(action);
            // The lambda keeps its own copy of the name, so it does not depend on the loop's entry
            // reference.
            const QString name = e.name;
            connect(action, &QAction::triggered, this, [this, name] { RunItem(name); });
            break;
        }
        }
        // Menus and submenus land here too, through their menuAction, which is how Item() finds
        // them. A repeated name overwrites the earlier action in the map.
        action->setObjectName(e.name);
        action->setVisible(e.visible);
        items_[e.name] = action;
    }
    UpdateEnabling();
}

QAction* MenuBar::Item(const QString& name) const
{
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

QMenu* MenuBar::Menu(const QString& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

// Bind with an empty function removes the binding.
void MenuBar::Bind(const QString& name, MenuHandler handler)
{
    if (handler)
        handlers_[name] = std::move(handler);
    else
        handlers_.erase(name);
    UpdateEnabling();
}

// Unlike Bind, an empty handler here is ignored rather than unbinding, and names not in the map
// keep their bindings.
void MenuBar::BindAll(const MenuHandlers& handlers)
{
    for (const auto& [name, handler] : handlers)
        if (handler)
            handlers_[name] = handler;
    UpdateEnabling();
}

bool MenuBar::HasHandler(const QString& name) const { return handlers_.count(name) > 0; }

void MenuBar::SetEnablingRule(std::function<void()> rule)
{
    enablingRule_ = std::move(rule);
    UpdateEnabling();
}

// Replaces this bar's handlers wholesale, dropping any bound only here.
void MenuBar::CopyBindingsFrom(const MenuBar& other)
{
    handlers_ = other.handlers_;
    enablingRule_ = other.enablingRule_;
    UpdateEnabling();
}

namespace {

QWidget* FocusedText()
{
    QWidget* w = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        return w;
    return nullptr;
}

struct TextState {
    bool readOnly = true, hasSelection = false, canUndo = false;
};

// Defaults (read-only, no selection, no undo) leave a widget of any other type able only to select
// all. A line edit carrying kNoUndoProperty never reports undo.
TextState StateOf(QWidget* w)
{
    TextState s;
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        s.readOnly = le->isReadOnly();
        s.hasSelection = le->hasSelectedText();
        s.canUndo = le->isUndoAvailable() && !le->property(kNoUndoProperty).toBool();
    } else if (auto* te = qobject_cast<QTextEdit*>(w)) {
        s.readOnly = te->isReadOnly();
        s.hasSelection = te->textCursor().hasSelection();
        s.canUndo = te->document()->isUndoAvailable();
    } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
        s.readOnly = pe->isReadOnly();
        s.hasSelection = pe->textCursor().hasSelection();
        s.canUndo = pe->document()->isUndoAvailable();
    }
    return s;
}

} // namespace

// Example: a read-only line edit in this window with text selected gives EditCopy true, EditCut
// false and EditPaste false. Focus in another window gives false for every Edit item.
bool MenuBar::PlatformHandles(const QString& name) const
{
    if (name == kQuitItemName)
        return true;
    if (!IsStandardEditItem(name))
        return false;
    QWidget* w = FocusedText();
    if (!w || w->window() != window())
        return false;
    const TextState s = StateOf(w);
    if (name == QLatin1String("EditUndo"))
        return !s.readOnly && s.canUndo;
    if (name == QLatin1String("EditCut") || name == QLatin1String("EditClear"))
        return !s.readOnly && s.hasSelection;
    if (name == QLatin1String("EditCopy"))
        return s.hasSelection;
    if (name == QLatin1String("EditPaste"))
        return !s.readOnly;
    return true; // EditSelectAll
}

// Menus are always enabled. An item with autoEnabled false is set disabled on every pass, and only
// the rule that runs afterwards can enable it.
void MenuBar::UpdateEnabling()
{
    for (const MenuEntry& e : description_->Entries()) {
        QAction* a = Item(e.name);
        if (!a || e.kind == MenuEntryKind::Separator)
            continue;
        if (e.kind == MenuEntryKind::Menu || e.kind == MenuEntryKind::Submenu) {
            a->setEnabled(true);
            continue;
        }
        a->setEnabled(e.autoEnabled && (HasHandler(e.name) || PlatformHandles(e.name)));
    }
    if (enablingRule_)
        enablingRule_();
}

// Enabling is refreshed first so the check uses the current focus and bindings rather than the
// last update's.
bool MenuBar::Trigger(const QString& name)
{
    UpdateEnabling();
    QAction* a = Item(name);
    if (!a || !a->isVisible() || !a->isEnabled())
        return false;
    const MenuEntry* e = description_->Find(name);
    if (!e || e->kind == MenuEntryKind::Menu || e->kind == MenuEntryKind::Submenu
        || e->kind == MenuEntryKind::Separator)
        return false;
    RunItem(name);
    return true;
}

void MenuBar::RunItem(const QString& name)
{
    auto it = handlers_.find(name);
    if (it != handlers_.end()) {
        // Copied because the handler may rebind or erase its own map entry, which would destroy
        // the function while it runs. Its bool result is not used.
        MenuHandler handler = it->second; // the handler may rebind or swap the bar
        handler();
        return;
    }
    if (PlatformHandles(name))
        RunPlatformCommand(name);
}

void MenuBar::RunPlatformCommand(const QString& name)
{
    // If any window refused to close and is still visible, the loop returns without quitting.
    // Menus are excluded because a QMenu is itself a top-level widget.
    if (name == kQuitItemName) {
        // Each window may refuse to close (unsaved changes); quit only when all agreed.
        QApplication::closeAllWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w))
                return;
        QCoreApplication::quit();
        return;
    }
    QWidget* w = FocusedText();
    if (!w)
        return;
    const char* slot = nullptr;
    if (name == QLatin1String("EditUndo"))
        slot = "undo";
    else if (name == QLatin1String("EditCut"))
        slot = "cut";
    else if (name == QLatin1String("EditCopy"))
        slot = "copy";
    else if (name == QLatin1String("EditPaste"))
        slot = "paste";
    else if (name == QLatin1String("EditSelectAll"))
        slot = "selectAll";
    if (slot) {
        // Called by slot name. QLineEdit, QTextEdit and QPlainTextEdit each have undo, cut, copy,
        // paste and selectAll slots.
        QMetaObject::invokeMethod(w, slot);
        return;
    }
    // EditClear: remove the selection without touching the clipboard.
    if (auto* le = qobject_cast<QLineEdit*>(w))
        le->del();
    else if (auto* te = qobject_cast<QTextEdit*>(w))
        te->textCursor().removeSelectedText();
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        pe->textCursor().removeSelectedText();
}

// ShortcutOverride comes before Qt dispatches a shortcut, so actions are enabled correctly when
// the key is matched. Only Ctrl combinations aimed at this bar's window cause a refresh, and the
// event is never consumed here.
bool MenuBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) && static_cast<QWidget*>(watched)->window() == window())
            UpdateEnabling();
    }
    return QMenuBar::eventFilter(watched, event);
}

} // namespace platform
