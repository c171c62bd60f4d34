#include "platform/print/PainterGraphics.h"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPen>
#include <cmath>

namespace platform::print {

QString SystemFontFamily()
{
    static const QString family = [] {
        QString f = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        return f.isEmpty() ? QStringLiteral("DejaVu Sans") : f;
    }();
    return family;
}

PaintSurface::PaintSurface(QPaintDevice* device, QPainter* painter)
    : device_(device), painter_(painter), k_(device->logicalDpiY() / 72.0)
{
}

PaintSurface::FontEntry& PaintSurface::FontFor(const GraphicsState& s)
{
    auto same = [&s](const FontEntry& f) {
        return f.size == s.textSize && f.bold == s.bold && f.italic == s.italic && f.underline == s.underline &&
               f.family == s.textFont;
    };
    if (lastFont_ && same(*lastFont_))
        return *lastFont_;
    for (const auto& f : fonts_)
        if (same(*f))
            return *(lastFont_ = f.get());

    QFont font(s.textFont.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ? SystemFontFamily()
                                                                                      : s.textFont);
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
    fonts_.push_back(std::make_unique<FontEntry>(
        FontEntry{s.textFont, s.textSize, s.bold, s.italic, s.underline, font, m, {}}));
    return *(lastFont_ = fonts_.back().get());
}

double PaintSurface::FontEntry::Width(const QString& text)
{
    if (auto it = widths.constFind(text); it != widths.constEnd())
        return *it;
    if (widths.size() > 200000)
        widths.clear(); // keep memory bounded on huge tables
    const double w = metrics.horizontalAdvance(text);
    widths.insert(text, w);
    return w;
}

void PaintSurface::ClipFor(const QRectF& clip, const QRectF& bounds)
{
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
    : Graphics(w, h, std::move(state)), surface_(std::move(surface)), origin_(origin), clip_(clip),
      measuring_(measuring)
{
}

std::unique_ptr<Graphics> PainterGraphics::Clip(int x, int y, int w, int h)
{
    const QPointF o = origin_ + QPointF(x, y);
    QRectF r = QRectF(o.x(), o.y(), std::max(w, 0), std::max(h, 0)).intersected(clip_);
    if (!r.isValid())
        r = QRectF(o.x(), o.y(), 0, 0);
    return std::unique_ptr<Graphics>(new PainterGraphics(surface_, w, h, state_, o, r, measuring_));
}

std::unique_ptr<Graphics> PainterGraphics::MeasuringContext(int w, int h)
{
    return std::unique_ptr<Graphics>(
        new PainterGraphics(surface_, w, h, state_, QPointF(0, 0), QRectF(0, 0, w, h), true));
}

double PainterGraphics::TextWidth(const QString& text)
{
    auto& f = surface_->FontFor(state_);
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
    surface_->ClipFor(clip, r);
    surface_->Painter()->fillRect(r, c);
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
    const QRectF bounds = QRectF(a * k, b * k).normalized().adjusted(-pw * k, -pw * k, pw * k, pw * k);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(bounds))
        return;
    QPen pen(state_.foreColor, pw * k, Qt::SolidLine, cap);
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
}

void PainterGraphics::DrawPicture(const QImage& picture, double x, double y)
{
    if (!Draws() || picture.isNull())
        return;
    const double k = surface_->Scale();
    const QRectF r((origin_.x() + x) * k, (origin_.y() + y) * k, picture.width() * k, picture.height() * k);
    const QRectF clip(clip_.x() * k, clip_.y() * k, clip_.width() * k, clip_.height() * k);
    if (!clip.intersects(r))
        return;
    surface_->ClipFor(clip, r);
    surface_->Painter()->drawImage(r, picture);
}

void PainterGraphics::NextPage()
{
    surface_->NewPage();
    surface_->ForgetPainterState();
}

int PainterGraphics::Copies() const { return std::max(1, surface_->Copies()); }

} // namespace platform::print
