// A multi-column list box: a QTableView over a table model of our own that keeps
// cell texts, alignments and tags in plain arrays (no item object per cell), so a
// register of 100,000 rows stays fast. Events reach their owner through callbacks
// named after the events; an unset callback means the event is not handled.
#pragma once

#include <QString>
#include <QTableView>
#include <QPoint>
#include <QVariant>
#include <functional>
#include <memory>

class QLineEdit;
class QMenu;
class QAction;
class QPainter;

namespace platform {

class ListboxModel;

class Listbox : public QTableView {
    Q_OBJECT
public:
    enum class Align { Default, Left, Center, Right };
    // A check-box column shows a tick box centred in each cell beside the cell's text;
    // a click on the box or Space on a selected row toggles it.
    enum class ColumnType { Default, CheckBox };

    explicit Listbox(QWidget* parent = nullptr);
    ~Listbox() override;

    // Structure
    void SetColumnCount(int count);
    int ColumnCount() const;
    // Widths as percentages of the list's width, "8%,8%,15%,...".
    void SetColumnWidths(const QString& percentages);
    void SetHasHeading(bool shown);
    void SetHeading(int column, const QString& text);
    QString Heading(int column) const;
    void SetColumnAlignment(int column, Align align);
    void SetColumnType(int column, ColumnType type);
    void SetDefaultRowHeight(int height);
    // Grid lines between the cells (shown unless turned off), drawn with the cells: the
    // table's own grid lines are drawn pixel by pixel and cost a third of painting a screen.
    // These stand in for QTableView's.
    void setShowGrid(bool show);
    bool showGrid() const;
    // Only the lines between rows, none between columns. Either way the lines take the
    // table's grid style (setGridStyle: solid by default, or dotted and the like).
    void SetHorizontalGridOnly(bool only);
    QRect visualRect(const QModelIndex& index) const override;
    void SetColumnsResizable(bool resizable);

    // Rows the list does not store: their owner produces a cell's text and alignment when
    // the view or code asks, from what it keeps per row, so a list of a million rows holds
    // next to nothing per row. The owner names each row by a key. Cells written with SetCell
    // or SetCellAlignment, and rows added with AddRow, are kept as written and win over the
    // source; writing a source row's cell the text it already shows stores nothing.
    class RowSource {
    public:
        virtual ~RowSource() = default;
        virtual QString CellText(int key, int column) const = 0;
        virtual Align CellAlignment(int key, int column) const = 0; // Default: none of its own
    };
    // The source of the list's rows (not owned: unset it before it goes). Removes every row.
    void SetRowSource(const RowSource* source);
    // Appends count rows showing the source's keys firstKey, firstKey + 1, ...; LastIndex()
    // is the last of them. Nothing without a source.
    void AddSourceRows(int firstKey, int count);
    // The source's key of a row; -1 for a row added with AddRow or out of range.
    int RowKey(int row) const;
    // Whether a cell shows its source's text (a source row's cell not written to).
    bool IsSourceCell(int row, int column) const;
    // The source's cells of rows firstRow to lastRow changed: the list shows them anew.
    void SourceRowsChanged(int firstRow, int lastRow);

    // Rows and cells. A row or column out of range reads as empty and is not written.
    // While a cell is being edited, its Cell is the editor's live text and SetCell
    // changes the editor's text. A cell longer than the editor holds (maxLength) opens
    // cut and keeps its whole text until the editor's text is changed.
    void AddRow(const QString& firstCell); // appends; LastIndex() is its row
    int LastIndex() const; // row of the last added row, -1 before any
    int RowCount() const;
    void RemoveRow(int row);
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    Align CellAlignment(int row, int column) const; // Default when never set
    void SetCellAlignment(int row, int column, Align align);
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);

    // Selection: -1 for none. Setting it raises Change like a click does.
    int ListIndex() const;
    void SetListIndex(int row);

    // The list's own sort of its rows by a column's text (header click while allowed).
    void SortByColumn(int column, Qt::SortOrder order);

    // Editing. EditCell opens the cell's line editor with its text all selected and the
    // keyboard focus in it, ending any other edit first; ActiveTextControl is that
    // editor, or null when no cell is being edited. An edit ends (CellAction) when
    // the focus leaves the list, on a click elsewhere in the list, on another EditCell
    // or CommitEdit; removing its row closes it without CellAction.
    void EditCell(int row, int column);
    QLineEdit* ActiveTextControl() const;
    int EditRow() const; // -1 when not editing
    int EditColumn() const; // -1 when not editing
    // Ends editing of the open cell: its text goes into the cell and CellAction is raised.
    void CommitEdit();

    // Column or row under a point in the list's coordinates (those of its viewport, the
    // area below the header, as given to ConstructContextualMenu); -1 for none.
    int ColumnAt(int x) const;
    int RowAt(int y) const;

    // Events. Keys arrive as one-character text (Tab is "\t", Return "\r", Escape "\x1b",
    // Backspace "\b", Delete "\x7f"), before the key changes the editor's text and
    // before the view's own key handling, with ShiftKeyDown() telling the key's Shift.
    // Returning true consumes the key. Otherwise a key the handler answered by opening
    // another cell or closing the editor goes no further; Tab, Shift-Tab, Return and
    // Escape end the edit; other keys go on to the editor.
    std::function<bool(int row, int column, const QString& key)> CellKeyDown;
    // Every change of the editor's text, also a change made by code.
    std::function<void(int row, int column)> CellTextChange;
    // Editing of a cell ended (its text is already in the cell).
    std::function<void(int row, int column)> CellAction;
    // A left click on a cell, x and y within the cell; true: consumed (no selection).
    std::function<bool(int row, int column, int x, int y)> CellClick;
    std::function<void()> Change; // selection changed
    std::function<void()> DoubleClick;
    std::function<bool(int column)> HeaderPressed; // true: the list does not sort
    std::function<bool(int column)> SortColumn; // true: the list does not sort
    // Paint the background of a cell before the list draws it. The painter's origin is
    // the cell's top-left corner and rect is the whole cell (0, 0, width, height).
    // Return true to suppress the list's own background, selection highlight included;
    // the text is drawn either way.
    std::function<bool(QPainter& painter, const QRect& rect, int row, int column)> CellBackgroundPaint;
    // Fill base with items for a right-click at x, y (also on the open editor); true
    // shows the menu, and a chosen item goes to ContextualMenuAction. The editor shows
    // no menu of its own, and keeps no undo: Undo and Redo do nothing in it.
    std::function<bool(QMenu* base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* chosen)> ContextualMenuAction;

    // Runs a contextual menu at a global position and returns the chosen action (null
    // for none). Defaults to QMenu::exec; tests replace it so they never block.
    static std::function<QAction*(QMenu* menu, const QPoint& globalPos)> RunContextMenu;

    // Rows added by AddRow reach the view in batches, at the next event the list gets
    // or before any method here that needs them. Code that uses the QTableView
    // interface directly right after adding rows calls this first.
    void FlushRows() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    class Impl;
    std::unique_ptr<Impl> d;
    friend class Impl;
};

} // namespace platform
