// What the rows of one table keep in one place: their cell texts, one after the other,
// and each distinct cell look, row font, set of looks of a row and column layout once.
// A long table repeats a handful of looks row after row; its rows hold numbers into the
// store instead of copies. Lines wrapped for a row are kept only until it is printed.
#pragma once

#include "printing/tpCellStyle.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

// The columns of a row at one width: the percentage list, read once, and the pixel
// width of every column. Rows built from the same list share it while their widths agree.
struct tpColumns {
    QString ColPCs;
    std::int64_t TotalWidth = 0;
    std::vector<std::int64_t> Percentages; // the list's entries as whole percentages
    std::int64_t ColumnCount = -1; // index of the last column; -1 without columns
    std::vector<std::int64_t> ColumnWidth; // pixels, per column
    std::int64_t Sum = 0; // of the percentages
};

class tpTableStore {
public:
    tpTableStore();

    // Cell texts: count empty texts appended; the number of the first.
    std::uint32_t AddTexts(std::int64_t count);
    QString& Text(std::uint32_t i) { return texts_[i]; }
    const QString& Text(std::uint32_t i) const { return texts_[i]; }

    // The look of a new row's cells: a new cell's, with the row's all-zero font.
    static constexpr std::uint32_t kNewRowCell = 0;
    const tpCellStyle& Look(std::uint32_t id) const { return *looks_[id]; }
    std::uint32_t LookId(const tpCellStyle& look);
    // The look `from` with one field changed to a value: `same` tells whether a look
    // already holds that value in the field, `set` stores it there; `field` names the
    // field and valueHash hashes the value. Tables change the same fields of the same
    // looks to the same values row after row, so the answer is remembered.
    template <class Same, class Set>
    std::uint32_t Change(std::uint32_t from, int field, std::size_t valueHash, const Same& same, const Set& set);

    static constexpr std::uint32_t kZeroFont = 0; // the all-zero font of a row not yet given one
    std::uint32_t FontId(const tpFont& font);
    const tpFont& Font(std::uint32_t id) const { return *fonts_[id]; }

    // A row's font and the looks of its cells: element 0 the font's number, then the
    // look of each cell.
    std::uint32_t NewRowLooks(std::int64_t cells);
    const std::vector<std::uint32_t>& RowLooks(std::uint32_t id) const { return *rowLooks_[id]; }
    // The row looks with element `index` set to `value`.
    std::uint32_t ChangeRowLooks(std::uint32_t from, std::size_t index, std::uint32_t value);

    // The list at a width; the same list at another width.
    const tpColumns& Columns(const QString& list, std::int64_t width);
    const tpColumns& Columns(const tpColumns& columns, std::int64_t width);

    // Lines wrapped for the cells of the row whose texts start at `first`; made empty
    // on first use and kept until forgotten.
    std::vector<QStringList>& Lines(std::uint32_t first, std::int64_t cells);
    std::vector<QStringList>* FindLines(std::uint32_t first);
    const std::vector<QStringList>* FindLines(std::uint32_t first) const;
    void ForgetLines(std::uint32_t first) { lines_.erase(first); }

private:
    struct LookHash {
        std::size_t operator()(const tpCellStyle& s) const { return tpStyleHash::Of(s); }
    };
    struct FontHash {
        std::size_t operator()(const tpFont& f) const { return tpStyleHash::Of(f); }
    };
    struct RowLooksHash {
        std::size_t operator()(const std::vector<std::uint32_t>& v) const;
    };
    struct Remembered {
        std::uint32_t from = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t to = 0;
        std::uint64_t what = 0; // the field or index, with the value where it fits
    };
    Remembered& Slot(std::uint32_t from, std::uint64_t what, std::size_t valueHash);
    std::uint32_t RowLooksId(const std::vector<std::uint32_t>& looks);

    std::deque<QString> texts_; // grows without moving the texts already there

    std::unordered_map<tpCellStyle, std::uint32_t, LookHash> lookIds_;
    std::vector<const tpCellStyle*> looks_; // into lookIds_, whose nodes stay put
    std::unordered_map<tpFont, std::uint32_t, FontHash> fontIds_;
    std::vector<const tpFont*> fonts_;
    std::unordered_map<std::vector<std::uint32_t>, std::uint32_t, RowLooksHash> rowLookIds_;
    std::vector<const std::vector<std::uint32_t>*> rowLooks_;
    std::array<Remembered, 2048> remembered_{};

    std::map<std::pair<QString, std::int64_t>, tpColumns> columns_;
    const tpColumns* lastColumns_ = nullptr;
    const tpColumns* lastRewidthFrom_ = nullptr;
    const tpColumns* lastRewidthTo_ = nullptr;

    std::unordered_map<std::uint32_t, std::vector<QStringList>> lines_;
};

template <class Same, class Set>
std::uint32_t tpTableStore::Change(std::uint32_t from, int field, std::size_t valueHash, const Same& same,
                                   const Set& set)
{
    // A remembered change of the same field from the same look whose result holds the
    // value is the change asked for.
    Remembered& r = Slot(from, std::uint64_t(field), valueHash);
    if (r.from == from && r.what == std::uint64_t(field) && same(*looks_[r.to]))
        return r.to;
    std::uint32_t to = from;
    if (!same(*looks_[from])) {
        tpCellStyle next = *looks_[from];
        set(next);
        to = LookId(next);
    }
    r = {from, to, std::uint64_t(field)};
    return to;
}
