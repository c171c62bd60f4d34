/*
 * Implements the table store: cell texts appended in blocks, and interning maps that give each
 * distinct cell look, font and vector of row looks a small number, with a vector of pointers to
 * each map's keys for reading by number. Change and ChangeRowLooks first answer from a fixed table
 * of remembered changes, and intern a new value only on a miss. Column layouts are computed once
 * per list and width and kept in a map whose entries stay in place, so the references handed out
 * stay valid. Wrapped lines are kept under a row's first text index until forgotten.
 */
#include "printing/tpTableStore.h"

#include "platform/Text.h"

#include <QHash>
#include <stdexcept>

// Interning these first, on an empty store, makes their numbers 0, which kNewRowCell and kZeroFont
// rely on.
tpTableStore::tpTableStore()
{
    LookId(tpCellStyle{}); // kNewRowCell: the defaults of a cell, with the all-zero font
    FontId(tpFont{}); // kZeroFont
}

// It throws rather than let a 32-bit index wrap; a count of 0 adds nothing and returns the current
// size.
std::uint32_t tpTableStore::AddTexts(std::int64_t count)
{
    const std::size_t first = texts_.size();
    if (first + std::size_t(count) > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("tpTableStore: too many cells");
    texts_.resize(first + std::size_t(count));
    return std::uint32_t(first);
}

std::uint32_t tpTableStore::LookId(const tpCellStyle& look)
{
    // The next number is offered and kept only for a new look, so numbers run 0, 1, 2 in order of
    // first sight and a duplicate gets its earlier number. The pointer kept is to the map's own
    // key, which a rehash of unordered_map does not move.
    auto [it, added] = lookIds_.try_emplace(look, std::uint32_t(looks_.size()));
    if (added)
        looks_.push_back(&it->first);
    return it->second;
}

std::uint32_t tpTableStore::FontId(const tpFont& font)
{
    auto [it, added] = fontIds_.try_emplace(font, std::uint32_t(fonts_.size()));
    if (added)
        fonts_.push_back(&it->first);
    return it->second;
}

std::size_t tpTableStore::RowLooksHash::operator()(const std::vector<std::uint32_t>& v) const
{
    // The hash is taken over the raw bytes of the numbers.
    return qHashBits(v.data(), v.size() * sizeof(std::uint32_t));
}

std::uint32_t tpTableStore::RowLooksId(const std::vector<std::uint32_t>& looks)
{
    auto [it, added] = rowLookIds_.try_emplace(looks, std::uint32_t(rowLooks_.size()));
    if (added)
        rowLooks_.push_back(&it->first);
    return it->second;
}

std::uint32_t tpTableStore::NewRowLooks(std::int64_t cells)
{
    // A row of 3 cells gets {kZeroFont, kNewRowCell, kNewRowCell, kNewRowCell}; a negative count
    // leaves only the font element.
    std::vector<std::uint32_t> looks(std::size_t(std::max<std::int64_t>(cells, 0)) + 1, kNewRowCell);
    looks[0] = kZeroFont;
    return RowLooksId(looks);
}

tpTableStore::Remembered& tpTableStore::Slot(std::uint32_t from, std::uint64_t what, std::size_t valueHash)
{
    // Value hash, source and change are mixed into one key, and its high bits pick one of the 2048
    // slots. A slot holds one change, and another change landing on it replaces it, so callers
    // check that an entry matches before using it.
    const std::uint64_t key = (std::uint64_t(valueHash) * 0x9E3779B97F4A7C15ull)
        ^ (std::uint64_t(from) * 0xC2B2AE3D27D4EB4Full) ^ (what * 0x165667B19E3779F9ull);
    return remembered_[(key >> 40) % remembered_.size()];
}

std::uint32_t tpTableStore::ChangeRowLooks(std::uint32_t from, std::size_t index, std::uint32_t value)
{
    // An element that already holds the value needs no new vector.
    if ((*rowLooks_[from])[index] == value)
        return from;
    // Index and value together, marked apart from the field numbers of Change.
    const std::uint64_t what = (1ull << 63) | (std::uint64_t(index) << 32) | value;
    Remembered& r = Slot(from, what, 0);
    if (r.from == from && r.what == what)
        return r.to;
    // On a miss the vector is copied, changed and interned, so equal results reached by different
    // paths share one number.
    std::vector<std::uint32_t> next = *rowLooks_[from];
    next[index] = value;
    const std::uint32_t to = RowLooksId(next);
    r = {from, to, what};
    return to;
}

std::vector<QStringList>& tpTableStore::Lines(std::uint32_t first, std::int64_t cells)
{
    auto& lines = lines_[first];
    // The entry is sized to cells only when it is first made; a later call with another count
    // returns it as it stands.
    if (lines.empty())
        lines.resize(std::size_t(cells));
    return lines;
}

std::vector<QStringList>* tpTableStore::FindLines(std::uint32_t first)
{
    auto it = lines_.find(first);
    return it == lines_.end() ? nullptr : &it->second;
}

const std::vector<QStringList>* tpTableStore::FindLines(std::uint32_t first) const
{
    auto it = lines_.find(first);
    return it == lines_.end() ? nullptr : &it->second;
}

namespace {

// E.g. list "30,30,40" at width 500: 150 and 150, the last column takes 500 - 300 = 200, and the
// extra pixel on each column after the first gives 150, 151, 201. Integer division rounds each
// width down, and the last column takes the remainder. An empty list leaves ColumnCount at -1 with
// no widths.
tpColumns Compute(const QString& list, std::int64_t width, std::vector<std::int64_t> percentages)
{
    tpColumns c;
    c.ColPCs = list;
    c.TotalWidth = width;
    c.Percentages = std::move(percentages);
    c.ColumnCount = std::int64_t(c.Percentages.size()) - 1;
    if (c.ColumnCount == -1)
        return c;
    for (std::int64_t pc : c.Percentages)
        c.Sum += pc;
    c.ColumnWidth.assign(c.Percentages.size(), 0);
    std::int64_t used = 0;
    for (std::size_t i = 0; i + 1 < c.Percentages.size(); ++i) {
        c.ColumnWidth[i] = c.Percentages[i] * width / 100;
        used += c.ColumnWidth[i];
    }
    // The last column takes the rest, whatever its own percentage says.
    c.ColumnWidth.back() = width - used;
    // Neighbouring cells share a pixel column; the extra pixel keeps the right edge
    // of the last cell at the width.
    for (std::size_t i = 1; i < c.ColumnWidth.size(); ++i)
        c.ColumnWidth[i] += 1;
    return c;
}

} // namespace

const tpColumns& tpTableStore::Columns(const QString& list, std::int64_t width)
{
    // The last answer is checked first, so repeated requests for one list and width skip the map
    // search.
    if (lastColumns_ && lastColumns_->TotalWidth == width && lastColumns_->ColPCs == list)
        return *lastColumns_;
    auto key = std::make_pair(list, width);
    auto it = columns_.find(key);
    if (it == columns_.end()) {
        std::vector<std::int64_t> percentages;
        // Entries are split on commas, trimmed, read with platform::Val and converted to whole
        // numbers.
        if (!list.isEmpty())
            for (const QString& e : list.split(QLatin1Char(',')))
                percentages.push_back(std::int64_t(platform::Val(e.trimmed())));
        it = columns_.emplace(std::move(key), Compute(list, width, std::move(percentages))).first;
    }
    lastColumns_ = &it->second;
    return it->second;
}

// The same columns at their own width come back as passed. At another width the percentages
// already read are reused, so the list is not read again. The last source and result are
// remembered by address, which holds because map entries stay put.
const tpColumns& tpTableStore::Columns(const tpColumns& columns, std::int64_t width)
{
    if (columns.TotalWidth == width)
        return columns;
    if (lastRewidthFrom_ == &columns && lastRewidthTo_->TotalWidth == width)
        return *lastRewidthTo_;
    auto key = std::make_pair(columns.ColPCs, width);
    auto it = columns_.find(key);
    if (it == columns_.end())
        it = columns_.emplace(std::move(key), Compute(columns.ColPCs, width, columns.Percentages)).first;
    lastRewidthFrom_ = &columns;
    lastRewidthTo_ = &it->second;
    return it->second;
}
