/*
 * Turns the print contexts' drawing calls into QPainter calls on one shared device. PaintSurface
 * holds what a page context and all its clips share: the scale from 1/72 inch to device pixels, a
 * font cache keyed by the font state, the clip and font last set on the painter (so repeated calls
 * don't set them again), and a per-page record of drawn areas. Each PainterGraphics drawing call
 * scales its rectangle to device pixels, drops it if it misses the context's clip, calls ClipFor,
 * paints, then reports the covered area through Drew. That record lets a white fill on a
 * still-blank part of the page be skipped. NextPage must clear that record and the cached painter
 * state, because the painter starts a fresh page.
 */
#include "platform/print/PainterGraphics.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPen>
#include <cmath>

namespace platform::print {

QString SystemFontFamily()
{
    // Looked up once per process; an empty family from the font database falls back to a fixed
    // one.
    static const QString family = [] {
        QString f = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return f.isEmpty() ? QStringLiteral("DejaVu Sans") : f;
    }();
    return family;
}

PaintSurface::PaintSurface(QPaintDevice* device, QPainter* painter)
    : device_(device)
    , painter_(painter)
    , k_(device->logicalDpiY() / 72.0)
{
}

// Tries the last font used, then a linear scan, then builds a new entry. Entries live behind
// unique_ptr, so the references returned and the lastFont_ and painterFont_ pointers stay valid
// when fonts_ grows.
PaintSurface::FontEntry& PaintSurface::FontFor(const GraphicsState& s)
{
    auto same = [&s](const FontEntry& f) {
        return f.size == s.textSize && f.bold == s.bold && f.italic == s.italic && f.underline == s.underline
            && f.family == s.textFont;
    };
    if (lastFont_ && same(*lastFont_))
        return *lastFont_;
    for (const auto& f : fonts_)
        if (same(*f))
            return *(lastFont_ = f.get());

    // "System" in any letter case maps to the platform family; a size of zero or below is drawn at
    // 12 points.
    QFont font(s.textFont.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ? SystemFontFamily() : s.textFont);
    // A font of no size has not been given one yet: draw it at the base size.
    font.setPointSizeF(s.textSize > 0 ? s.textSize : 12);
    font.setBold(s.bold);
    font.setItalic(s.italic);
    font.setUnderline(s.underline);
    // Latin text unshaped: no ligatures, so a PDF keeps "fl" as two letters that a
    // search or a copy finds, and every letter stands where its width says.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Metrics of the device itself, so wrapping agrees with the drawn text.
    QFontMetricsF m(font, device_);
    fonts_.push_back(
        std::make_unique<FontEntry>(FontEntry{s.textFont, s.textSize, s.bold, s.italic, s.underline, font, m, {}, {}}));
    return *(lastFont_ = fonts_.back().get());
}

double PaintSurface::FontEntry::Width(const QString& text)
{
    if (auto it = widths.constFind(text); it != widths.constEnd())
        return *it;
    // Past the limit the whole cache is dropped before the new width is stored, not trimmed.
    if (widths.size() > 200000)
        widths.clear(); // keep memory bounded on huge tables
    const double w = metrics.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

// Any character outside U+0020..U+024F (or a control character) gets the exact bounding box of the
// whole text. Latin text instead uses margins measured once per font, which avoids a bounding-box
// query on every draw.
QRectF PaintSurface::FontEntry::InkBounds(const QString& text, const QPointF& at, double width)
{
    const double ascent = metrics.ascent(), descent = metrics.descent();
    const QRectF box(at.x(), at.y() - ascent, width, ascent + descent + 1);
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x250)
            return box.united(metrics.boundingRect(text).translated(at));
    if (!latinOvershoot) {
        QMarginsF m;
        // Keeps, for each side, the largest amount by which any glyph's box passes its advance,
        // ascent or descent; b.top() is negative above the baseline, so -b.top() - ascent is how
        // far it rises past the ascent.
        for (char16_t u = 0x20; u < 0x250; ++u) {
            const QRectF b = metrics.boundingRect(QChar(u));
            if (b.isNull())
                continue;
            const double advance = metrics.horizontalAdvance(QChar(u));
            m.setLeft(std::max(m.left(), -b.left()));
            m.setRight(std::max(m.right(), b.right() - advance));
            m.setTop(std::max(m.top(), -b.top() - ascent));
            m.setBottom(std::max(m.bottom(), b.bottom() - descent));
        }
        // An underline may sit lower than the descent, so it widens the bottom margin.
        if (font.underline())
            m.setBottom(std::max(m.bottom(), metrics.underlinePos() + metrics.lineWidth() - descent));
        // Kerning may set the last glyph off the sum of the advances; a tenth of the
        // line covers that.
        const double kern = (ascent + descent) / 10;
        latinOvershoot = m + QMarginsF(kern, 0, kern, 0);
    }
    return box.marginsAdded(*latinOvershoot);
}

bool PaintSurface::WhiteFillShows(const QRectF& area) const
{
    // On a page that doesn't start blank, nothing is known about what lies beneath, so every white
    // fill is drawn.
    if (!pagesStartBlank_)
        return true;
    // Ink within a point counts too: a renderer blends the pixels along an edge.
    const double left = area.left() - k_, right = area.right() + k_, top = area.top() - k_, bottom = area.bottom() + k_;
    // Pages are drawn downwards: going back from the latest drawing, the search ends
    // where everything drawn before lies above the fill.
    for (auto d = drawn_.rbegin(); d != drawn_.rend() && d->lowestEdge > top; ++d)
        if (d->area.left() < right && left < d->area.right() && d->area.top() < bottom && top < d->area.bottom())
            return true;
    return false;
}

void PaintSurface::Drew(const QRectF& area)
{
    if (!pagesStartBlank_ || area.isEmpty())
        return;
    // lowestEdge is the running maximum of bottoms; with areas ending at 40, then 90, then 60, the
    // entries hold 40, 90, 90. Because it never decreases going forward, WhiteFillShows can stop
    // at the first entry whose lowestEdge is at or above the fill's top.
    const double lowest = drawn_.empty() ? area.bottom() : std::max(area.bottom(), drawn_.back().lowestEdge);
    drawn_.push_back({area, lowest});
}

void PaintSurface::ClipFor(const QRectF& clip, const QRectF& bounds)
{
    // With clipping off, a drawing that lies inside the clip is still cut correctly, and the
    // painter is left unclipped; otherwise the clip is set only when it differs from the one
    // already on the painter.
    if (clip.contains(bounds)) {
        if (clipping_) {
            painter_->setClipping(false);
            clipping_ = false;
        }
        return;
    }
    if (!clipping_ || painterClip_ != clip) {
        painter_->setClipRect(clip);
        clipping_ = true;
        painterClip_ = clip;
    }
}

void PaintSurface::UseFont(const FontEntry& f)
{
    if (painterFont_ != &f) {
        painter_->setFont(f.font);
        painterFont_ = &f;
    }
}

// After a new page the painter's font and clip can't be relied on. Clearing painterFont_ makes the
// next UseFont set the font again, and clipping is switched off so the next ClipFor state is
// known.
void PaintSurface::ForgetPainterState()
{
    painterFont_ = nullptr;
    if (painter_) {
        painter_->setClipping(false);
        clipping_ = false;
    }
}

PainterGraphics::PainterGraphics(std::shared_ptr<PaintSurface> surface, int w, int h)
    : PainterGraphics(std::move(surface), w, h, GraphicsState{}, QPointF(0, 0), QRectF(0, 0, w, h), false)
{
}

PainterGraphics::PainterGraphics(std::shared_ptr<PaintSurface> surface, int w, int h, GraphicsState state,
                                 QPointF origin, QRectF clip, bool measuring)
    : Graphics(w, h, std::move(state))
    , surface_(std::move(surface))
    , origin_(origin)
    , clip_(clip)
    , measuring_(measuring)
{
}

// Negative sizes count as 0 for the rectangle, and it is cut by the parent's clip, so nested clips
// only ever shrink. When nothing is left, a zero-size rectangle at the origin remains, and no
// drawing intersects it. The measuring flag passes down, so clips of a measuring context draw
// nothing either.
std::unique_ptr<Graphics> PainterGraphics::Clip(int x, int y, int w, int h)
{
    const QPointF o = origin_ + QPointF(x, y);
    QRectF r = QRectF(o.x(), o.y(), std::max(w, 0), std::max(h, 0)).intersected(clip_);
    if (!r.isValid())
        r = QRectF(o.x(), o.y(), 0, 0);
    return std::unique_ptr<Graphics>(new PainterGraphics(surface_, w, h, state_, o, r, measuring_));
}

// Shares the surface and its font cache, so widths match those of drawn text, but measuring is set
// and it never paints.
std::unique_ptr<Graphics> PainterGraphics::MeasuringContext(int w, int h)
{
    return std::unique_ptr<Graphics>(
        new PainterGraphics(surface_, w, h, state_, QPointF(0, 0), QRectF(0, 0, w, h), true));
}

double PainterGraphics::TextWidth(const QString& text)
{
    auto& f = surface_->FontFor(state_);
    // Widths are cached in device pixels; dividing by the scale gives 1/72-inch pixels, e.g. 500
    // device pixels at k = 16.67 is 30.
    return f.Width(text) / surface_->Scale();
}

double PainterGraphics::TextHeight() { return surface_->FontFor(state_).metrics.lineSpacing() / surface_->Scale(); }

double PainterGraphics::TextAscent() { return surface_->FontFor(state_).metrics.ascent() / surface_->Scale(); }

void PainterGraphics::Fill(int x, int y, int w, int h, const QColor& c)
{
    if (!Draws() || w <= 0 || h <= 0)
        return;
    const double k = surface_->Scale();
    const QRectF r((origin_.x() + x) * k, (origin_.y() + y) * k, w * k, h * k);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(r))
        return;
    const QRectF area = clip.intersected(r);
    // White over white changes nothing, so a white fill leaves nothing to note.
    const bool white = c.rgba() == qRgba(255, 255, 255, 255);
    if (white && !surface_->WhiteFillShows(area))
        return;
    // The clip must be set before painting.
    surface_->ClipFor(clip, r);
    surface_->Painter()->fillRect(r, c);
    if (!white)
        surface_->Drew(area);
}

void PainterGraphics::FillRect(int x, int y, int w, int h) { Fill(x, y, w, h, state_.foreColor); }

void PainterGraphics::ClearRect(int x, int y, int w, int h) { Fill(x, y, w, h, Qt::white); }

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    if (!Draws())
        return;
    const double k = surface_->Scale();
    const double pw = state_.penWidth;
    // Lines cover whole pixels like the drawing model of the layout: a line at row y
    // fills y to y + 1, and its ends include the last pixel.
    QPointF a(origin_.x() + x1 + 0.5, origin_.y() + y1 + 0.5), b(origin_.x() + x2 + 0.5, origin_.y() + y2 + 0.5);
    Qt::PenCapStyle cap = Qt::SquareCap;
    if (y1 == y2) {
        a.setX(origin_.x() + std::min(x1, x2));
        b.setX(origin_.x() + std::max(x1, x2) + 1);
        cap = Qt::FlatCap;
    } else if (x1 == x2) {
        a.setY(origin_.y() + std::min(y1, y2));
        b.setY(origin_.y() + std::max(y1, y2) + 1);
        cap = Qt::FlatCap;
    }
    // Padding by a whole pen width on every side covers the line's thickness and its caps for the
    // intersection test and the drawn record.
    const QRectF bounds = QRectF(a * k, b * k).normalized().adjusted(-pw * k, -pw * k, pw * k, pw * k);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(bounds))
        return;
    QPen pen(state_.foreColor, pw * k, Qt::SolidLine, cap);
    // A zero pen width skips the dash, since its lengths are divided by it; with pen width 2,
    // lengths 3 and 2 become 1.5 and 1.
    if (!state_.lineDash.empty() && pw > 0) {
        QList<qreal> pattern;
        for (double len : state_.lineDash)
            pattern << len / pw; // QPen counts dash lengths in pen widths
        pen.setDashPattern(pattern);
    }
    surface_->ClipFor(clip, bounds);
    QPainter* p = surface_->Painter();
    p->setPen(pen);
    p->drawLine(a * k, b * k);
    surface_->Drew(clip.intersected(bounds));
}

void PainterGraphics::DrawString(const QString& text, double x, double y, double widthLimit, bool condense)
{
    if (!Draws() || text.isEmpty())
        return;
    auto& f = surface_->FontFor(state_);
    const double k = surface_->Scale();
    QString shown = text;
    if (condense && widthLimit > 0)
        shown = ElideRight(text, widthLimit * k, [&f](const QString& t) { return f.Width(t); });
    if (shown.isEmpty())
        return;
    const QPointF at((origin_.x() + x) * k, (origin_.y() + y) * k);
    const QRectF bounds(at.x(), at.y() - f.metrics.ascent(), f.Width(shown),
                        f.metrics.ascent() + f.metrics.descent() + 1);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(bounds))
        return;
    surface_->ClipFor(clip, bounds);
    QPainter* p = surface_->Painter();
    surface_->UseFont(f);
    p->setPen(state_.foreColor);
    p->drawText(at, shown);
    // Glyphs may reach past the box of ascent and descent, where no clipping cuts them.
    const QRectF ink = f.InkBounds(shown, at, bounds.width());
    // When the box lies inside the clip the painter is unclipped, so the whole ink box may have
    // been painted and is recorded whole.
    surface_->Drew(clip.contains(bounds) ? ink : clip.intersected(ink));
}

void PainterGraphics::DrawPicture(const QImage& picture, double x, double y)
{
    if (!Draws() || picture.isNull())
        return;
    const double k = surface_->Scale();
    // The image is scaled to width × k by height × k device pixels, one image pixel per 1/72-inch
    // pixel.
    const QRectF r((origin_.x() + x) * k, (origin_.y() + y) * k, picture.width() * k, picture.height() * k);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(r))
        return;
    surface_->ClipFor(clip, r);
    surface_->Painter()->drawImage(r, picture);
    surface_->Drew(clip.intersected(r));
}

void PainterGraphics::NextPage()
{
    // The drawn record is cleared only after the new page starts, and the painter state is
    // forgotten last.
    surface_->NewPage();
    surface_->PageStarted();
    surface_->ForgetPainterState();
}

// A surface reporting fewer than one copy still prints once.
int PainterGraphics::Copies() const { return std::max(1, surface_->Copies()); }

} // namespace platform::print
