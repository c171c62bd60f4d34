/*
 * Gives empty categories a value from their payee and writes the changes into the ledger set by
 * SetLedger. The Single tab runs dialogs::SetCategoryForPayee with the typed payee and category.
 * The All tab runs dialogs::FillCategoriesFromPayees. Both run inside
 * ledger_->Ledger().EditRecords, which returns how many records changed, and then Refill marks the
 * ledger and redraws its list. Without a ledger, Set just closes and Fill All reports no matches.
 * The items on the pages are built in window coordinates and moved onto their pages once, at the
 * first show.
 */
#include "dialogs/frmPayee2Cat.h"

#include "dialogs/LedgerWindow.h"
#include "dialogs/PayeeToCategory.h"
#include "ledger/Ledger.h"
#include "model/Module1.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Plain text format keeps a label's text from being read as rich text.
QLabel* MakeLabel(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

} // namespace

frmPayee2Cat::frmPayee2Cat(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Payee to Category"));
    setModal(true);
    setFixedSize(467, 219);

    tabPanel1_ = new QTabWidget(this);
    tabPanel1_->setGeometry(20, 20, 427, 145);
    // The pages are created without a parent; addTab gives them to the tab widget, which then owns
    // them.
    auto* single = new QWidget;
    auto* all = new QWidget;
    tabPanel1_->addTab(single, QStringLiteral("Single"));
    tabPanel1_->addTab(all, QStringLiteral("All"));

    // Page items are laid out in window coordinates and moved onto their page once the
    // panel has placed its pages (showEvent).
    label1_ = MakeLabel(QStringLiteral("Payee"), single, QRect(40, 58, 79, 20));
    textField1_ = new QLineEdit(single);
    textField1_->setGeometry(131, 58, 287, 22);
    label2_ = MakeLabel(QStringLiteral("Category"), single, QRect(40, 92, 79, 20));
    comboBox1_ = new QComboBox(single);
    comboBox1_->setGeometry(131, 91, 287, 22);
    comboBox1_->setEditable(true);
    // No completer and NoInsert: typed text is not completed from the list, and Enter does not add
    // it as a new item. currentText() still returns what was typed.
    comboBox1_->setCompleter(nullptr);
    comboBox1_->setInsertPolicy(QComboBox::NoInsert);
    pushButton1_ = new QPushButton(QStringLiteral("Set"), single);
    pushButton1_->setGeometry(338, 124, 80, 22);
    pushButton1_->setDefault(true);

    pushButton3_ = new QPushButton(QStringLiteral("Fill All"), all);
    pushButton3_->setGeometry(193, 58, 80, 22);
    label3_ = MakeLabel(QStringLiteral("Note: This will search all empty Categories and attempt to set them by "
                                       "matching with a previous Payee."),
                        all, QRect(30, 110, 407, 47));
    label3_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3_->setWordWrap(true);

    pushButton2_ = new QPushButton(QStringLiteral("Cancel"), this);
    pushButton2_->setGeometry(20, 177, 80, 22);
    pushButton2_->setAutoDefault(false); // Esc cancels through the dialog's own reject

    // The tab order runs across both pages, with Cancel last.
    setTabOrder(tabPanel1_, comboBox1_);
    setTabOrder(comboBox1_, pushButton1_);
    setTabOrder(pushButton1_, textField1_);
    setTabOrder(textField1_, pushButton3_);
    setTabOrder(pushButton3_, pushButton2_);
    comboBox1_->setFocus();

    connect(pushButton1_, &QPushButton::clicked, this, &frmPayee2Cat::PushButton1_Action);
    connect(pushButton3_, &QPushButton::clicked, this, &frmPayee2Cat::PushButton3_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &frmPayee2Cat::PushButton2_Action);
    Event_Open();
}

frmPayee2Cat* frmPayee2Cat::Instance() { return platform::ModalInstance<frmPayee2Cat>(); }

void frmPayee2Cat::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs at every show. A second pass would subtract the page origin again and push
    // every item off its place, so placed_ limits the move to one pass.
    if (placed_)
        return;
    placed_ = true;
    for (int i = 0; i < tabPanel1_->count(); ++i) {
        QWidget* page = tabPanel1_->widget(i);
        // The page's top-left in dialog coordinates is only known after the panel has laid out its
        // pages, hence here and not in the constructor. For example, with an origin of (21, 42),
        // the text field laid out at (131, 58) moves to (110, 16).
        const QPoint origin = page->mapTo(this, QPoint(0, 0));
        for (QWidget* item : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            item->move(item->pos() - origin);
    }
}

void frmPayee2Cat::Event_Open()
{
    for (const cCategory& c : Module1::myCategories)
        comboBox1_->addItem(c.Name);
    // With no current index and empty edit text, no category starts out chosen, so Set does not
    // quietly apply the first one.
    comboBox1_->setCurrentIndex(-1);
    comboBox1_->setEditText(QString());
}

void frmPayee2Cat::Refill(int changed)
{
    // Filled categories are unsaved changes like typed ones: closing must offer to save them.
    if (changed > 0)
        ledger_->MarkChanged();
    // Runs even when nothing changed, so the list is redrawn after every action.
    ledger_->FillList(false);
}

void frmPayee2Cat::PushButton1_Action()
{
    if (ledger_) {
        // The lambda reads the payee and the category text at the moment EditRecords calls it, and
        // returns the count of records it changed.
        const int changed = ledger_->Ledger().EditRecords([&](const std::vector<cRecordPtr>& records) {
            return dialogs::SetCategoryForPayee(records, textField1_->text(), comboBox1_->currentText());
        });
        Refill(changed);
    }
    // Closes after Set even when no ledger is set or no record changed.
    accept();
}

void frmPayee2Cat::PushButton3_Action()
{
    // With no ledger the count is 0, which takes the "No matches found" path.
    const int filled = ledger_ ? ledger_->Ledger().EditRecords(dialogs::FillCategoriesFromPayees) : 0;
    if (filled == 0) {
        platform::MsgBox(QStringLiteral("No matches found"));
        // The window stays open, so the user can still try the Single tab.
        return;
    }
    Refill(filled);
    accept();
}

// Cancel takes the same reject path as Escape and the close box.
void frmPayee2Cat::PushButton2_Action() { reject(); }
