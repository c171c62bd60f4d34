// The program's own answer to the dialog seam: modal QMessageBox and QFileDialog
// windows over the active window. All texts are shown as plain text.
#pragma once

#include "platform/Dialogs.h"

namespace platform {

class WidgetDialogs : public DialogService {
public:
    void MsgBox(const QString& text) override;
    DialogButton ShowMessageDialog(const MessageDialogOptions& options) override;
    std::optional<QString> GetOpenFile(const FileFilter& filter) override;
    std::optional<QString> GetSaveFile(const FileFilter& filter, const QString& proposedName) override;
};

// "Corvale Saved File (*.cvlsf)": the filter line a file dialog shows.
QString FileDialogFilter(const FileFilter& filter);

} // namespace platform
