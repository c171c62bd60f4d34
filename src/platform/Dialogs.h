// The seam through which the program asks the user anything modal: message boxes,
// confirmations, the save prompt and file dialogs. The program installs the widget
// implementation; tests install a ScriptedDialogs and never block.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

enum class DialogButton { Action, Cancel, Alternate };
enum class DialogIcon { None, Question };

// A message dialog: text, optional explanation, an action button (default), and
// optionally a cancel and an alternate button. Escape and the close box answer
// Cancel, also when no Cancel button is shown.
struct MessageDialogOptions {
    QString message;
    QString explanation;
    QString actionCaption = QStringLiteral("OK");
    QString cancelCaption; // empty: no cancel button
    QString alternateCaption; // empty: no alternate button
    DialogIcon icon = DialogIcon::Question; // every confirmation of the program asks a question
};

// A file filter: display name and the patterns it accepts ("*.cvlsf").
struct FileFilter {
    QString name;
    QStringList patterns;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void MsgBox(const QString& text) = 0;
    virtual DialogButton ShowMessageDialog(const MessageDialogOptions& options) = 0;
    // Empty result: the user cancelled.
    virtual std::optional<QString> GetOpenFile(const FileFilter& filter) = 0;
    virtual std::optional<QString> GetSaveFile(const FileFilter& filter, const QString& proposedName) = 0;
};

// The service in force; the program installs one at start-up.
DialogService& Dialogs();
void InstallDialogService(std::shared_ptr<DialogService> service);

inline void MsgBox(const QString& text) { Dialogs().MsgBox(text); }
// A confirmation: the message, the action caption as the default button and "Cancel";
// true when the action was chosen.
inline bool Confirm(const QString& message, const QString& actionCaption)
{
    MessageDialogOptions options;
    options.message = message;
    options.actionCaption = actionCaption;
    options.cancelCaption = QStringLiteral("Cancel");
    return Dialogs().ShowMessageDialog(options) == DialogButton::Action;
}

// Records every request and answers from queues; an empty queue answers with the
// action button, and with "cancelled" for a file dialog.
class ScriptedDialogs : public DialogService {
public:
    struct Shown {
        enum Kind { Message, Dialog, OpenFile, SaveFile } kind;
        QString text; // message text, or the filter name
        QString detail; // action caption, or the proposed file name
    };
    std::vector<Shown> shown;
    std::deque<DialogButton> buttons;
    std::deque<std::optional<QString>> files;

    void MsgBox(const QString& text) override;
    DialogButton ShowMessageDialog(const MessageDialogOptions& options) override;
    std::optional<QString> GetOpenFile(const FileFilter& filter) override;
    std::optional<QString> GetSaveFile(const FileFilter& filter, const QString& proposedName) override;

    QStringList Messages() const; // texts of every message box and dialog, in order

private:
    std::optional<QString> NextFile();
};

// Installs a fresh ScriptedDialogs for the lifetime of the object (tests).
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *script_; }
    ScriptedDialogs* operator->() { return script_.get(); }

private:
    std::shared_ptr<ScriptedDialogs> script_;
    std::shared_ptr<DialogService> previous_;
};

std::shared_ptr<DialogService> CurrentDialogService();

} // namespace platform
