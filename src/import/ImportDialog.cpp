/*
 * Return or Enter with no modifier clicks the focused push button when it is enabled; any other
 * key, or no such button, goes to QDialog.
 */
#include "import/ImportDialog.h"

#include <QKeyEvent>
#include <QPushButton>

void ImportDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled()) {
            button->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
