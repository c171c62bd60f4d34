// The table model behind Listbox: cell texts, alignments and row tags in flat arrays,
// one QString per cell and nothing else per cell, so 100,000 rows stay cheap. Check
// states take room only in a list that has a check-box column.
// A list with a row source stores no cells for the source's rows: a cell's text and
// alignment come from the source when asked, unless the cell was written, and only
// written cells are kept, by row. Appended rows are announced to the view in batches
// (see Flush).
#pragma once

#include "platform/widgets/Listbox.h"

#include <QAbstractTableModel>
#include <QString>
#include <QVariant>
#include <map>
#include <optional>
#include <vector>

namespace platform {

class ListboxModel : public QAbstractTableModel {
public:
    using Align = Listbox::Align;
    using ColumnType = Listbox::ColumnType;

    explicit ListboxModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void SetColumns(int count);
    int Columns() const { return cols_; }
    int Rows() const { return rows_; } // every row, announced to the view or not

    void SetHeading(int column, const QString& text);
    QString Heading(int column) const;
    void SetColumnAlign(int column, Align align);
    Align ColumnAlign(int column) const;
    void SetColumnType(int column, ColumnType type);
    ColumnType ColumnKind(int column) const;

    int AddRow(const QString& firstCell); // returns the new row
    void RemoveRow(int row);
    void Clear();

    // Rows from a source (Listbox::RowSource). Setting it removes every row.
    void SetSource(const Listbox::RowSource* source);
    int AddSourceRows(int firstKey, int count); // returns the last new row, -1 for none
    int Key(int row) const; // -1: a row of written cells
    bool IsSourceCell(int row, int column) const;
    void SourceRowsChanged(int firstRow, int lastRow);

    bool Valid(int row, int column) const { return row >= 0 && row < rows_ && column >= 0 && column < cols_; }
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    Align CellAlign(int row, int column) const;
    void SetCellAlign(int row, int column, Align align);
    Qt::Alignment EffectiveAlignment(int row, int column) const;
    QVariant Tag(int row) const;
    void SetTag(int row, const QVariant& tag);
    bool CellCheck(int row, int column) const;
    void SetCellCheck(int row, int column, bool checked);

    // Stable sort of the rows by one column's text, ignoring case. Returns the new
    // row of every old row.
    std::vector<int> Sort(int column, Qt::SortOrder order);

    // Tells the view about rows appended since the last flush, in one insertion.
    // Appending only schedules this, so filling a list costs no view work per row.
    void Flush();

private:
    // Cells written to a row of a list with a source; a cell never written has no text here
    // and kNotWritten as its alignment.
    struct Written {
        std::vector<std::optional<QString>> texts;
        std::vector<quint8> aligns;
    };
    static constexpr quint8 kNotWritten = 0xff;

    std::size_t At(int row, int column) const { return std::size_t(row) * std::size_t(cols_) + std::size_t(column); }
    void ScheduleFlush();
    void UseChecks();
    void AddRowSpace(int rows); // check and tag room for rows appended at the end
    Written& WrittenRow(int row);
    const Written* FindWritten(int row) const;
    void UseKeys(); // row r is key r no longer goes without saying
    void CellChanged(int row, int column, const QList<int>& roles);

    int cols_ = 1;
    int rows_ = 0;
    int announced_ = 0; // rows the view knows about
    bool flushQueued_ = false;
    std::vector<QString> cells_; // row-major, rows_ * cols_
    std::vector<quint8> aligns_; // one Align per cell
    std::vector<QVariant> tags_; // empty until the first tag is set, then one per row
    std::vector<QString> headings_; // one per column
    std::vector<quint8> columnAligns_;
    std::vector<quint8> columnTypes_;
    std::vector<quint8> checks_; // one per cell once checks are in use, else empty
    bool checksInUse_ = false; // a check-box column exists or a check was set

    // With a source, cells_ and aligns_ stay empty.
    const Listbox::RowSource* source_ = nullptr;
    std::vector<qint32> keys_; // row -> key, -1 for a written row; empty while row r is key r
    std::map<int, Written> written_; // by row
};

} // namespace platform
