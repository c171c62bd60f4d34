#include "platform/widgets/WidgetDialogs.h"

#include "platform/widgets/ModalWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString Title()
{
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Corvale") : name;
}

// "*.cvlsf" -> "cvlsf": the suffix a save dialog adds when the user typed none.
QString DefaultSuffix(const FileFilter& filter)
{
    for (const QString& p : filter.patterns)
        if (p.startsWith(QLatin1String("*.")) && p.size() > 2)
            return p.mid(2);
    return {};
}

} // namespace

QString FileDialogFilter(const FileFilter& filter)
{
    if (filter.patterns.isEmpty())
        return filter.name;
    return filter.name + QStringLiteral(" (") + filter.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void WidgetDialogs::MsgBox(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok, Owner());
    box.setTextFormat(Qt::PlainText);
    ModalWindow::ShowModal(box);
}

DialogButton WidgetDialogs::ShowMessageDialog(const MessageDialogSpec& spec)
{
    QMessageBox box(Owner());
    box.setWindowTitle(Title());
    box.setIcon(spec.icon == DialogIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(spec.message);
    if (!spec.explanation.isEmpty())
        box.setInformativeText(spec.explanation); // follows the text format: plain
    QPushButton* action = box.addButton(spec.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = nullptr;
    QPushButton* alternate = nullptr;
    if (!spec.alternateCaption.isEmpty())
        alternate = box.addButton(spec.alternateCaption, QMessageBox::DestructiveRole);
    if (!spec.cancelCaption.isEmpty()) {
        cancel = box.addButton(spec.cancelCaption, QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(action);
    ModalWindow::ShowModal(box);
    QAbstractButton* clicked = box.clickedButton();
    if (cancel && clicked == cancel)
        return DialogButton::Cancel;
    if (alternate && clicked == alternate)
        return DialogButton::Alternate;
    return DialogButton::Action;
}

std::optional<QString> WidgetDialogs::GetOpenFile(const FileFilter& filter)
{
    QFileDialog dialog(Owner(), QString(), QString(), FileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogs::GetSaveFile(const FileFilter& filter, const QString& proposedName)
{
    QFileDialog dialog(Owner(), QString(), QString(), FileDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultSuffix(filter));
    if (!proposedName.isEmpty()) {
        const QFileInfo info(proposedName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace platform
