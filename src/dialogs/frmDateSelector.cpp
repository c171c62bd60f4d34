#include "dialogs/frmDateSelector.h"

#include "dialogs/DialogSlots.h"
#include "dialogs/LedgerWindow.h"
#include "ledger/DateRangePresets.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

namespace {

// A date picker in which a digit always counts. Qt puts a typed digit into the section
// at the cursor and drops it when the section cannot take it, so after a click into the
// month ("6" with the cursor before it) every digit made an impossible month (46) and
// vanished. A digit the section cannot take starts that section afresh, as a selected
// section does; digits that extend a section (1, then 2 for December) are kept.
// A digit that completes a section (3 for March) moves on to the next one by itself, so
// the "/" typed after it is already done; moving on again would put the day into the year.
class DatePicker : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Return on a half-typed date (a year of one digit, say) goes to OK as it is:
        // Qt would first put the last whole date back, and OK would take a range the
        // user never saw.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !hasAcceptableInput()) {
            event->ignore();
            return;
        }
        const QString typed = event->text();
        // With the whole date selected a digit starts the date afresh from its month;
        // Qt would drop it, as the whole text cannot be that one digit.
        if (typed.size() == 1 && typed[0].isDigit() && !text().isEmpty() && lineEdit()->selectedText() == text())
            setSelectedSection(sectionAt(0));
        if (typed == QLatin1String("/") && movedOnByDigit_) {
            movedOnByDigit_ = false;
            event->accept();
            return;
        }
        const QString before = text();
        const Section sectionBefore = currentSection();
        QDateEdit::keyPressEvent(event);
        const bool digit = typed.size() == 1 && typed[0].isDigit();
        if (digit && text() == before && !lineEdit()->hasSelectedText()) {
            setSelectedSection(currentSection());
            QDateEdit::keyPressEvent(event);
        }
        movedOnByDigit_ = digit && currentSection() != sectionBefore;
    }

    void focusInEvent(QFocusEvent* event) override
    {
        movedOnByDigit_ = false;
        QDateEdit::focusInEvent(event);
    }

private:
    bool movedOnByDigit_ = false;
};

QDateEdit* MakePicker(QWidget* parent)
{
    auto* picker = new DatePicker(parent);
    picker->setCalendarPopup(false); // shown as text
    picker->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    return picker;
}

QLabel* MakeHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QDate ToQDate(const platform::Date& d) { return QDate(d.Year(), d.Month(), d.Day()); }

platform::Date FromQDate(const QDate& d) { return platform::Date::FromFields(d.year(), d.month(), d.day()); }

} // namespace

frmDateSelector::frmDateSelector(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Report Date Range"));
    setModal(true);
    setFixedSize(517, 141);

    popupMenu1_ = new QComboBox(this);
    popupMenu1_->setGeometry(20, 55, 202, 22);
    popupMenu1_->addItems(DateRangePresetNames());
    popupMenu1_->setCurrentIndex(0);

    label1_ = MakeHeading(QStringLiteral("Start Date"), this);
    label1_->setGeometry(234, 23, 129, 20);
    dateTimePicker1_ = MakePicker(this);
    dateTimePicker1_->setGeometry(234, 55, 129, 32);

    label2_ = MakeHeading(QStringLiteral("End Date"), this);
    label2_->setGeometry(375, 23, 122, 20);
    dateTimePicker2_ = MakePicker(this);
    dateTimePicker2_->setGeometry(375, 55, 122, 32);
    // The picker starts at today.
    dateTimePicker2_->setDate(ToQDate(platform::Date::Now()));

    pushButton1_ = new QPushButton(QStringLiteral("Cancel"), this);
    pushButton1_->setGeometry(20, 99, 80, 22);
    pushButton1_->setAutoDefault(false); // Escape cancels through the dialog's reject
    // A click on a button leaves the focus in a picker, so that a half-typed date
    // reaches OK as typed instead of being put back to the last whole date.
    pushButton1_->setFocusPolicy(Qt::TabFocus);

    pushButton2_ = new QPushButton(QStringLiteral("OK"), this);
    pushButton2_->setGeometry(417, 99, 80, 22);
    pushButton2_->setDefault(true);
    pushButton2_->setFocusPolicy(Qt::TabFocus);

    setTabOrder(popupMenu1_, dateTimePicker1_);
    setTabOrder(dateTimePicker1_, dateTimePicker2_);
    setTabOrder(dateTimePicker2_, pushButton2_);
    setTabOrder(pushButton2_, pushButton1_);

    connect(pushButton1_, &QPushButton::clicked, this, &frmDateSelector::PushButton1_Action);
    connect(pushButton2_, &QPushButton::clicked, this, &frmDateSelector::PushButton2_Action);
    connect(popupMenu1_, &QComboBox::currentIndexChanged, this, &frmDateSelector::PopupMenu1_Change);
    Event_Open();
}

frmDateSelector* frmDateSelector::Instance() { return platform::ModalInstance<frmDateSelector>(); }

void frmDateSelector::Event_Open()
{
    platform::Date first = platform::Date::Now();
    first.SetMonth(1);
    first.SetDay(1);
    SetStartPicked(first);
}

void frmDateSelector::PopupMenu1_Change()
{
    const auto range = DateRangePreset(popupMenu1_->currentIndex(), platform::Date::Now());
    if (!range)
        return;
    SetStartPicked(range->start);
    SetEndPicked(range->end);
}

void frmDateSelector::PushButton1_Action() { reject(); }

void frmDateSelector::PushButton2_Action()
{
    // A date still being typed is refused, not swapped for the last whole one.
    for (QDateEdit* picker : {dateTimePicker1_, dateTimePicker2_}) {
        if (!picker->hasAcceptableInput()) {
            // The message takes the focus, and leaving the picker puts the last whole
            // date back; the typed text is given back for mending.
            const QString typed = picker->text();
            platform::MsgBox(QStringLiteral("Invalid Date"));
            picker->setFocus();
            if (auto* edit = picker->findChild<QLineEdit*>(); edit && picker->text() != typed)
                edit->setText(typed);
            return;
        }
    }
    // New objects every time: a caller that kept the last range sees it unchanged.
    if (LedgerWindow* w = Module1::useMyParent)
        w->SetDateRange(RangeStartOfDay(StartPicked()), RangeEndOfDay(EndPicked()));
    Module1::gBoolean = true;
    accept();
}

platform::Date frmDateSelector::StartPicked() const { return FromQDate(dateTimePicker1_->date()); }
platform::Date frmDateSelector::EndPicked() const { return FromQDate(dateTimePicker2_->date()); }
void frmDateSelector::SetStartPicked(const platform::Date& d) { dateTimePicker1_->setDate(ToQDate(d)); }
void frmDateSelector::SetEndPicked(const platform::Date& d) { dateTimePicker2_->setDate(ToQDate(d)); }
