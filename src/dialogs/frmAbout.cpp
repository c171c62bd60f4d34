/*
 * Builds the About window at fixed positions: a centred icon, then the name, version, contact and
 * legal-notice lines below it, and a default Close button. The version and notice come from the
 * running QCoreApplication and are read by Event_Open, which the constructor calls.
 */
#include "dialogs/frmAbout.h"

#include "dialogs/Icon128.h"
#include "platform/widgets/ModalWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#ifndef CORVALE_CONTACT_EMAIL
#define CORVALE_CONTACT_EMAIL ""
#endif

namespace {

// Plain text stops markup in a notice from being rendered; x 20 plus width 560 leaves 20 on each
// side of the 600-wide window.
QLabel* MakeLine(const QString& text, QWidget* parent, int top)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(20, top, 560, 20);
    return label;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("About"));
    setModal(true);
    setFixedSize(600, 331);

    label1_ = MakeLine(QStringLiteral("Corvale"), this, 161);
    QFont title = label1_->font();
    title.setBold(true);
    title.setPointSize(14);
    label1_->setFont(title);
    lblVersion_ = MakeLine(QStringLiteral("Version"), this, 193);
    lblCopyright_ = MakeLine(QStringLiteral("(c)"), this, 257);

    pushButton1_ = new QPushButton(QStringLiteral("Close"), this);
    pushButton1_->setGeometry(260, 289, 80, 22);
    pushButton1_->setDefault(true);

    canvas1_ = new QLabel(this);
    canvas1_->setPixmap(Icon128());
    // At x 235 the 129-wide label spans 235 to 364, centred near 300.
    canvas1_->setGeometry(235, 20, 129, 129);
    canvas1_->setAlignment(Qt::AlignCenter);
    canvas1_->setFocusPolicy(Qt::NoFocus);

    label4_ = MakeLine(QStringLiteral(CORVALE_CONTACT_EMAIL), this, 225);

    connect(pushButton1_, &QPushButton::clicked, this, &frmAbout::PushButton1_Action);
    pushButton1_->setFocus();
    // Replaces the placeholder version and notice texts before the window is shown.
    Event_Open();
}

frmAbout* frmAbout::Instance() { return platform::ModalInstance<frmAbout>(); }

void frmAbout::Event_Open()
{
    lblVersion_->setText(QCoreApplication::applicationVersion());
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application, or with the property unset, the notice line is empty.
    lblCopyright_->setText(app ? app->property(kLegalNoticeProperty).toString() : QString());
}

// Escape reaches the dialog's reject, which closes it just the same.
void frmAbout::PushButton1_Action() { accept(); }
