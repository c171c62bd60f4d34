/*
 * Keeps the installed dialog service in a function-local static shared pointer, which Dialogs
 * reads and InstallDialogService replaces. ScriptedDialogs logs each request in shown and answers
 * from its buttons and files queues. ScopedScriptedDialogs installs a fresh script and, on
 * destruction, puts back whatever was in force before it.
 */
#include "platform/Dialogs.h"

#include <stdexcept>

namespace platform {
namespace {
std::shared_ptr<DialogService>& current()
{
    static std::shared_ptr<DialogService> service;
    return service;
}
} // namespace

DialogService& Dialogs()
{
    // Calling Dialogs before any service is installed, or after installing null, throws here.
    if (!current())
        throw std::logic_error("no dialog service installed");
    return *current();
}

void InstallDialogService(std::shared_ptr<DialogService> service) { current() = std::move(service); }

std::shared_ptr<DialogService> CurrentDialogService() { return current(); }

void ScriptedDialogs::MsgBox(const QString& text) { shown.push_back({Shown::Message, text, {}}); }

DialogButton ScriptedDialogs::ShowMessageDialog(const MessageDialogOptions& options)
{
    shown.push_back({Shown::Dialog, options.message, options.actionCaption});
    // An exhausted queue answers Action, so a Confirm with no scripted button counts as confirmed.
    if (buttons.empty())
        return DialogButton::Action;
    const DialogButton b = buttons.front();
    buttons.pop_front();
    return b;
}

std::optional<QString> ScriptedDialogs::NextFile()
{
    if (files.empty())
        return std::nullopt;
    // A queued nullopt is returned as is, scripting a cancelled dialog, just as an empty queue
    // does.
    std::optional<QString> f;
    f.swap(files.front());
    files.pop_front();
    return f;
}

std::optional<QString> ScriptedDialogs::GetOpenFile(const FileFilter& filter)
{
    shown.push_back({Shown::OpenFile, filter.name, {}});
    return NextFile();
}

std::optional<QString> ScriptedDialogs::GetSaveFile(const FileFilter& filter, const QString& proposedName)
{
    shown.push_back({Shown::SaveFile, filter.name, proposedName});
    return NextFile();
}

QStringList ScriptedDialogs::Messages() const
{
    QStringList out;
    // File dialogs are left out, since their text is a filter name.
    for (const auto& s : shown)
        if (s.kind == Shown::Message || s.kind == Shown::Dialog)
            out << s.text;
    return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
    : script_(std::make_shared<ScriptedDialogs>())
    , previous_(CurrentDialogService())
{
    InstallDialogService(script_);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { InstallDialogService(previous_); }

} // namespace platform
