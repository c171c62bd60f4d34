#include "platform/widgets/Listbox.h"

#include "platform/widgets/Keyboard.h"
#include "platform/widgets/ListboxModel.h"
#include "platform/widgets/MenuBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QPaintEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStaticText>
#include <QtMath>
#include <QStyledItemDelegate>
#include <QHash>
#include <cmath>
#include <vector>

namespace platform {

std::function<QAction*(QMenu*, const QPoint&)> Listbox::RunContextMenu = [](QMenu* menu, const QPoint& globalPos) {
    return menu->exec(globalPos);
};

namespace {

// The laid-out texts of the cells last painted, so that scrolling lays out only the texts
// that come into view. Laying out a text (shaping its glyphs) was most of the cost of
// painting a cell; a register shows the same dates, names and amounts again and again.
class CellTexts {
public:
    // The text laid out in font, cut with an ellipsis as mode says when it is wider than width.
    const QStaticText& Get(const QString& text, const QFont& font, int width, Qt::TextElideMode mode)
    {
        if (font != font_) {
            texts_.clear();
            font_ = font;
        }
        if (texts_.size() >= kMaxTexts)
            texts_.clear();
        auto it = texts_.find(text);
        if (it == texts_.end())
            it = texts_.insert(text, {Make(text), {}, -1, Qt::ElideNone});
        Entry& e = it.value();
        if (mode == Qt::ElideNone || e.whole.size().width() <= width)
            return e.whole;
        if (e.cutWidth != width || e.cutMode != mode) {
            e.cut = Make(QFontMetrics(font_).elidedText(text, mode, width));
            e.cutWidth = width;
            e.cutMode = mode;
        }
        return e.cut;
    }

private:
    struct Entry {
        QStaticText whole;
        QStaticText cut; // the ellipsis form for cutWidth
        int cutWidth = -1;
        Qt::TextElideMode cutMode = Qt::ElideNone;
    };
    static constexpr qsizetype kMaxTexts = 4096;

    QStaticText Make(QString text) const
    {
        // Line breaks show as the item views show them; the text is never taken as markup.
        text.replace(u'\n', QChar::LineSeparator);
        QStaticText t(text);
        t.setTextFormat(Qt::PlainText);
        t.prepare(QTransform(), font_);
        return t;
    }

    QFont font_;
    QHash<QString, Entry> texts_;
};

// Lets the owner paint a cell's background before the default drawing, which keeps
// the selection highlight on top of it, and draws a cell's text from CellTexts.
class ListboxDelegate : public QStyledItemDelegate {
public:
    explicit ListboxDelegate(Listbox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& viewOption, const QModelIndex& index) const override
    {
        QStyleOptionViewItem option = CellOption(viewOption);
        if (IsCheckCell(index)) {
            PaintCheckCell(painter, option, index);
        } else {
            bool suppress = false;
            if (list_->CellBackgroundPaint) {
                const QRect cell(QPoint(0, 0), option.rect.size());
                if (painter->hasClipping()) {
                    painter->save();
                    painter->translate(option.rect.topLeft());
                    painter->setClipRect(cell, Qt::IntersectClip);
                    suppress = list_->CellBackgroundPaint(*painter, cell, index.row(), index.column());
                    painter->restore();
                } else {
                    // The view paints without a clip of its own: setting and dropping one
                    // costs a fraction of keeping the painter's whole state.
                    const QTransform transform = painter->transform();
                    painter->translate(option.rect.topLeft());
                    painter->setClipRect(cell);
                    suppress = list_->CellBackgroundPaint(*painter, cell, index.row(), index.column());
                    painter->setClipping(false);
                    painter->setTransform(transform);
                }
            }
            // Text and alignment are all the model gives a text cell; the rest of the
            // option is the view's.
            QStyleOptionViewItem& opt = option;
            opt.index = index;
            opt.text = index.data(Qt::DisplayRole).toString();
            if (!opt.text.isEmpty())
                opt.features |= QStyleOptionViewItem::HasDisplay;
            const QVariant align = index.data(Qt::TextAlignmentRole);
            if (align.isValid())
                opt.displayAlignment = align.value<Qt::Alignment>();
            if (suppress) {
                opt.state &= ~QStyle::State_Selected;
                opt.backgroundBrush = Qt::NoBrush;
            }
            PaintTextCell(painter, opt);
        }
    }

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr; // the list runs its own cell editor
    }

    // The box is centred, so the style's own hit test (which expects it at the left)
    // does not apply: a left click released on the box toggles it. Keys are the list's.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& viewOption,
                     const QModelIndex& index) override
    {
        const QStyleOptionViewItem option = CellOption(viewOption);
        if (!IsCheckCell(index))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const auto type = event->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !CheckBoxRect(option, index).contains(e->position().toPoint()))
            return false;
        if (type == QEvent::MouseButtonDblClick)
            return true; // a double click on the box is two toggles, not a double click on the row
        const bool checked = index.data(Qt::CheckStateRole).value<Qt::CheckState>() != Qt::Unchecked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    static bool IsCheckCell(const QModelIndex& index) { return index.data(Qt::CheckStateRole).isValid(); }

    // The cell without the grid line at its right and bottom edge.
    QStyleOptionViewItem CellOption(const QStyleOptionViewItem& viewOption) const
    {
        QStyleOptionViewItem option(viewOption);
        if (list_->showGrid())
            option.rect.adjust(0, 0, -1, -1);
        return option;
    }

    // What the style's item drawing does for a cell of text alone (background, selection,
    // text, focus frame), with the text laid out once for many paints.
    void PaintTextCell(QPainter* painter, const QStyleOptionViewItem& opt) const
    {
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const bool selected = opt.state & QStyle::State_Selected;
        // The style's panel draws nothing for a plain cell, at a price.
        if (selected || opt.backgroundBrush.style() != Qt::NoBrush || (opt.state & QStyle::State_MouseOver))
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
            : (opt.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                                : QPalette::Inactive;
        if (!opt.text.isEmpty()) {
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
            const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
            const QStaticText& text = texts_.Get(opt.text, opt.font, area.width(), opt.textElideMode);
            const QSizeF size = text.size();
            const Qt::Alignment align = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
            // Whole pixels: glyphs drawn at fractional positions are rendered anew for each.
            const int width = qCeil(size.width()), height = qCeil(size.height());
            int x = area.left();
            if (align & Qt::AlignRight)
                x = area.right() + 1 - width;
            else if (align & Qt::AlignHCenter)
                x = area.left() + (area.width() - width) / 2;
            int y = area.top() + (area.height() - height) / 2;
            if (align & Qt::AlignTop)
                y = area.top();
            else if (align & Qt::AlignBottom)
                y = area.bottom() + 1 - height;
            // The text fits the cell's width, cut if need be; only a text taller than the
            // row needs a clip (keeping the painter's state costs more than drawing).
            const bool tall = size.height() > opt.rect.height();
            if (tall) {
                painter->save();
                painter->setClipRect(opt.rect, Qt::IntersectClip);
            }
            painter->setFont(opt.font);
            const QColor& color = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
            if (painter->pen().color() != color || painter->pen().style() != Qt::SolidLine)
                painter->setPen(color);
            painter->drawStaticText(QPoint(x, y), text);
            if (tall)
                painter->restore();
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            focus.backgroundColor = opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
    }

    QRect CheckBoxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QSize box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget).size();
        return QStyle::alignedRect(opt.direction, Qt::AlignCenter, box, option.rect);
    }

    void PaintCheckCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QRect box = CheckBoxRect(option, index);
        const Qt::CheckState state = opt.checkState;
        // The cell (background, selection, text) without the style's own box, then the box centred.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem boxOpt(option);
        boxOpt.rect = box;
        boxOpt.state = (boxOpt.state & ~(QStyle::State_On | QStyle::State_Off))
            | (state == Qt::Unchecked ? QStyle::State_Off : QStyle::State_On);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &boxOpt, painter, opt.widget);
    }

    Listbox* list_;
    mutable CellTexts texts_;
};

// The application's style, but for the row panel the table view asks it to draw under
// every cell: it draws only for a selected or alternate row, yet the style works out its
// colours on every call, a sixth of the cost of painting a screen of plain cells.
class ListboxStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // One for every list, made on the application's kind of style and gone with it.
    static QStyle* Shared()
    {
        static QPointer<ListboxStyle> shared;
        if (!shared) {
            shared = new ListboxStyle(QStyleFactory::create(QApplication::style()->name()));
            shared->setParent(qApp);
        }
        return shared;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_PanelItemViewRow) {
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && !(item->state & State_Selected) && !(item->features & QStyleOptionViewItem::Alternate))
                return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

struct ColumnWidth {
    double value = 0;
    bool percent = true;
};

// The text a key reaches CellKeyDown as; empty for keys that are not reported
// (arrows, modifiers alone, control combinations).
QString KeyText(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return {};
    const QString text = e->text();
    if (text.isEmpty())
        return {};
    for (const QChar ch : text)
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7f)
            return {};
    return text;
}

// Undo is off in a cell editor. Completion rewrites the text as the user types, so
// undoing brought back texts no key had made: undone to an empty payee, completion
// proposed the newest record and copied its cells into the row.
bool IsUndoKey(const QKeyEvent* e) { return e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo); }

bool EndsEditing(const QString& key)
{
    return key == QLatin1String("\t") || key == QLatin1String("\r") || key == QLatin1String("\x1b");
}

} // namespace

class Listbox::Impl : public QObject {
public:
    explicit Impl(Listbox* list) : q(list) {}

    Listbox* q;
    ListboxModel* model = nullptr; // owned by the list
    bool grid = true; // grid lines between cells, drawn with the cells
    bool horizontalGridOnly = false;
    std::vector<ColumnWidth> widths;
    int lastIndex = -1;

    // Selection as last reported through Change.
    bool hadSelection = false;
    QPersistentModelIndex selected;
    int quiet = 0; // inside a change of the rows: Change waits for its end

    // Header sort state.
    int sortColumn = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;

    // The open cell editor.
    QPointer<QLineEdit> editor;
    int editRow = -1;
    int editColumn = -1;
    QString editorGiven; // the whole text the list last put into the editor
    quint64 editGeneration = 0; // changes whenever an editor opens or closes

    QString EditorText() const;
    void ApplyColumnWidths();
    void CheckSelection();
    void PlaceEditor();
    void DiscardEditor();
    bool RunMenu(const QPoint& viewportPos, const QPoint& globalPos);
    bool EditorKey(QKeyEvent* e);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void Listbox::Impl::ApplyColumnWidths()
{
    const int columns = model->Columns();
    if (widths.empty())
        return;
    QHeaderView* header = q->horizontalHeader();
    const double total = q->viewport()->width();
    double used = 0;
    int given = 0;
    for (int c = 0; c < columns && c < int(widths.size()); ++c, ++given)
        used += widths[std::size_t(c)].percent ? total * widths[std::size_t(c)].value / 100.0
                                               : widths[std::size_t(c)].value;
    const int rest = columns - given;
    const double restEach = rest > 0 ? std::max(0.0, (total - used) / rest) : 0.0;
    // Rounding the running edge rather than each width keeps the columns summing to
    // the list's width.
    double edge = 0;
    for (int c = 0; c < columns; ++c) {
        double w = restEach;
        if (c < given)
            w = widths[std::size_t(c)].percent ? total * widths[std::size_t(c)].value / 100.0
                                               : widths[std::size_t(c)].value;
        const int from = int(std::lround(edge));
        edge += w;
        header->resizeSection(c, std::max(0, int(std::lround(edge)) - from));
    }
}

// A line editor holds at most maxLength characters, so a longer cell (another program
// may write megabytes) opens cut. While the editor still shows exactly that cut, the
// cell's text is the whole one: passing through a cell must not shorten it.
QString Listbox::Impl::EditorText() const
{
    const QString shown = editor->text();
    if (shown.size() == editor->maxLength() && editorGiven.size() > shown.size() && editorGiven.startsWith(shown))
        return editorGiven;
    return shown;
}

void Listbox::Impl::CheckSelection()
{
    const int now = q->ListIndex();
    bool changed;
    if (now < 0)
        changed = hadSelection;
    else
        changed = !hadSelection || !selected.isValid() || selected.row() != now;
    hadSelection = now >= 0;
    selected = now >= 0 ? QPersistentModelIndex(model->index(now, 0)) : QPersistentModelIndex();
    if (changed && q->Change)
        q->Change();
}

void Listbox::Impl::PlaceEditor()
{
    if (!editor)
        return;
    editor->setGeometry(q->visualRect(model->index(editRow, editColumn)));
}

void Listbox::Impl::DiscardEditor()
{
    QLineEdit* ed = editor;
    if (!ed)
        return;
    editor = nullptr;
    editRow = editColumn = -1;
    editorGiven.clear();
    ++editGeneration;
    ed->removeEventFilter(this);
    QObject::disconnect(ed, nullptr, q, nullptr);
    // Keep the focus in the list; hiding a focused editor would hand it to the next
    // widget in the window's focus chain.
    if (ed->hasFocus())
        q->setFocus(Qt::OtherFocusReason);
    ed->hide();
    ed->deleteLater();
}

bool Listbox::Impl::RunMenu(const QPoint& viewportPos, const QPoint& globalPos)
{
    if (!q->ConstructContextualMenu)
        return false;
    QMenu menu(q);
    if (!q->ConstructContextualMenu(&menu, viewportPos.x(), viewportPos.y()))
        return false;
    if (menu.actions().isEmpty())
        return true;
    QAction* chosen = RunContextMenu ? RunContextMenu(&menu, globalPos) : menu.exec(globalPos);
    if (chosen && q->ContextualMenuAction)
        q->ContextualMenuAction(chosen);
    return true;
}

bool Listbox::Impl::EditorKey(QKeyEvent* e)
{
    const QString key = KeyText(e);
    if (key.isEmpty())
        return false;
    const quint64 generation = editGeneration;
    bool consumed = false;
    if (q->CellKeyDown) {
        Qt::KeyboardModifiers mods = e->modifiers();
        if (e->key() == Qt::Key_Backtab)
            mods |= Qt::ShiftModifier;
        ScopedKeyModifiers scope(mods);
        consumed = q->CellKeyDown(editRow, editColumn, key);
    }
    // The handler opened another cell or closed this one: the key was for it alone.
    if (generation != editGeneration || consumed)
        return true;
    if (EndsEditing(key)) {
        q->CommitEdit();
        return true;
    }
    return false;
}

bool Listbox::Impl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor.data())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Keys the entry handlers act on must reach them, not a window shortcut.
        auto* e = static_cast<QKeyEvent*>(event);
        const QString key = KeyText(e);
        if (EndsEditing(key) || key == QLatin1String("\b") || key == QLatin1String("\x7f") || IsUndoKey(e)) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        if (IsUndoKey(static_cast<QKeyEvent*>(event)))
            return true;
        return EditorKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu or another window taking the focus for a while does not end editing;
        // nor does the list itself, which hands the focus straight back.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        QWidget* now = QApplication::focusWidget();
        if (now && (now == q || q->isAncestorOf(now)))
            return false;
        q->CommitEdit();
        return false;
    }
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        const QPoint pos = editor->mapTo(q->viewport(), e->pos());
        // The owner's menu or none; the line editor's own would offer Undo.
        RunMenu(pos, e->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// ---- Construction

Listbox::Listbox(QWidget* parent) : QTableView(parent), d(std::make_unique<Impl>(this))
{
    // Made only now: creating a child sends the list an event, and the event
    // handlers need d in place.
    d->model = new ListboxModel(this);
    setModel(d->model);
    setItemDelegate(new ListboxDelegate(this));
    setStyle(ListboxStyle::Shared());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    QTableView::setShowGrid(false); // the cells draw the grid (setShowGrid)
    setGridStyle(Qt::SolidLine);
    setCornerButtonEnabled(false);
    setTextElideMode(Qt::ElideRight);

    QHeaderView* vertical = verticalHeader();
    vertical->hide();
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    vertical->setMinimumSectionSize(1);

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(1);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!d->quiet)
            d->CheckSelection();
    });
    connect(header, &QHeaderView::sectionResized, this, [this] { d->PlaceEditor(); });
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (HeaderPressed && HeaderPressed(column))
            return;
        if (SortColumn && SortColumn(column))
            return;
        const Qt::SortOrder order =
            column == d->sortColumn && d->sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        SortByColumn(column, order);
    });
}

Listbox::~Listbox()
{
    // The children outlive d; nothing of theirs may call back into it.
    disconnect(selectionModel(), nullptr, this, nullptr);
    disconnect(horizontalHeader(), nullptr, this, nullptr);
    if (d->editor) {
        d->editor->removeEventFilter(d.get());
        QObject::disconnect(d->editor, nullptr, this, nullptr);
    }
}

// ---- Structure

void Listbox::SetColumnCount(int count)
{
    d->DiscardEditor();
    ++d->quiet;
    d->model->SetColumns(count);
    --d->quiet;
    d->ApplyColumnWidths();
    d->CheckSelection();
}

int Listbox::ColumnCount() const { return d->model->Columns(); }

void Listbox::SetColumnWidths(const QString& percentages)
{
    d->widths.clear();
    for (const QString& part : percentages.split(QLatin1Char(','))) {
        QString t = part.trimmed();
        ColumnWidth w;
        w.percent = t.endsWith(QLatin1Char('%'));
        if (w.percent)
            t.chop(1);
        bool ok = false;
        w.value = t.trimmed().toDouble(&ok);
        if (!ok || w.value < 0)
            w.value = 0;
        d->widths.push_back(w);
    }
    d->ApplyColumnWidths();
}

void Listbox::SetHasHeading(bool shown) { horizontalHeader()->setVisible(shown); }

void Listbox::SetHeading(int column, const QString& text) { d->model->SetHeading(column, text); }

QString Listbox::Heading(int column) const { return d->model->Heading(column); }

void Listbox::SetColumnAlignment(int column, Align align) { d->model->SetColumnAlign(column, align); }

void Listbox::SetColumnType(int column, ColumnType type) { d->model->SetColumnType(column, type); }

void Listbox::SetDefaultRowHeight(int height)
{
    if (height > 0)
        verticalHeader()->setDefaultSectionSize(height);
}

void Listbox::setShowGrid(bool show)
{
    if (d->grid == show)
        return;
    d->grid = show;
    d->PlaceEditor();
    viewport()->update();
}

bool Listbox::showGrid() const { return d->grid; }

void Listbox::SetHorizontalGridOnly(bool only)
{
    d->horizontalGridOnly = only;
    viewport()->update();
}

QRect Listbox::visualRect(const QModelIndex& index) const
{
    // A cell ends short of the grid line at its right and bottom edge, as with the table's
    // own grid.
    QRect r = QTableView::visualRect(index);
    if (d && d->grid && r.isValid())
        r.adjust(0, 0, -1, -1);
    return r;
}

void Listbox::SetColumnsResizable(bool resizable)
{
    horizontalHeader()->setSectionResizeMode(resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

// ---- Rows and cells

void Listbox::AddRow(const QString& firstCell) { d->lastIndex = d->model->AddRow(firstCell); }

void Listbox::SetRowSource(const RowSource* source)
{
    d->DiscardEditor();
    ++d->quiet;
    d->model->SetSource(source);
    --d->quiet;
    d->lastIndex = -1;
    d->sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    d->CheckSelection();
}

void Listbox::AddSourceRows(int firstKey, int count)
{
    const int last = d->model->AddSourceRows(firstKey, count);
    if (last >= 0)
        d->lastIndex = last;
}

int Listbox::RowKey(int row) const { return d->model->Key(row); }

bool Listbox::IsSourceCell(int row, int column) const { return d->model->IsSourceCell(row, column); }

void Listbox::SourceRowsChanged(int firstRow, int lastRow) { d->model->SourceRowsChanged(firstRow, lastRow); }

int Listbox::LastIndex() const { return d->lastIndex; }

int Listbox::RowCount() const { return d->model->Rows(); }

void Listbox::RemoveRow(int row)
{
    if (row < 0 || row >= d->model->Rows())
        return;
    if (d->editor) {
        if (row == d->editRow)
            d->DiscardEditor();
        else if (row < d->editRow)
            --d->editRow;
    }
    ++d->quiet;
    // The view would move the selection to a neighbour of a removed selected row;
    // here the selection goes with its row.
    if (currentIndex().row() == row)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    d->model->RemoveRow(row);
    --d->quiet;
    if (d->lastIndex == row)
        d->lastIndex = -1;
    else if (d->lastIndex > row)
        --d->lastIndex;
    d->PlaceEditor();
    d->CheckSelection();
}

void Listbox::DeleteAllRows()
{
    d->DiscardEditor();
    ++d->quiet;
    d->model->Clear();
    --d->quiet;
    d->lastIndex = -1;
    // New rows are in whatever order the owner adds them, no longer sorted by a column.
    d->sortColumn = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    d->CheckSelection();
}

QString Listbox::Cell(int row, int column) const
{
    if (d->editor && row == d->editRow && column == d->editColumn)
        return d->EditorText();
    return d->model->Cell(row, column);
}

void Listbox::SetCell(int row, int column, const QString& text)
{
    d->model->SetCell(row, column, text);
    if (d->editor && row == d->editRow && column == d->editColumn) {
        d->editorGiven = text;
        d->editor->setText(text);
    }
}

Listbox::Align Listbox::CellAlignment(int row, int column) const { return d->model->CellAlign(row, column); }

void Listbox::SetCellAlignment(int row, int column, Align align)
{
    d->model->SetCellAlign(row, column, align);
    if (d->editor && row == d->editRow && column == d->editColumn)
        d->editor->setAlignment(d->model->EffectiveAlignment(row, column));
}

QVariant Listbox::RowTag(int row) const { return d->model->Tag(row); }

void Listbox::SetRowTag(int row, const QVariant& tag) { d->model->SetTag(row, tag); }

bool Listbox::CellCheck(int row, int column) const { return d->model->CellCheck(row, column); }

void Listbox::SetCellCheck(int row, int column, bool checked) { d->model->SetCellCheck(row, column, checked); }

// ---- Selection and sorting

int Listbox::ListIndex() const
{
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection)
        if (range.isValid())
            return range.top();
    return -1;
}

void Listbox::SetListIndex(int row)
{
    FlushRows();
    if (row < 0 || row >= d->model->Rows()) {
        selectionModel()->clearSelection();
    } else {
        const QModelIndex index = d->model->index(row, 0);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
    d->CheckSelection();
}

void Listbox::SortByColumn(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= d->model->Columns())
        return;
    if (d->editor)
        CommitEdit();
    ++d->quiet;
    const std::vector<int> newRowOf = d->model->Sort(column, order);
    --d->quiet;
    if (d->lastIndex >= 0 && d->lastIndex < int(newRowOf.size()))
        d->lastIndex = newRowOf[std::size_t(d->lastIndex)];
    d->sortColumn = column;
    d->sortOrder = order;
    horizontalHeader()->setSortIndicator(column, order);
    horizontalHeader()->setSortIndicatorShown(true);
    d->CheckSelection();
}

// ---- Editing

void Listbox::EditCell(int row, int column)
{
    FlushRows();
    // Ending the open edit raises CellAction, whose handler may change the rows or
    // open a cell of its own; the requested cell wins.
    for (int i = 0; i < 2 && d->editor; ++i)
        CommitEdit();
    d->DiscardEditor();
    if (!d->model->Valid(row, column))
        return;

    const QModelIndex index = d->model->index(row, column);
    scrollTo(index);
    auto* ed = new QLineEdit(viewport());
    ed->setObjectName(QStringLiteral("ListboxCellEditor"));
    ed->setProperty(kNoUndoProperty, true);
    ed->setFrame(false);
    d->editorGiven = d->model->Cell(row, column);
    ed->setText(d->editorGiven);
    ed->setAlignment(d->model->EffectiveAlignment(row, column));
    ed->selectAll();
    d->editor = ed;
    d->editRow = row;
    d->editColumn = column;
    ++d->editGeneration;
    ed->installEventFilter(d.get());
    connect(ed, &QLineEdit::textChanged, this, [this, ed] {
        if (d->editor == ed && CellTextChange)
            CellTextChange(d->editRow, d->editColumn);
    });
    d->PlaceEditor();
    ed->show();
    ed->setFocus(Qt::OtherFocusReason);
}

QLineEdit* Listbox::ActiveTextControl() const { return d->editor.data(); }

int Listbox::EditRow() const { return d->editor ? d->editRow : -1; }

int Listbox::EditColumn() const { return d->editor ? d->editColumn : -1; }

void Listbox::CommitEdit()
{
    if (!d->editor)
        return;
    const int row = d->editRow;
    const int column = d->editColumn;
    const QString text = d->EditorText();
    d->DiscardEditor();
    d->model->SetCell(row, column, text);
    if (CellAction)
        CellAction(row, column);
}

// ---- Geometry

int Listbox::ColumnAt(int x) const { return columnAt(x); }

int Listbox::RowAt(int y) const
{
    FlushRows();
    return rowAt(y);
}

void Listbox::FlushRows() const
{
    if (d->model) // null while the list is being built
        d->model->Flush();
}

// ---- Events

bool Listbox::event(QEvent* event)
{
    FlushRows();
    return QTableView::event(event);
}

bool Listbox::viewportEvent(QEvent* event)
{
    // A paint uses the rows the view knows; the queued flush follows right after.
    if (event->type() != QEvent::Paint)
        FlushRows();
    return QTableView::viewportEvent(event);
}

void Listbox::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!d->grid || !d->model || d->model->Columns() == 0)
        return;
    // The grid in one line per row and per column, where the table's own grid would be.
    const int rows = d->model->rowCount();
    const QRect area = event->rect();
    const int first = rowAt(area.top()), lastAt = rowAt(area.bottom());
    if (first < 0)
        return;
    const int last = lastAt < 0 ? rows - 1 : lastAt;
    const int lastColumn = d->model->Columns() - 1;
    const int right = columnViewportPosition(lastColumn) + columnWidth(lastColumn);
    const int bottom = rowViewportPosition(last) + rowHeight(last);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    QPainter painter(viewport());
    // Solid lines as filled rectangles (the quick way); other styles with a thin pen,
    // each line drawn whole so its dots stay in step across partial repaints.
    const Qt::PenStyle style = gridStyle();
    painter.setPen(QPen(color, 0, style));
    auto line = [&](int x, int y, int w, int h) {
        if (style == Qt::SolidLine)
            painter.fillRect(QRect(x, y, w, h), color);
        else
            painter.drawLine(x, y, x + w - 1, y + h - 1);
    };
    for (int r = first; r <= last; ++r)
        line(0, rowViewportPosition(r) + rowHeight(r) - 1, right, 1);
    if (d->horizontalGridOnly)
        return;
    for (int c = 0; c <= lastColumn; ++c) {
        if (isColumnHidden(c) || columnWidth(c) <= 0)
            continue;
        const int x = columnViewportPosition(c) + columnWidth(c) - 1;
        if (x >= area.left() && x <= area.right())
            line(x, 0, 1, bottom);
    }
}

void Listbox::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    if (!d->model)
        return;
    d->ApplyColumnWidths();
    d->PlaceEditor();
}

void Listbox::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    d->PlaceEditor();
}

void Listbox::updateGeometries()
{
    QTableView::updateGeometries();
    d->PlaceEditor();
}

void Listbox::focusInEvent(QFocusEvent* event)
{
    // The list hands its focus to the open cell editor, so code that focuses the
    // list (or a click beside the editor) keeps typing going into the cell.
    if (d->editor) {
        d->editor->setFocus(event->reason());
        return;
    }
    QTableView::focusInEvent(event);
}

void Listbox::keyPressEvent(QKeyEvent* event)
{
    // Keys the cell editor passed on (arrows and the like) must not move the list.
    if (d->editor) {
        event->accept();
        return;
    }
    // Space ticks the selected row's box whichever of its cells is current.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && ListIndex() >= 0) {
        for (int c = 0; c < d->model->Columns(); ++c) {
            if (d->model->ColumnKind(c) == ColumnType::CheckBox) {
                SetCellCheck(ListIndex(), c, !CellCheck(ListIndex(), c));
                event->accept();
                return;
            }
        }
    }
    QTableView::keyPressEvent(event);
}

void Listbox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    // A click anywhere in the list but on the editor ends the open edit.
    if (d->editor)
        CommitEdit();
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid() && CellClick) {
        const QRect cell = visualRect(index);
        if (CellClick(index.row(), index.column(), pos.x() - cell.left(), pos.y() - cell.top())) {
            event->accept();
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void Listbox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && DoubleClick)
        DoubleClick();
}

void Listbox::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint pos = event->pos();
    if (event->reason() == QContextMenuEvent::Keyboard)
        pos = viewport()->mapFrom(this, pos);
    if (d->RunMenu(pos, event->globalPos()))
        event->accept();
    else
        event->ignore();
}

} // namespace platform
