/*
 * Checks WidgetDialogs' message boxes with no user present. A ScopedModalHook is handed each
 * dialog, and the value it returns becomes the dialog's result, which WidgetDialogs maps to a
 * DialogButton. ClickButton records the box's text, format, icon and button captions, then clicks
 * the named button, so a test can assert both how the box looks and the answer it gives. The tests
 * require that markup in a message shows literally and that Escape and the close box answer
 * Cancel. They also require that no button appears beyond those the options ask for, and that the
 * box is wide enough for its title.
 */
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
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

// The hook casts to QMessageBox, so it only suits message-box dialogs. If no caption matches,
// nothing is clicked and the box's current result is returned.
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
    MessageDialogOptions options;
    // The markup must come back unchanged and shown as plain text.
    options.message = QStringLiteral("Delete Record: 1/2/2026 <b>Bold</b> 5.00");
    options.actionCaption = QStringLiteral("Delete Record");
    options.cancelCaption = QStringLiteral("Cancel");

    const struct {
        const char* click;
        DialogButton expected;
    } cases[] = {{"Delete Record", DialogButton::Action}, {"Cancel", DialogButton::Cancel}};
    for (const auto& c : cases) {
        BoxSeen seen;
        ScopedModalHook hook(ClickButton(QString::fromLatin1(c.click), seen));
        EXPECT_EQ(dialogs.ShowMessageDialog(options), c.expected) << c.click;
        EXPECT_EQ(seen.text, options.message);
        EXPECT_EQ(seen.format, Qt::PlainText);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // Exactly the action and cancel buttons, with nothing added.
        EXPECT_EQ(seen.captions.size(), 2);
    }
}

TEST(WidgetDialogs, MessageBoxIsPlainText)
{
    WidgetDialogs dialogs;
    BoxSeen seen;
    ScopedModalHook hook(ClickButton(QStringLiteral("OK"), seen));
    // MsgBox shows an OK button for ClickButton to press.
    dialogs.MsgBox(QStringLiteral("<i>Invalid Date</i>"));
    EXPECT_EQ(seen.text, "<i>Invalid Date</i>");
    EXPECT_EQ(seen.format, Qt::PlainText);
}

TEST(WidgetDialogs, EscapeAndTheCloseBoxAnswerCancel)
{
    // The save prompt's shape (no Cancel button shown) and a confirmation's (one shown).
    MessageDialogOptions prompt;
    // This prompt sets an alternate caption but no cancel caption. The confirmation below does the
    // reverse.
    prompt.message = QStringLiteral("Save Changes?");
    prompt.actionCaption = QStringLiteral("Save");
    prompt.alternateCaption = QStringLiteral("Don't Save");
    MessageDialogOptions confirm;
    confirm.message = QStringLiteral("Delete Record?");
    confirm.actionCaption = QStringLiteral("Delete Record");
    confirm.cancelCaption = QStringLiteral("Cancel");

    using Gesture = std::function<void(QMessageBox&)>;
    // Escape and the close box must both answer Cancel even for the prompt, which shows no Cancel
    // button. Return answers Action.
    const struct {
        const char* name;
        Gesture gesture;
        DialogButton expected;
    } gestures[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, DialogButton::Cancel},
        {"close box", [](QMessageBox& box) { box.close(); }, DialogButton::Cancel},
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, DialogButton::Action},
    };
    WidgetDialogs dialogs;
    for (const MessageDialogOptions& options : {prompt, confirm}) {
        for (const auto& g : gestures) {
            SCOPED_TRACE(options.message.toStdString() + " / " + g.name);
            QStringList visible;
            ScopedModalHook hook([&](QDialog& dialog) {
                auto& box = static_cast<QMessageBox&>(dialog);
                // Shown first so that isVisible reports which buttons a user would actually see.
                box.show();
                for (QAbstractButton* b : box.buttons())
                    if (b->isVisible())
                        visible << b->text();
                g.gesture(box);
                return box.result();
            });
            EXPECT_EQ(dialogs.ShowMessageDialog(options), g.expected);
            // Only one of the alternate and cancel captions is set in each shape, so joining them
            // gives the single expected second button. For the prompt that is "Don't Save" plus
            // "", and for the confirmation it is "" plus "Cancel".
            QStringList want = {options.actionCaption, options.alternateCaption + options.cancelCaption};
            want.sort();
            visible.sort();
            EXPECT_EQ(visible, want); // no button beyond those asked for
        }
    }
}

TEST(WidgetDialogs, MessageBoxIsWideEnoughForItsTitle)
{
    WidgetDialogs dialogs;
    int width = 0;
    QString title;
    ScopedModalHook hook([&](QDialog& dialog) {
        dialog.show();
        width = dialog.width();
        title = dialog.windowTitle();
        dialog.hide();
        return 0;
    });
    dialogs.MsgBox(QStringLiteral("Invalid Date"));
    // The box must be at least the title's width in the title-bar font plus 150 pixels, and never
    // narrower than 300.
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GE(width, titleFont.horizontalAdvance(title) + 150);
    EXPECT_GE(width, 300);
}
