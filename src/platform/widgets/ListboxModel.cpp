/*
 * Keeps the list's cells for a QTableView without an object per cell. Without a row source, texts
 * and alignments sit in flat arrays of rows times columns; with one, only cells written by code
 * are kept, per row in a map, and every other cell is asked of the source by the row's key. Check
 * states, tags and stored keys get arrays only when first used, so an unused feature costs nothing
 * per row. Added rows raise rows_ at once but reach the view later: announced_ counts the rows the
 * view knows, and a queued Flush tells it of the rest in one insertion. RemoveRow and Sort flush
 * first, so the view's row numbers match the arrays before rows move.
 */
#include "platform/widgets/ListboxModel.h"

#include "platform/Text.h"

#include <QMetaObject>
#include <algorithm>
#include <numeric>

namespace platform {

namespace {

Qt::Alignment ToQt(Listbox::Align align)
{
    // Left and Default map alike, and every choice is vertically centred.
    switch (align) {
    case Listbox::Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Listbox::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Listbox::Align::Left:
    case Listbox::Align::Default:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// A cell shows at most this many characters: more than the widest column shows on any
// screen, few enough that laying them out costs nothing. Laying out a whole cell of
// megabytes (another program may write one) took seconds on every paint. The cell
// keeps its whole text; only what the view draws is cut, and marked as cut.
constexpr qsizetype kShownChars = 1024;

QString Shown(const QString& text)
{
    if (text.size() <= kShownChars)
        return text;
    // Cutting right after a high surrogate would leave half a pair, so keep drops back one: with a
    // pair starting at index 1023, 1023 characters are kept before the ellipsis.
    qsizetype keep = kShownChars;
    if (text[keep - 1].isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

// Moves the elements of v into the order given by newRowOf (old row -> new row),
// where each row owns `width` consecutive elements.
template <typename T>
void Permute(std::vector<T>& v, const std::vector<int>& newRowOf, std::size_t width)
{
    // An empty array is one of the lazily made ones (checks, tags, keys) and stays empty.
    if (v.empty())
        return;
    std::vector<T> out(v.size());
    // newRowOf must hold each new row once, and v must hold newRowOf.size() times width elements;
    // each old block moves whole to its new block, e.g. with width 2 and newRowOf {2,0,1},
    // elements 0-1 go to 4-5.
    for (std::size_t old = 0; old < newRowOf.size(); ++old) {
        const std::size_t to = std::size_t(newRowOf[old]) * width;
        for (std::size_t c = 0; c < width; ++c)
            out[to + c] = std::move(v[old * width + c]);
    }
    v.swap(out);
}

} // namespace

// The per-column vectors start with one entry, matching the one column SetColumns never goes
// below.
ListboxModel::ListboxModel(QObject* parent)
    : QAbstractTableModel(parent)
    , headings_(1)
    , columnAligns_(1, quint8(Align::Default))
    , columnTypes_(1, quint8(ColumnType::Default))
{
}

// Rows added since the last Flush are not counted here, so the view never asks for a row it was
// not told of.
int ListboxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : announced_; }

int ListboxModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant ListboxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !Valid(index.row(), index.column()))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Display text is cut to kShownChars, while EditRole below gives the whole text.
        return Shown(Cell(index.row(), index.column()));
    case Qt::EditRole:
        return Cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // A cell's own alignment wins, and Default falls back to its column's.
        return QVariant::fromValue(EffectiveAlignment(index.row(), index.column()));
    case Qt::CheckStateRole:
        // No check state outside check-box columns, so the view draws no box there.
        if (ColumnKind(index.column()) != ColumnType::CheckBox)
            return {};
        return CellCheck(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

QVariant ListboxModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= cols_)
        return {};
    if (role == Qt::DisplayRole)
        return headings_[std::size_t(section)];
    return {};
}

Qt::ItemFlags ListboxModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is flagged editable; only check-box columns are user-checkable, which lets the view
    // toggle them through setData.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (ColumnKind(index.column()) == ColumnType::CheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool ListboxModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || ColumnKind(index.column()) != ColumnType::CheckBox)
        return false;
    // Any state but Unchecked, partially checked included, is stored as checked.
    SetCellCheck(index.row(), index.column(), value.value<Qt::CheckState>() != Qt::Unchecked);
    return true;
}

// Rebuilds the arrays for the new width under a model reset, copying the columns both widths share
// row by row; new columns start empty and Default. E.g. going from 4 to 2 columns, cell (1,1)
// moves from slot 5 to slot 3 and columns 2-3 are dropped. With a source only checks are copied,
// and each written row's vectors are resized with new slots unwritten.
void ListboxModel::SetColumns(int count)
{
    count = std::max(count, 1);
    if (count == cols_)
        return;
    beginResetModel();
    const std::size_t size = std::size_t(rows_) * std::size_t(count);
    std::vector<QString> cells(source_ ? 0 : size);
    std::vector<quint8> aligns(source_ ? 0 : size, quint8(Align::Default));
    std::vector<quint8> checks(checksInUse_ ? size : 0, 0);
    const int keep = std::min(cols_, count);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c) {
            const std::size_t to = std::size_t(r) * std::size_t(count) + std::size_t(c);
            if (!source_) {
                cells[to] = std::move(cells_[At(r, c)]);
                aligns[to] = aligns_[At(r, c)];
            }
            if (checksInUse_)
                checks[to] = checks_[At(r, c)];
        }
    cells_.swap(cells);
    aligns_.swap(aligns);
    checks_.swap(checks);
    for (auto& [row, w] : written_) {
        w.texts.resize(std::size_t(count));
        w.aligns.resize(std::size_t(count), kNotWritten);
    }
    cols_ = count;
    headings_.resize(std::size_t(count));
    columnAligns_.resize(std::size_t(count), quint8(Align::Default));
    columnTypes_.resize(std::size_t(count), quint8(ColumnType::Default));
    // A reset makes the view read every row anew, so rows still pending count as announced.
    announced_ = rows_;
    endResetModel();
}

void ListboxModel::SetHeading(int column, const QString& text)
{
    if (column < 0 || column >= cols_)
        return;
    headings_[std::size_t(column)] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString ListboxModel::Heading(int column) const
{
    return column >= 0 && column < cols_ ? headings_[std::size_t(column)] : QString();
}

void ListboxModel::SetColumnAlign(int column, Align align)
{
    if (column < 0 || column >= cols_)
        return;
    columnAligns_[std::size_t(column)] = quint8(align);
    // No signal while the view knows no rows, as there is no last row to name.
    if (announced_ > 0)
        emit dataChanged(index(0, column), index(announced_ - 1, column), {Qt::TextAlignmentRole});
}

ListboxModel::Align ListboxModel::ColumnAlign(int column) const
{
    return column >= 0 && column < cols_ ? Align(columnAligns_[std::size_t(column)]) : Align::Default;
}

void ListboxModel::SetColumnType(int column, ColumnType type)
{
    if (column < 0 || column >= cols_)
        return;
    columnTypes_[std::size_t(column)] = quint8(type);
    // Turning a column into check boxes makes check storage for every cell; turning it back keeps
    // the stored states.
    if (type == ColumnType::CheckBox)
        UseChecks();
    if (announced_ > 0)
        emit dataChanged(index(0, column), index(announced_ - 1, column), {Qt::CheckStateRole});
}

ListboxModel::ColumnType ListboxModel::ColumnKind(int column) const
{
    return column >= 0 && column < cols_ ? ColumnType(columnTypes_[std::size_t(column)]) : ColumnType::Default;
}

void ListboxModel::AddRowSpace(int rows)
{
    // Grows only the lazily made arrays already in use; callers grow cells and aligns themselves,
    // and only without a source.
    if (checksInUse_)
        checks_.resize(checks_.size() + std::size_t(rows) * std::size_t(cols_), 0);
    if (!tags_.empty())
        tags_.resize(tags_.size() + std::size_t(rows));
}

int ListboxModel::AddRow(const QString& firstCell)
{
    AddRowSpace(1);
    const int row = rows_++;
    // With a source the row stores no cells of its own, so its first cell goes into the written
    // map.
    if (source_) {
        UseKeys();
        keys_.push_back(-1);
        WrittenRow(row).texts[0] = firstCell;
    } else {
        cells_.resize(cells_.size() + std::size_t(cols_));
        aligns_.resize(aligns_.size() + std::size_t(cols_), quint8(Align::Default));
        cells_[At(row, 0)] = firstCell;
    }
    // The row is counted now but shown when the queued Flush runs, so many AddRow calls in one
    // pass cost the view one insertion.
    ScheduleFlush();
    return row;
}

void ListboxModel::SetSource(const Listbox::RowSource* source)
{
    // Every row goes while the old source is still set, since keys and written cells belong to it.
    Clear();
    source_ = source;
}

int ListboxModel::AddSourceRows(int firstKey, int count)
{
    if (!source_ || count <= 0 || firstKey < 0)
        return -1;
    AddRowSpace(count);
    // Keys that go on from the row numbers need no storing.
    if (!keys_.empty() || firstKey != rows_) {
        UseKeys();
        keys_.reserve(keys_.size() + std::size_t(count));
        for (int k = 0; k < count; ++k)
            keys_.push_back(firstKey + k);
    }
    rows_ += count;
    ScheduleFlush();
    // Returns the last row added: after 10 rows, a count of 5 gives 14.
    return rows_ - 1;
}

int ListboxModel::Key(int row) const
{
    if (!source_ || row < 0 || row >= rows_)
        return -1;
    // Without stored keys a row's key is its own row number; without a source every row reads -1.
    return keys_.empty() ? row : keys_[std::size_t(row)];
}

bool ListboxModel::IsSourceCell(int row, int column) const
{
    // A row whose key is -1 never counts as showing source cells.
    if (!Valid(row, column) || Key(row) < 0)
        return false;
    const Written* w = FindWritten(row);
    return !w || !w->texts[std::size_t(column)];
}

void ListboxModel::SourceRowsChanged(int firstRow, int lastRow)
{
    // Clamped to the rows the view knows; a range wholly outside them raises nothing.
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, announced_ - 1);
    if (firstRow <= lastRow)
        emit dataChanged(index(firstRow, 0), index(lastRow, cols_ - 1),
                         {Qt::DisplayRole, Qt::EditRole, Qt::TextAlignmentRole});
}

void ListboxModel::UseKeys()
{
    // Switches from implicit keys to stored ones, filling 0 to rows_-1 so existing rows keep the
    // keys they had as their row numbers.
    if (!keys_.empty() || rows_ == 0)
        return;
    keys_.resize(std::size_t(rows_));
    std::iota(keys_.begin(), keys_.end(), 0);
}

ListboxModel::Written& ListboxModel::WrittenRow(int row)
{
    Written& w = written_[row];
    // A new entry has every text unset and every alignment kNotWritten, so its cells still read
    // through to the source until written.
    if (w.texts.empty()) {
        w.texts.resize(std::size_t(cols_));
        w.aligns.assign(std::size_t(cols_), kNotWritten);
    }
    return w;
}

const ListboxModel::Written* ListboxModel::FindWritten(int row) const
{
    // Null without a lookup when nothing has been written.
    if (written_.empty())
        return nullptr;
    const auto it = written_.find(row);
    return it == written_.end() ? nullptr : &it->second;
}

void ListboxModel::RemoveRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    // Flush first, so the row named to beginRemoveRows is one the view knows and its count matches
    // the arrays.
    Flush();
    beginRemoveRows(QModelIndex(), row, row);
    const auto first = std::ptrdiff_t(At(row, 0));
    if (source_) {
        UseKeys();
        keys_.erase(keys_.begin() + row);
        std::map<int, Written> moved;
        // Entries above the removed row shift down by one, and the removed row's own entry is
        // dropped.
        for (auto& [r, w] : written_)
            if (r != row)
                moved.emplace(r > row ? r - 1 : r, std::move(w));
        written_.swap(moved);
    } else {
        cells_.erase(cells_.begin() + first, cells_.begin() + first + cols_);
        aligns_.erase(aligns_.begin() + first, aligns_.begin() + first + cols_);
    }
    // Checks and tags exist per row with or without a source, so they are cut in both cases.
    if (checksInUse_)
        checks_.erase(checks_.begin() + first, checks_.begin() + first + cols_);
    if (!tags_.empty())
        tags_.erase(tags_.begin() + row);
    --rows_;
    announced_ = rows_;
    endRemoveRows();
}

void ListboxModel::Clear()
{
    if (rows_ == 0)
        return;
    // Rows the view has not been told about yet need no signal to go away.
    const int known = announced_;
    if (known > 0)
        beginRemoveRows(QModelIndex(), 0, known - 1);
    cells_.clear();
    aligns_.clear();
    checks_.clear();
    tags_.clear();
    keys_.clear();
    written_.clear();
    rows_ = 0;
    announced_ = 0;
    if (known > 0)
        endRemoveRows();
}

QString ListboxModel::Cell(int row, int column) const
{
    if (!Valid(row, column))
        return QString();
    // Without a source the flat array holds every cell. With one, a written text wins, then the
    // source's text by key; an unwritten cell of a row with key -1 reads empty.
    if (!source_)
        return cells_[At(row, column)];
    if (const Written* w = FindWritten(row); w && w->texts[std::size_t(column)])
        return *w->texts[std::size_t(column)];
    const int key = Key(row);
    return key >= 0 ? source_->CellText(key, column) : QString();
}

void ListboxModel::SetCell(int row, int column, const QString& text)
{
    if (!Valid(row, column))
        return;
    if (!source_) {
        cells_[At(row, column)] = text;
    } else {
        const Written* w = FindWritten(row);
        const bool written = w && w->texts[std::size_t(column)];
        const int key = Key(row);
        // A source row keeps nothing for a cell given the text it shows already (a balance
        // worked out again, say).
        if (!written && key >= 0 && source_->CellText(key, column) == text)
            return;
        // Once written, a cell keeps its own text even if later set back to the source's, since
        // the check above applies only to unwritten cells.
        WrittenRow(row).texts[std::size_t(column)] = text;
    }
    CellChanged(row, column, {Qt::DisplayRole, Qt::EditRole});
}

void ListboxModel::CellChanged(int row, int column, const QList<int>& roles)
{
    // Only rows the view knows are signalled; a pending row is read fresh when it is flushed.
    if (row < announced_) {
        const QModelIndex i = index(row, column);
        emit dataChanged(i, i, roles);
    }
}

ListboxModel::Align ListboxModel::CellAlign(int row, int column) const
{
    if (!Valid(row, column))
        return Align::Default;
    if (!source_)
        return Align(aligns_[At(row, column)]);
    if (const Written* w = FindWritten(row); w && w->aligns[std::size_t(column)] != kNotWritten)
        return Align(w->aligns[std::size_t(column)]);
    const int key = Key(row);
    return key >= 0 ? source_->CellAlignment(key, column) : Align::Default;
}

void ListboxModel::SetCellAlign(int row, int column, Align align)
{
    if (!Valid(row, column))
        return;
    if (!source_) {
        aligns_[At(row, column)] = quint8(align);
    } else {
        const Written* w = FindWritten(row);
        const bool written = w && w->aligns[std::size_t(column)] != kNotWritten;
        const int key = Key(row);
        // As in SetCell, an alignment equal to the source's stores nothing while the cell is
        // unwritten.
        if (!written && key >= 0 && source_->CellAlignment(key, column) == align)
            return;
        WrittenRow(row).aligns[std::size_t(column)] = quint8(align);
    }
    CellChanged(row, column, {Qt::TextAlignmentRole});
}

Qt::Alignment ListboxModel::EffectiveAlignment(int row, int column) const
{
    Align a = CellAlign(row, column);
    if (a == Align::Default)
        a = ColumnAlign(column);
    return ToQt(a);
}

QVariant ListboxModel::Tag(int row) const
{
    // Before any tag is set there is no array and every row reads an empty variant.
    if (row < 0 || row >= rows_ || tags_.empty())
        return {};
    return tags_[std::size_t(row)];
}

void ListboxModel::SetTag(int row, const QVariant& tag)
{
    if (row < 0 || row >= rows_)
        return;
    // The first tag makes a slot for every row; AddRowSpace, RemoveRow and Sort keep it in step
    // afterwards.
    if (tags_.empty())
        tags_.resize(std::size_t(rows_));
    tags_[std::size_t(row)] = tag;
}

bool ListboxModel::CellCheck(int row, int column) const
{
    // False for every cell until checks are in use.
    return Valid(row, column) && checksInUse_ && checks_[At(row, column)] != 0;
}

void ListboxModel::SetCellCheck(int row, int column, bool checked)
{
    if (!Valid(row, column))
        return;
    // Works on any column, not only check-box ones; data shows the stored state only in check-box
    // columns.
    UseChecks();
    checks_[At(row, column)] = checked ? 1 : 0;
    CellChanged(row, column, {Qt::CheckStateRole});
}

void ListboxModel::UseChecks()
{
    if (checksInUse_)
        return;
    checksInUse_ = true;
    // By rows and columns: a list with a row source keeps no cells to count.
    checks_.assign(std::size_t(rows_) * std::size_t(cols_), 0);
}

// Reorders every per-row array by comparing one column's texts with CompareNoCase and returns
// newRowOf, old row to new row; the sort is stable, so equal texts keep their order. E.g. texts c,
// a, b ascending give oldAt {1,2,0} and newRowOf {2,0,1}.
std::vector<int> ListboxModel::Sort(int column, Qt::SortOrder order)
{
    // Flushed first, so pending rows take part and the view knows every row before the layout
    // change.
    Flush();
    std::vector<int> oldAt(static_cast<std::size_t>(rows_)); // new row -> old row
    std::iota(oldAt.begin(), oldAt.end(), 0);
    // An out-of-range column or fewer than two rows returns the identity order with nothing moved
    // or signalled.
    if (column < 0 || column >= cols_ || rows_ < 2)
        return oldAt;
    // A source's texts are made once each, not once per comparison.
    std::vector<QString> made;
    if (source_) {
        made.reserve(std::size_t(rows_));
        for (int r = 0; r < rows_; ++r)
            made.push_back(Cell(r, column));
    }
    const auto text = [&](int r) -> const QString& { return source_ ? made[std::size_t(r)] : cells_[At(r, column)]; };
    std::stable_sort(oldAt.begin(), oldAt.end(), [&](int a, int b) {
        const int cmp = CompareNoCase(text(a), text(b));
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    });
    std::vector<int> newRowOf(oldAt.size());
    for (std::size_t n = 0; n < oldAt.size(); ++n)
        newRowOf[std::size_t(oldAt[n])] = int(n);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    Permute(cells_, newRowOf, std::size_t(cols_));
    Permute(aligns_, newRowOf, std::size_t(cols_));
    Permute(checks_, newRowOf, std::size_t(cols_));
    Permute(tags_, newRowOf, 1);
    if (source_) {
        // Keys become stored, as an implicit key equal to the row number would change with the
        // move.
        UseKeys();
        Permute(keys_, newRowOf, 1);
        std::map<int, Written> moved;
        for (auto& [r, w] : written_)
            moved.emplace(newRowOf[std::size_t(r)], std::move(w));
        written_.swap(moved);
    }
    // Persistent indexes, the view's selection and current index among them, are moved to their
    // rows' new places so they follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(newRowOf[std::size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return newRowOf;
}

void ListboxModel::Flush()
{
    // Announces every row added since the last flush in one insertion; nothing when none are
    // pending.
    if (announced_ >= rows_)
        return;
    beginInsertRows(QModelIndex(), announced_, rows_ - 1);
    announced_ = rows_;
    endInsertRows();
}

void ListboxModel::ScheduleFlush()
{
    // At most one queued call at a time. The flag is cleared when it runs, before flushing, so
    // rows added afterwards queue another; the call is tied to this object and does not run after
    // it is destroyed.
    if (flushQueued_)
        return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            flushQueued_ = false;
            Flush();
        },
        Qt::QueuedConnection);
}

} // namespace platform
