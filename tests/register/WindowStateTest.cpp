// A new main window, its layout on resize, its menus and the two hidden gestures.
#include "RegisterFixture.h"

#include "platform/widgets/MenuBar.h"
#include "platform/widgets/ModalWindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace regtest;

using WindowState = WindowTest;

TEST_F(WindowState, NewWindowShowsAnEmptyLedger)
{
    EXPECT_EQ(Title(), "Corvale");
    EXPECT_EQ(w->lblBalanceToday()->text(), "$");
    EXPECT_EQ(w->Label1()->text(), "Balance Today:");
    EXPECT_EQ(w->Listbox1()->RowCount(), 0);
    EXPECT_EQ(w->lbNewRecord()->RowCount(), 0);
    EXPECT_TRUE(w->btnNewRecord()->isEnabled());
    for (QPushButton* b : {w->btnEditRecord(), w->btnDeleteRecord(), w->btnCancel(), w->btnRecord()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(w->btnNewRecord()->text(), "New Record");
    EXPECT_EQ(w->btnEditRecord()->text(), "Edit Record");
    EXPECT_EQ(w->btnDeleteRecord()->text(), "Delete Record");
    EXPECT_EQ(w->btnCancel()->text(), "Cancel");
    EXPECT_EQ(w->btnRecord()->text(), "Record");
    EXPECT_TRUE(w->PushButton1()->isHidden());
    EXPECT_TRUE(w->PushButton2()->isHidden());
    EXPECT_TRUE(w->lblFiltered()->isHidden());
    EXPECT_EQ(w->lblFiltered()->text(), "Filtered");
    for (QLabel* l : {w->lblBalanceToday(), w->Label1(), w->lblFiltered()})
        EXPECT_EQ(l->textFormat(), Qt::PlainText);
    // The resize test adds its growth to this size.
    EXPECT_EQ(w->centralWidget()->size(), QSize(1176, 676));
    // Listbox1 keeps a 20-pixel margin on the left, the right and the top: 20 + 1136 + 20 = 1176.
    EXPECT_EQ(w->Listbox1()->geometry(), QRect(20, 20, 1136, 581));
    EXPECT_EQ(w->lbNewRecord()->geometry(), QRect(20, 600, 1119, 22));
    // The balance label also ends 20 pixels from the right: 1038 + 118 = 1156.
    EXPECT_EQ(w->lblBalanceToday()->geometry(), QRect(1038, 635, 118, 20));
    EXPECT_FALSE(w->isDirty);
    EXPECT_TRUE(w->myFile.isEmpty());
}

TEST_F(WindowState, ControlsFollowTheirEdgesOnResize)
{
    // The two lists grow by exactly the added size (1136 to 1236 wide, 581 to 631 high), and the
    // entry row moves down 50. The balance label moves 100 right and 50 down, so it keeps its
    // distance from the bottom-right corner.
    w->centralWidget()->resize(1276, 726); // 100 wider, 50 higher
    EXPECT_EQ(w->Listbox1()->geometry(), QRect(20, 20, 1236, 631));
    EXPECT_EQ(w->lbNewRecord()->geometry(), QRect(20, 650, 1219, 22));
    EXPECT_EQ(w->btnRecord()->geometry(), QRect(552, 684, 121, 22));
    EXPECT_EQ(w->lblFiltered()->geometry(), QRect(693, 687, 100, 20));
    EXPECT_EQ(w->lblBalanceToday()->geometry(), QRect(1138, 685, 118, 20));
    EXPECT_EQ(w->Label1()->geometry(), QRect(1026, 687, 112, 17));
}

TEST_F(WindowState, MenuItemsReachTheirHandlersByName)
{
    platform::MenuBar* bar = w->CurrentMenuBar();
    ASSERT_TRUE(bar);
    // A new window has no file, so Save As goes to the scripted save-file picker. That picker is
    // the only scripted dialog recorded.
    EXPECT_TRUE(bar->Trigger("mnuSaveAs"));
    ASSERT_EQ(script->shown.size(), 1u);
    EXPECT_EQ(script->shown[0].kind, platform::ScriptedDialogs::Shown::SaveFile);
    // The import, settings, About and report commands open their windows (closed here at
    // once; a report first asks for its date range).
    QStringList opened;
    // Each window a command opens is recorded by its title and closed at once with Rejected, so
    // none of the commands go further.
    platform::ScopedModalHook hook([&](QDialog& d) {
        opened << d.windowTitle();
        d.done(QDialog::Rejected);
        return d.result();
    });
    for (const char* name : {"mnuImportQIF", "mnuImportCSV", "mnuPrefs", "mnuPayeeToCat", "mnuAbout",
                             "mnuCategoryDetailReport", "mnuCategoryExpenseByMonth", "mnuCategoryExpenseReport"})
        EXPECT_TRUE(bar->Trigger(name)) << name;
    EXPECT_EQ(opened,
              QStringList({"QIF Import", "CSV Import", "Preferences", "Payee to Category", "About", "Report Date Range",
                           "Report Date Range", "Report Date Range"}));
    // Closing the windows through the hook adds nothing to the scripted record, so the save picker
    // is still its only entry.
    EXPECT_EQ(script->shown.size(), 1u);
    // Trigger reports false for a disabled item, and Search Again is disabled while no search text
    // is remembered.
    EXPECT_FALSE(bar->Trigger("mnuSearchAgain")); // nothing found yet: disabled
}

TEST_F(WindowState, DialogCommandsNameThisWindowForTheirDialogButAboutAndSearchDoNot)
{
    // A second window stands in as the current dialog parent, so that any command that names its
    // own window shows up as a change.
    Window1 other;
    platform::ScopedModalHook hook([](QDialog& d) {
        d.done(QDialog::Rejected);
        return d.result();
    });
    for (const char* name : {"mnuImportQIF", "mnuImportCSV", "mnuPrefs", "mnuPayeeToCat"}) {
        Module1::useMyParent = &other;
        w->CurrentMenuBar()->Trigger(name);
        EXPECT_EQ(Module1::useMyParent, w.get()) << name;
    }
    // The two hidden buttons are made visible and clicked. Both must also name this window before
    // their dialogs open.
    for (QPushButton* b : {w->PushButton1(), w->PushButton2()}) {
        Module1::useMyParent = &other;
        b->show();
        b->click();
        EXPECT_EQ(Module1::useMyParent, w.get()) << b->text().toStdString();
    }
    Module1::useMyParent = &other;
    w->_mnuAbout_Action();
    // Search Again gets some text so that it actually runs a search. The check shows that this too
    // leaves the parent alone.
    w->LastSearch = "x";
    w->_mnuSearchAgain_Action();
    EXPECT_EQ(Module1::useMyParent, &other);
}

TEST_F(WindowState, BalanceLabelGestureShowsTheHiddenButtons)
{
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::ControlModifier;
    struct Case {
        int x, y;
        Qt::KeyboardModifiers mods;
    } refused[] = {
        {-100, -101, both},
        {-101, -100, both},
        {5, 5, both},
        {-101, -101, Qt::ShiftModifier},
        {-101, -101, Qt::ControlModifier},
    };
    EXPECT_TRUE(w->lblBalanceToday_MouseDown(0, 0));
    for (const Case& c : refused) {
        w->lblBalanceToday_MouseUp(c.x, c.y, c.mods);
        EXPECT_TRUE(w->PushButton1()->isHidden());
    }
    // Only this release, at least 101 pixels up and left with Shift and Control held, shows both
    // buttons.
    w->lblBalanceToday_MouseUp(-101, -101, both);
    EXPECT_FALSE(w->PushButton1()->isHidden());
    EXPECT_FALSE(w->PushButton2()->isHidden());
    EXPECT_EQ(w->PushButton1()->text(), "CC");
    EXPECT_EQ(w->PushButton2()->text(), "CH");
}

TEST_F(WindowState, BalanceCaptionGestureInstallsTheReducedMenuBar)
{
    // Keys held only at the release do nothing.
    QTest::mousePress(w->Label1(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseRelease(w->Label1(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    // The full bar is still installed, because Search Again still exists.
    EXPECT_TRUE(w->mnuSearchAgain());

    w->LastSearch = "rent";
    // Here the keys are held at the press and not at the release, and this does swap in the
    // reduced bar.
    QTest::mousePress(w->Label1(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(3, 3));
    QTest::mouseRelease(w->Label1(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // The reduced bar has no Search Again item, even though a search text is remembered.
    EXPECT_EQ(w->mnuSearchAgain(), nullptr);
    ASSERT_TRUE(w->MenuItem("mnuOpenXML"));
    // Open XML exists in the reduced bar but is hidden.
    EXPECT_FALSE(w->MenuItem("mnuOpenXML")->isVisible());
    w->CurrentMenuBar()->UpdateEnabling(); // no Search Again to enable: no error
    // The handlers stay bound in the new bar.
    EXPECT_TRUE(w->CurrentMenuBar()->Trigger("mnuSave"));
    // Save on a window with no file again opens the save picker, which shows that the handler is
    // still bound.
    EXPECT_EQ(script->shown.size(), 1u);

    // Only the window that received the gesture changes; a newly made window still gets the full
    // bar.
    Window1 other;
    EXPECT_TRUE(other.mnuSearchAgain());
}
