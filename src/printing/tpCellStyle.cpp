/*
 * Compares and hashes cell looks so a store can find a look it already holds. operator== compares
 * every field, and tpStyleHash::Of hashes each field and folds the results together with Mix in
 * one fixed order.
 */
#include "printing/tpCellStyle.h"

#include <QHash>

bool tpCellStyle::operator==(const tpCellStyle& o) const
{
    return Justify == o.Justify && Box == o.Box && BoxStyle == o.BoxStyle && BackColor == o.BackColor
        && BoxColor == o.BoxColor && Orientation == o.Orientation && VOrientation == o.VOrientation
        && iPic.cacheKey() == o.iPic.cacheKey() && Font == o.Font;
}

namespace tpStyleHash {
namespace {
// The shifts of seed make the result depend on the order in which values are folded in. Equal
// looks hash alike only because each Of folds its parts in the same order.
std::size_t Mix(std::size_t seed, std::size_t v)
{
    return seed ^ (v + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}
} // namespace

// Equal colours have the same components, so the same 64-bit RGBA; validity keeps the
// invalid colour apart from the colours it converts to.
std::size_t Of(const QColor& c) { return Mix(std::size_t(c.isValid()), std::size_t(quint64(c.rgba64()))); }

std::size_t Of(const QString& s) { return qHash(s); }

std::size_t Of(const tpFont& f)
{
    std::size_t h = qHashBits(f.TextFontBytes.data(), f.TextFontBytes.size());
    h = Mix(h, std::size_t(f.TextSize));
    // The three flags become bits 0 to 2: bold and underline give 1 | 4 = 5.
    h = Mix(h, std::size_t(f.Bold) | std::size_t(f.Italic) << 1 | std::size_t(f.Underline) << 2);
    return Mix(h, Of(f.TextColor));
}

std::size_t Of(const tpBox& b)
{
    return std::size_t(b.Top) | std::size_t(b.Bottom) << 1 | std::size_t(b.Left) << 2 | std::size_t(b.Right) << 3;
}

std::size_t Of(const tpBoxStyle& s)
{
    return Mix(Mix(Mix(std::size_t(s.Top), std::size_t(s.Bottom)), std::size_t(s.Left)), std::size_t(s.Right));
}

std::size_t Of(const tpCellStyle& s)
{
    std::size_t h = Of(s.Font);
    h = Mix(h, Of(s.Orientation));
    h = Mix(h, Of(s.VOrientation));
    // Justify goes to bit 4, just above the four side bits of Of(tpBox), so the two never overlap.
    h = Mix(h, Of(s.Box) | std::size_t(s.Justify) << 4);
    h = Mix(h, Of(s.BackColor));
    h = Mix(h, Of(s.BoxColor));
    h = Mix(h, Of(s.BoxStyle));
    return Mix(h, std::size_t(s.iPic.cacheKey()));
}

} // namespace tpStyleHash
