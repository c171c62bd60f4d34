/*
 * Drives WidgetDialogs through a ScopedModalHook that is handed each message box. ClickButton
 * records the box's text, text format, icon and captions, clicks the requested caption and returns
 * the box's result. A confirmation built from a MessageDialogSpec must show its message, markup
 * included, as plain text under a Question icon with exactly two buttons. Each clicked caption
 * must map to its DialogButton, and MsgBox's box must be plain text too.
 */
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Clicks the button with the given caption and reports what the box looked like.
struct BoxSeen {
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList captions;
};

// Only valid for QMessageBox dialogs. If no caption matches, nothing is clicked.
ModalWindow::Hook ClickButton(const QString& caption, BoxSeen& seen)
{
    return [caption, &seen](QDialog& dialog) {
        auto& box = static_cast<QMessageBox&>(dialog);
        seen.text = box.text();
        seen.format = box.textFormat();
        seen.icon = box.icon();
        for (QAbstractButton* b : box.buttons()) {
            seen.captions << b->text();
            if (b->text() == caption)
                b->click();
        }
        return box.result();
    };
}
} // namespace

TEST(WidgetDialogs, ConfirmationShowsPlainTextWithQuestionIconAndMapsButtons)
{
    WidgetDialogs dialogs;
    MessageDialogSpec spec;
    spec.message = QStringLiteral("Delete Record: 1/2/2026 <b>Bold</b> 5.00");
    spec.actionCaption = QStringLiteral("Delete Record");
    spec.cancelCaption = QStringLiteral("Cancel");

    // Each caption clicked is paired with the answer ShowMessageDialog must return.
    const struct { const char* click; DialogButton expected; } cases[] = {
        {"Delete Record", DialogButton::Action}, {"Cancel", DialogButton::Cancel}};
    for (const auto& c : cases) {
        BoxSeen seen;
        ScopedModalHook hook(ClickButton(QString::fromLatin1(c.click), seen));
        EXPECT_EQ(dialogs.ShowMessageDialog(spec), c.expected) << c.click;
        EXPECT_EQ(seen.text, spec.message);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.captions.size(), 2);
    }
}

TEST(WidgetDialogs, MessageBoxIsPlainText)
{
    WidgetDialogs dialogs;
    BoxSeen seen;
    // "OK" is the caption ClickButton looks for on the MsgBox box.
    ScopedModalHook hook(ClickButton(QStringLiteral("OK"), seen));
    dialogs.MsgBox(QStringLiteral("<i>Invalid Date</i>"));
    EXPECT_EQ(seen.text, "<i>Invalid Date</i>");
    EXPECT_EQ(seen.format, Qt::PlainText);
}
