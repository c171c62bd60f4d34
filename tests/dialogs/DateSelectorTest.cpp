// The "Report Date Range" dialog on a fixed day: its opening range, presets, OK and Cancel.
#include "dialogs/DialogSlots.h"
#include "dialogs/frmDateSelector.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ModalWindow.h"
#include "register/Window1.h"

#include <QComboBox>
#include <QApplication>
#include <QDateEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using platform::Date;

namespace {

// The clock is fixed at 31 March 2025, 10:20:30, and a fresh Window1 is the hand-over window the
// dialog writes its range to; gBoolean starts false and only OK sets it.
class DateSelector : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Date reads the time through this pointer to a fixture member until TearDown removes it.
        Date::SetNowForTesting(&today);
        window = new Window1();
        Module1::useMyParent = window;
        Module1::gBoolean = false;
    }
    void TearDown() override
    {
        Date::SetNowForTesting(nullptr);
        Module1::useMyParent = nullptr;
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Shows the dialog through the modal hook and runs the script inside it.
    void Show(const std::function<void(frmDateSelector&)>& script)
    {
        frmDateSelector* d = frmDateSelector::Instance();
        // The hook shows the dialog without a modal loop, runs the script, and hands back the
        // dialog's result as ShowModal's outcome.
        platform::ScopedModalHook hook([&](QDialog&) {
            d->show();
            script(*d);
            return d->result();
        });
        platform::ModalWindow::ShowModal(*d);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tabs from the preset pop-up into the start picker, its month selected, as a user does.
    static QDateEdit* TabIntoStart(frmDateSelector& d)
    {
        // Keys reach the dialog only while it is the active window; Tab from the preset pop-up
        // moves focus into the start picker with its month selected.
        QApplication::setActiveWindow(&d);
        d.PopupMenu1()->setFocus();
        QTest::keyClick(d.PopupMenu1(), Qt::Key_Tab);
        return d.DateTimePicker1();
    }

    // Year to Date from this day gives 1/1/2025 to 3/31/2025.
    Date today = Date::FromFields(2025, 3, 31, 10, 20, 30);
    platform::ScopedScriptedDialogs dialogs;
    QPointer<Window1> window;
};

} // namespace

// OK stores the start at 00:00:00 and the end at 23:59:59 of the chosen days and sets gBoolean.
TEST_F(DateSelector, OpensOnYearToDateAndOkWritesWholeDays)
{
    Show([](frmDateSelector& d) {
        EXPECT_EQ(d.windowTitle(), "Report Date Range");
        EXPECT_EQ(d.PopupMenu1()->currentText(), "Year to Date");
        EXPECT_EQ(d.StartPicked().ShortDate(), "1/1/2025");
        EXPECT_EQ(d.EndPicked().ShortDate(), "3/31/2025");
        d.PushButton2_Action();
    });
    EXPECT_TRUE(Module1::gBoolean);
    ASSERT_TRUE(window->startDate && window->endDate);
    EXPECT_EQ(*window->startDate, Date::FromFields(2025, 1, 1, 0, 0, 0));
    EXPECT_EQ(*window->endDate, Date::FromFields(2025, 3, 31, 23, 59, 59));
}

TEST_F(DateSelector, PresetFillsBothPickers)
{
    Show([](frmDateSelector& d) {
        // Index 3, Last Month, from 31 March gives 1 to 28 February 2025.
        d.PopupMenu1()->setCurrentIndex(3); // Last Month
        EXPECT_EQ(d.StartPicked().ShortDate(), "2/1/2025");
        EXPECT_EQ(d.EndPicked().ShortDate(), "2/28/2025");
        QTest::keyClick(&d, Qt::Key_Return); // OK is the default button
    });
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(*window->startDate, Date::FromFields(2025, 2, 1, 0, 0, 0));
    EXPECT_EQ(*window->endDate, Date::FromFields(2025, 2, 28, 23, 59, 59));
}

// No order is enforced: a start after the end is stored as picked.
TEST_F(DateSelector, StartAfterEndIsStoredAsChosen)
{
    Show([](frmDateSelector& d) {
        d.SetStartPicked(Date::FromFields(2025, 5, 10));
        d.SetEndPicked(Date::FromFields(2025, 5, 1));
        d.PushButton2_Action();
    });
    EXPECT_EQ(*window->startDate, Date::FromFields(2025, 5, 10, 0, 0, 0));
    EXPECT_EQ(*window->endDate, Date::FromFields(2025, 5, 1, 23, 59, 59));
}

TEST_F(DateSelector, CancelAndEscapeChangeNothing)
{
    // A start set beforehand and an unset end show that Cancel and Escape write neither, even
    // after a preset was chosen.
    window->startDate = Date::FromFields(2020, 1, 1);
    for (int way = 0; way < 2; ++way) {
        Show([&](frmDateSelector& d) {
            d.PopupMenu1()->setCurrentIndex(4);
            if (way == 0)
                d.PushButton1_Action();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        EXPECT_FALSE(Module1::gBoolean);
        EXPECT_EQ(*window->startDate, Date::FromFields(2020, 1, 1));
        EXPECT_FALSE(window->endDate);
    }
}

TEST_F(DateSelector, ShowingAgainStartsFromTheDefaults)
{
    Show([](frmDateSelector& d) {
        d.PopupMenu1()->setCurrentIndex(4);
        d.PushButton2_Action();
    });
    // Each showing resets to preset 0, Year to Date, whatever was chosen before.
    Show([](frmDateSelector& d) {
        EXPECT_EQ(d.PopupMenu1()->currentIndex(), 0);
        EXPECT_EQ(d.StartPicked().ShortDate(), "1/1/2025");
        EXPECT_EQ(d.EndPicked().ShortDate(), "3/31/2025");
        d.PushButton1_Action();
    });
}

TEST_F(DateSelector, AWholeDateTypedWithSlashesIsTheDateTyped)
{
    // A one-digit month or day moves on to the next section by itself; the "/" typed
    // after it must not move on once more and put the next digits into the year.
    Show([](frmDateSelector& d) {
        QDateEdit* start = TabIntoStart(d);
        ASSERT_EQ(QApplication::focusWidget(), start);
        for (const char* typed : {"12/15/2023", "1/2/2024", "3/31/2026"}) {
            // Reselecting the month makes each typed date replace the previous one from its first
            // section.
            start->setSelectedSection(QDateTimeEdit::MonthSection); // as Tab leaves it
            QTest::keyClicks(start, typed);
            EXPECT_EQ(start->text(), typed);
        }
        QTest::keyClick(start, Qt::Key_Tab);
        QDateEdit* end = d.DateTimePicker2();
        ASSERT_EQ(QApplication::focusWidget(), end);
        QTest::keyClicks(end, "4/5/2026");
        EXPECT_EQ(end->text(), "4/5/2026");
        QTest::keyClick(end, Qt::Key_Return);
    });
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(*window->startDate, Date::FromFields(2026, 3, 31, 0, 0, 0));
    EXPECT_EQ(*window->endDate, Date::FromFields(2026, 4, 5, 23, 59, 59));
}

TEST_F(DateSelector, TypedDigitsReachTheMonthWhereverTheCursorIs)
{
    Show([](frmDateSelector& d) {
        QDateEdit* start = TabIntoStart(d);
        ASSERT_EQ(QApplication::focusWidget(), start);
        // One digit goes to the month at the caret: "6" makes June while day 1 and year 2025 stay.
        QTest::keyClicks(start, "6");
        EXPECT_EQ(start->text(), "6/1/2025");
        // The caret before the month with nothing selected, as a click there leaves it:
        // the digit is the month, not a 46th month dropped.
        QTest::keyClick(start, Qt::Key_Home);
        QTest::keyClicks(start, "4");
        EXPECT_EQ(start->text(), "4/1/2025");
        QTest::keyClick(start, Qt::Key_Home);
        // Two digits fill the month, after which the day section takes "15".
        QTest::keyClicks(start, "12");
        EXPECT_EQ(start->text(), "12/1/2025");
        // Day and year the same way.
        QTest::keyClicks(start, "15");
        QTest::keyClick(start, Qt::Key_End);
        QTest::keyClicks(start, "2023");
        EXPECT_EQ(start->text(), "12/15/2023");

        QTest::keyClick(start, Qt::Key_Tab);
        QDateEdit* end = d.DateTimePicker2();
        ASSERT_EQ(QApplication::focusWidget(), end);
        // "2" then "28" change the end's month and day; its year stays 2025 from the default end.
        QTest::keyClicks(end, "2");
        QTest::keyClicks(end, "28");
        QTest::keyClick(end, Qt::Key_Return);
    });
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(*window->startDate, Date::FromFields(2023, 12, 15, 0, 0, 0));
    EXPECT_EQ(*window->endDate, Date::FromFields(2025, 2, 28, 23, 59, 59));
}

TEST_F(DateSelector, AWholeDateTypedOverTheSelectedTextIsTheDateTyped)
{
    Show([](frmDateSelector& d) {
        QDateEdit* start = TabIntoStart(d);
        ASSERT_EQ(QApplication::focusWidget(), start);
        // Ctrl+A selects the whole text, so the typed date replaces all of it.
        QTest::keyClick(start, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(start, "4/5/2024");
        EXPECT_EQ(start->text(), "4/5/2024");
        QTest::keyClick(start, Qt::Key_Return);
    });
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(*window->startDate, Date::FromFields(2024, 4, 5, 0, 0, 0));
}

TEST_F(DateSelector, AHalfTypedDateIsRefusedNotSwappedForTheLastWholeOne)
{
    Show([&](frmDateSelector& d) {
        QDateEdit* start = TabIntoStart(d);
        // "3/9/2" has only one year digit; Return shows "Invalid Date", keeps the text and focus,
        // and the dialog stays open.
        QTest::keyClicks(start, "3/9/2");
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_EQ(dialogs->Messages(), QStringList{"Invalid Date"});
        EXPECT_EQ(start->text(), "3/9/2");
        EXPECT_EQ(QApplication::focusWidget(), start);
        d.PushButton2_Action(); // a click on OK leaves the focus where it was
        EXPECT_EQ(dialogs->Messages().size(), 2);
        EXPECT_TRUE(d.isVisible());
        // Adding "025" makes the year 2025, so Return now accepts 3/9/2025.
        QTest::keyClicks(start, "025");
        QTest::keyClick(start, Qt::Key_Return);
    });
    EXPECT_TRUE(Module1::gBoolean);
    EXPECT_EQ(*window->startDate, Date::FromFields(2025, 3, 9, 0, 0, 0));
}
