/*
 * Collects the search text and hands it back through Module1::gString. The constructor clears
 * gString through Event_Open, Search stores the trimmed text and accepts, and Cancel clears
 * gString and rejects. Escape and the close box call QDialog::reject directly, leaving gString as
 * Event_Open left it.
 */
#include "dialogs/frmSearch.h"

#include "dialogs/DialogSlots.h"
#include "platform/widgets/ModalWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSearch::frmSearch(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Search"));
    setModal(true);
    setFixedSize(312, 94);

    label1_ = new QLabel(QStringLiteral("Search for:"), this);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setGeometry(20, 20, 81, 20);

    textField1_ = new QLineEdit(this);
    textField1_->setGeometry(113, 19, 179, 22);

    pushButton1_ = new QPushButton(QStringLiteral("Search"), this);
    pushButton1_->setGeometry(212, 52, 80, 22);
    pushButton1_->setDefault(true);
    // Being both default and autoDefault, Search is what Enter in the text field triggers.
    pushButton1_->setAutoDefault(true);

    pushButton2_ = new QPushButton(QStringLiteral("Cancel"), this);
    pushButton2_->setGeometry(20, 52, 80, 22);
    pushButton2_->setAutoDefault(false); // Esc cancels through the dialog's own reject

    setTabOrder(textField1_, pushButton1_);
    setTabOrder(pushButton1_, pushButton2_);
    textField1_->setFocus();

    connect(pushButton1_, &QPushButton::clicked, this, &frmSearch::PushButton1_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &frmSearch::PushButton2_Action);
    Event_Open();
}

frmSearch* frmSearch::Instance() { return platform::ModalInstance<frmSearch>(); }

void frmSearch::Event_Open() { Module1::gString.clear(); }

void frmSearch::PushButton1_Action()
{
    // Trimming turns a blank entry into "", which the caller reads as no search.
    Module1::gString = textField1_->text().trimmed();
    accept();
}

void frmSearch::PushButton2_Action()
{
    Module1::gString.clear();
    reject();
}
