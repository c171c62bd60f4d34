/*
 * Drives a Listbox's in-place cell editing with real key, mouse, focus and context-menu events in
 * an active window, and checks when its CellKeyDown, CellTextChange, CellAction, CellClick and
 * menu callbacks run. The EntryRow fixture gives each test one row, with a date in column 0 and a
 * payee in column 2. Its CellAction hook logs each end of editing as "row,column=text", so a test
 * can compare the whole sequence of commits. Across the tests, EditCell ends any open edit before
 * opening the next, Cell reads the editor's live text while a cell is open, and a consumed key or
 * a removed row raises no CellAction.
 */
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Listbox.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using platform::Listbox;

namespace {

// A window holding a one-row entry list and a button, active so that focus moves as
// it does for a user.
class EntryRow : public ::testing::Test {
protected:
    // The column widths are percentages that add up to 100. The window is made active and awaited
    // before any test runs, so setFocus and focus-out events reach the editor the way a user's
    // would.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        list = new Listbox(window.get());
        button = new QPushButton(QStringLiteral("Record"), window.get());
        layout->addWidget(list);
        layout->addWidget(button);
        list->SetColumnCount(8);
        list->SetColumnWidths(QStringLiteral("8%,8%,15%,15%,24%,10%,10%,10%"));
        list->SetDefaultRowHeight(20);
        list->SetHasHeading(false);
        window->resize(1119, 120);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        list->AddRow(QStringLiteral("3/15/2024"));
        list->SetCell(0, 2, QStringLiteral("Grocer"));
        // Cell is read when the hook runs, so the log holds the text the cell keeps once the edit
        // ends. A column that was never filled logs as "0,3=".
        list->CellAction = [this](int row, int column) {
            actions.push_back(std::to_string(row) + "," + std::to_string(column) + "="
                              + list->Cell(row, column).toStdString());
        };
    }

    // Null whenever no cell is open; the tests use that to tell an open edit from a closed one.
    QLineEdit* Editor() const { return list->ActiveTextControl(); }

    QPoint CellCenter(int row, int column) const
    {
        // Rows are flushed before the geometry is read. visualRect is in viewport coordinates, the
        // same space used by mouse clicks sent to viewport().
        list->FlushRows();
        return list->visualRect(list->model()->index(row, column)).center();
    }

    std::unique_ptr<QWidget> window;
    Listbox* list = nullptr;
    QPushButton* button = nullptr;
    std::vector<std::string> actions; // "row,column=text" per CellAction
};

} // namespace

TEST_F(EntryRow, EditCellOpensTheCellsTextSelectedAndFocused)
{
    // The editor opens with the whole text selected, so typing "Bak" below replaces "Grocer"
    // instead of adding to it.
    list->EditCell(0, 2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "Grocer");
    EXPECT_EQ(Editor()->selectedText(), "Grocer");
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    EXPECT_EQ(list->EditRow(), 0);
    EXPECT_EQ(list->EditColumn(), 2);

    // While edited, the cell reads and writes the editor's live text.
    QTest::keyClicks(Editor(), "Bak");
    EXPECT_EQ(list->Cell(0, 2), "Bak");
    list->SetCell(0, 2, "Baker");
    EXPECT_EQ(Editor()->text(), "Baker");

    // Opening another cell ends this edit first.
    list->EditCell(0, 3);
    // Exactly one commit: the column-2 edit is logged with its final text before column 3 opens.
    EXPECT_EQ(actions, (std::vector<std::string>{"0,2=Baker"}));
    EXPECT_EQ(list->EditColumn(), 3);
    // CommitEdit ends the column-3 edit without opening another. Column 3 was never filled, so it
    // logs "0,3=" and EditRow drops to -1.
    list->CommitEdit();
    EXPECT_EQ(actions.back(), "0,3=");
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(list->EditRow(), -1);
    EXPECT_EQ(list->Cell(0, 2), "Baker");
}

TEST_F(EntryRow, KeyDownSeesEachKeyBeforeItChangesTheText)
{
    std::vector<std::string> log;
    list->CellKeyDown = [&](int, int, const QString& key) {
        log.push_back("key " + key.toStdString() + " on '" + Editor()->text().toStdString() + "'");
        // Returning false lets the key go on and edit the text. For "a", the key handler sees ''
        // and then CellTextChange sees "a". Backspace reaches the handler as "\b" while the text
        // is still "ab".
        return false;
    };
    list->CellTextChange = [&](int row, int column) { log.push_back("text " + list->Cell(row, column).toStdString()); };
    list->EditCell(0, 4);
    QTest::keyClicks(Editor(), "ab");
    QTest::keyClick(Editor(), Qt::Key_Backspace);
    EXPECT_EQ(
        log,
        (std::vector<std::string>{"key a on ''", "text a", "key b on 'a'", "text ab", "key \b on 'ab'", "text a"}));
}

TEST_F(EntryRow, KeysReachTheHandlerAsOneCharacterTexts)
{
    // Each case gives a key, its modifiers, the one-character text the handler must get, and
    // whether ShiftKeyDown must read true inside the handler. Shift-Tab and Backtab both arrive as
    // "\t" with Shift down, and keypad Enter arrives as "\r" like Return.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        bool shift;
    } cases[] = {
        {Qt::Key_Tab, {}, "\t", false},
        {Qt::Key_Tab, Qt::ShiftModifier, "\t", true},
        {Qt::Key_Backtab, Qt::ShiftModifier, "\t", true},
        {Qt::Key_Return, {}, "\r", false},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", false},
        {Qt::Key_Escape, {}, "\x1b", false},
        {Qt::Key_Backspace, {}, "\b", false},
        {Qt::Key_Delete, {}, "\x7f", false},
        {Qt::Key_A, {}, "a", false},
        {Qt::Key_5, {}, "5", false},
    };
    QString seen;
    bool shift = false;
    list->CellKeyDown = [&](int, int, const QString& key) {
        seen = key;
        shift = platform::ShiftKeyDown();
        return true; // consumed: nothing else may happen
    };
    list->EditCell(0, 2);
    QLineEdit* editor = Editor();
    for (const auto& c : cases) {
        // Cleared before each key, so a key that never reaches the handler fails here instead of
        // matching the previous case's text.
        seen.clear();
        QTest::keyClick(editor, c.key, c.mods);
        EXPECT_EQ(seen, QString::fromLatin1(c.text)) << int(c.key);
        EXPECT_EQ(shift, c.shift) << int(c.key);
        EXPECT_EQ(Editor(), editor) << "a consumed key leaves the editor open";
        EXPECT_EQ(editor->text(), "Grocer") << "a consumed key does not edit";
    }
    // Every key was consumed, so not even Tab, Return or Escape committed anything.
    EXPECT_TRUE(actions.empty());
    EXPECT_FALSE(platform::ShiftKeyDown()) << "the key's Shift state ends with its event";
}

TEST_F(EntryRow, TabOpensTheCellTheHandlerChooses)
{
    // The entry row's own rule: Tab to the right, Shift-Tab to the left.
    list->CellKeyDown = [&](int row, int column, const QString& key) {
        // The column is clamped to 0..6, so Tab never opens column 7.
        if (key == "\t")
            list->EditCell(row, platform::ShiftKeyDown() ? std::max(column - 1, 0) : std::min(column + 1, 6));
        return false;
    };
    list->EditCell(0, 2);
    QTest::keyClicks(Editor(), "Baker");
    QTest::keyClick(Editor(), Qt::Key_Tab);
    // Tab commits column 2 as "Baker" and then opens the empty column 3. Focus stays in the list
    // instead of moving to the button.
    EXPECT_EQ(actions, (std::vector<std::string>{"0,2=Baker"}));
    EXPECT_EQ(list->EditColumn(), 3);
    EXPECT_EQ(QApplication::focusWidget(), Editor()) << "Tab stays in the list";
    EXPECT_EQ(Editor()->text(), "");

    // Shift-Tab commits the empty column 3 ("0,3="), which makes two actions, and reopens column 2
    // with "Baker" selected.
    QTest::keyClick(Editor(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(list->EditColumn(), 2);
    EXPECT_EQ(Editor()->text(), "Baker");
    EXPECT_EQ(Editor()->selectedText(), "Baker");
    EXPECT_EQ(actions.size(), 2u);
}

TEST_F(EntryRow, KeysThatEndEditingCommitWhenTheHandlerLeavesTheCellOpen)
{
    list->CellKeyDown = [](int, int, const QString&) { return false; };
    // The handler declines every key, so each of these keys ends the edit. Escape also keeps the
    // typed "Baker" instead of dropping it.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape}) {
        actions.clear();
        list->EditCell(0, 2);
        QTest::keyClicks(Editor(), "Baker");
        QTest::keyClick(Editor(), key);
        EXPECT_EQ(actions, (std::vector<std::string>{"0,2=Baker"})) << int(key);
        EXPECT_EQ(Editor(), nullptr) << int(key);
        EXPECT_EQ(QApplication::focusWidget(), list) << "focus never leaves the list on " << int(key);
    }
}

TEST_F(EntryRow, ReturnThatRecordsTheRowReadsWhatWasTyped)
{
    QString recorded;
    list->CellKeyDown = [&](int, int, const QString& key) {
        if (key == "\r") {
            // Read from inside the key handler while the editor is still open, so column 2 gives
            // the typed "Baker". Deleting every row then closes the editor, and with no row left
            // no CellAction is raised.
            recorded = list->Cell(0, 0) + " " + list->Cell(0, 2);
            list->DeleteAllRows(); // the row is stored and closed
        }
        return false;
    };
    list->EditCell(0, 2);
    QTest::keyClicks(Editor(), "Baker");
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(recorded, "3/15/2024 Baker");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(actions.empty()) << "a removed row raises no end of editing";
}

TEST_F(EntryRow, FocusLeavingTheEditorCommitsIt)
{
    list->EditCell(0, 2);
    QTest::keyClicks(Editor(), "Baker");
    // A menu popping up keeps the edit open.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(Editor(), &popup);
    ASSERT_NE(Editor(), nullptr);
    // The list focused by code hands the focus back to its editor.
    list->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), Editor());
    EXPECT_TRUE(actions.empty());

    // Focus moved to another widget by a mouse reason commits the typed text and closes the
    // editor.
    button->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(actions, (std::vector<std::string>{"0,2=Baker"}));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(list->Cell(0, 2), "Baker");
}

TEST_F(EntryRow, ClicksOnOtherCellsEndTheEdit)
{
    list->CellClick = [&](int row, int column, int, int) {
        // ColumnCount is 8, so every column except column 7 opens an editor on click.
        if (column < list->ColumnCount() - 1)
            list->EditCell(row, column);
        return false;
    };
    list->EditCell(0, 2);
    QTest::keyClicks(Editor(), "Baker");
    // The click first commits column 2, then the handler opens column 4. The next check shows the
    // editor is laid over column 4's horizontal centre.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCenter(0, 4));
    EXPECT_EQ(actions, (std::vector<std::string>{"0,2=Baker"}));
    EXPECT_EQ(list->EditColumn(), 4);
    EXPECT_EQ(Editor()->geometry().center().x(), CellCenter(0, 4).x());

    // Clicking column 7 commits column 4 with empty text and opens nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CellCenter(0, 7));
    EXPECT_EQ(actions.back(), "0,4=");
    EXPECT_EQ(Editor(), nullptr) << "the balance cell opens no editor";
}

TEST_F(EntryRow, TextChangesByCodeAreReportedAndMayNest)
{
    // Completion's shape: a typed prefix is replaced by a proposal from inside the
    // handler, the rest selected.
    int changes = 0;
    // Guards against recursion: the setText inside the handler raises a nested CellTextChange,
    // which must count but not propose again.
    bool proposing = false;
    list->CellTextChange = [&](int row, int column) {
        ++changes;
        if (proposing)
            return;
        const QString typed = list->Cell(row, column);
        // The empty check matters because an empty string is a prefix of every word, so clearing
        // the cell would otherwise propose "Baker". Trace for "ba": change 1 proposes,
        // setText("Baker") causes change 2, and setSelection(2, 3) selects "ker".
        if (QStringLiteral("Baker").startsWith(typed, Qt::CaseInsensitive) && !typed.isEmpty()) {
            proposing = true;
            list->ActiveTextControl()->setText("Baker");
            proposing = false;
            list->ActiveTextControl()->setSelection(int(typed.size()), 5 - int(typed.size()));
        }
    };
    list->EditCell(0, 2);
    Editor()->setText("ba");
    EXPECT_EQ(changes, 2) << "the code's change and the nested proposal";
    EXPECT_EQ(Editor()->text(), "Baker");
    EXPECT_EQ(Editor()->selectedText(), "ker");
    EXPECT_EQ(list->Cell(0, 2), "Baker");

    // The X replaces the selected "ker", giving "Bax". "Bax" is not a prefix of "Baker", so
    // nothing is proposed.
    QTest::keyClick(Editor(), Qt::Key_X);
    EXPECT_EQ(Editor()->text(), "Bax");
}

TEST_F(EntryRow, ContextMenuRunsThroughTheSeam)
{
    // RunContextMenu is a static shared by every Listbox. The guard's destructor restores it even
    // when an ASSERT ends the test early.
    struct SeamGuard {
        decltype(Listbox::RunContextMenu) saved = Listbox::RunContextMenu;
        ~SeamGuard() { Listbox::RunContextMenu = saved; }
    } guard;
    QStringList offered;
    int runs = 0;
    // Stands in for running the menu: it records the offered captions and picks the second action,
    // or null if there are fewer than two.
    Listbox::RunContextMenu = [&](QMenu* menu, const QPoint&) -> QAction* {
        ++runs;
        for (QAction* a : menu->actions())
            offered << a->text();
        return menu->actions().value(1);
    };
    list->ConstructContextualMenu = [&](QMenu* base, int x, int) {
        // Returning false for any column other than 3 means no menu is run at all, as the first
        // right-click checks.
        if (list->ColumnAt(x) != 3)
            return false;
        base->addAction(QStringLiteral("Food"));
        base->addAction(QStringLiteral("Rent"));
        return true;
    };
    list->ContextualMenuAction = [&](QAction* chosen) {
        if (QLineEdit* editor = list->ActiveTextControl())
            editor->setText(chosen->text());
        return false;
    };

    const auto rightClick = [&](QWidget* target, const QPoint& pos) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, target->mapToGlobal(pos));
        QApplication::sendEvent(target, &e);
    };
    rightClick(list->viewport(), CellCenter(0, 1));
    EXPECT_EQ(runs, 0) << "no menu outside the category column";

    list->EditCell(0, 3);
    // A right-click on the open editor goes through the same path. ContextualMenuAction then
    // writes the chosen "Rent" into the editor.
    rightClick(Editor(), Editor()->rect().center());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(offered, (QStringList{"Food", "Rent"}));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->text(), "Rent");
}

TEST_F(EntryRow, RemovingTheEditedRowClosesTheEditorWithoutAction)
{
    list->AddRow(QStringLiteral("3/16/2024"));
    list->EditCell(1, 0);
    // Removing the row above moves the edit from row 1 to row 0. Removing the edited row closes
    // the editor without a CellAction.
    list->RemoveRow(0);
    EXPECT_EQ(list->EditRow(), 0) << "the edit follows its row";
    list->RemoveRow(0);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(actions.empty());
    // Row 5 does not exist, so no editor opens.
    list->EditCell(5, 0);
    EXPECT_EQ(Editor(), nullptr) << "no editor for a row that does not exist";
}

TEST_F(EntryRow, ACellLongerThanTheEditorHoldsIsNotCutByPassingThrough)
{
    // Longer than a QLineEdit holds by default (32767 characters), so the editor shows a truncated
    // copy. Cell must still return the full text as long as nothing is typed.
    const QString huge = QString(100000, u'p');
    list->SetCell(0, 2, huge);
    list->EditCell(0, 2);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_LT(Editor()->text().size(), huge.size());
    EXPECT_EQ(list->Cell(0, 2), huge);
    list->EditCell(0, 3);
    EXPECT_EQ(list->Cell(0, 2), huge);

    // The text put into the open editor by code counts as given, like the cell's own.
    list->SetCell(0, 3, huge);
    EXPECT_EQ(list->Cell(0, 3), huge);
    list->CommitEdit();
    EXPECT_EQ(list->Cell(0, 3), huge);

    // Typing changes what the editor holds, and that becomes the cell.
    list->EditCell(0, 2);
    // Typing replaces the whole selected text, so the cell becomes exactly what was typed.
    QTest::keyClicks(Editor(), "New payee");
    EXPECT_EQ(list->Cell(0, 2), "New payee");
}
