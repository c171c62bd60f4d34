#include "platform/widgets/WidgetDialogs.h"

#include "platform/widgets/ModalWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>

namespace platform {
namespace {

QWidget* Owner() { return QApplication::activeWindow(); }

QString Title()
{
    const QString name = QApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Corvale") : name;
}

// Left alone, a message box is only as wide as its text and Qt's guess at the title,
// so a window manager elides the title ("Co…ale") and a short message looks lost.
// A spacer in the box's own grid sets its least width; added last, since the box
// rebuilds its grid when the icon or the explanation changes.
void FitToTitleAndText(QMessageBox& box)
{
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    // Room for the window manager's icon and buttons beside the title.
    const int width = std::max(title.horizontalAdvance(box.windowTitle()) + 160, 320);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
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
    FitToTitleAndText(box);
    ModalWindow::ShowModal(box);
}

DialogButton WidgetDialogs::ShowMessageDialog(const MessageDialogOptions& options)
{
    QMessageBox box(Owner());
    box.setWindowTitle(Title());
    box.setIcon(options.icon == DialogIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(options.message);
    if (!options.explanation.isEmpty())
        box.setInformativeText(options.explanation); // follows the text format: plain
    QPushButton* action = box.addButton(options.actionCaption, QMessageBox::AcceptRole);
    QPushButton* alternate = nullptr;
    if (!options.alternateCaption.isEmpty())
        alternate = box.addButton(options.alternateCaption, QMessageBox::DestructiveRole);
    // Escape and the close box always back out. Without a Cancel button to show, an
    // unseen one takes them; otherwise the box would ignore both, or let Escape
    // press a button that goes on.
    QPushButton* cancel = box.addButton(
        options.cancelCaption.isEmpty() ? QStringLiteral("Cancel") : options.cancelCaption, QMessageBox::RejectRole);
    if (options.cancelCaption.isEmpty())
        cancel->hide();
    box.setEscapeButton(cancel);
    box.setDefaultButton(action);
    FitToTitleAndText(box);
    ModalWindow::ShowModal(box);
    QAbstractButton* clicked = box.clickedButton();
    if (alternate && clicked == alternate)
        return DialogButton::Alternate;
    if (clicked == action)
        return DialogButton::Action;
    return DialogButton::Cancel;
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
