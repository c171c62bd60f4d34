// The drawing context on a real paint device (a printer, a PDF file, an image)
// through QPainter. Coordinates are pixels of 1/72 inch whatever the device's
// resolution; text is measured with the device's own font metrics at its own
// resolution, so what a cell wraps is what the page shows.
#pragma once

#include "platform/print/Graphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace platform::print {

// The device side shared by a page context and all its clips: the painter, the scale
// from 1/72 inch to device pixels, the font cache and what was last set on the painter.
class PaintSurface {
public:
    // painter may be null: the contexts then measure but draw nothing.
    PaintSurface(QPaintDevice* device, QPainter* painter);
    virtual ~PaintSurface() = default;
    PaintSurface(const PaintSurface&) = delete;
    PaintSurface& operator=(const PaintSurface&) = delete;

    virtual void NewPage() {}
    virtual int Copies() const { return 1; }

    struct FontEntry {
        QString family;
        double size;
        bool bold, italic, underline;
        QFont font;
        QFontMetricsF metrics;
        // Shaping a text is the slow part of layout, and a table measures the same
        // texts over and over (every candidate line while wrapping, then each line
        // again when drawn): widths in device pixels, by text.
        QHash<QString, double> widths;
        double Width(const QString& text);
        // A box holding all the ink of a text drawn with its baseline's left end at
        // 'at' (device pixels), given its width.
        QRectF InkBounds(const QString& text, const QPointF& at, double width);
        // How far glyphs of U+0020..U+024F reach beyond the box of their advance,
        // ascent and descent; measured on first use.
        std::optional<QMarginsF> latinOvershoot;
    };
    FontEntry& FontFor(const GraphicsState& s);

    QPaintDevice* Device() const { return device_; }
    QPainter* Painter() const { return painter_; }
    double Scale() const { return k_; }

    // Sets the painter's clipping to rect (device pixels) unless the drawing's bounds
    // lie inside it, where clipping would change nothing.
    void ClipFor(const QRectF& clip, const QRectF& bounds);
    void UseFont(const FontEntry& f);
    void ForgetPainterState();

    // Pages that start blank (paper, a PDF file): there a white fill over nothing yet
    // drawn on the page changes nothing and is left out, which spares a table of white
    // cells most of its fills. The surface notes what each drawing may cover.
    void SetPagesStartBlank(bool on) { pagesStartBlank_ = on; }
    bool WhiteFillShows(const QRectF& area) const;
    void Drew(const QRectF& area);
    void PageStarted() { drawn_.clear(); }

protected:
    void SetPainter(QPainter* p) { painter_ = p; }

private:
    QPaintDevice* device_;
    QPainter* painter_;
    double k_;
    std::vector<std::unique_ptr<FontEntry>> fonts_;
    FontEntry* lastFont_ = nullptr;
    const FontEntry* painterFont_ = nullptr;
    bool clipping_ = false;
    QRectF painterClip_;
    bool pagesStartBlank_ = false;
    struct Drawn {
        QRectF area; // device pixels
        double lowestEdge; // the lowest bottom edge of this and every earlier area
    };
    std::vector<Drawn> drawn_; // on the current page, in drawing order
};

// The family that "System" stands for.
QString SystemFontFamily();

class PainterGraphics : public Graphics {
public:
    // A page context of w by h pixels (1/72 inch) on the surface.
    PainterGraphics(std::shared_ptr<PaintSurface> surface, int w, int h);

    std::unique_ptr<Graphics> Clip(int x, int y, int w, int h) override;
    std::unique_ptr<Graphics> MeasuringContext(int w, int h) override;

    double TextWidth(const QString& text) override;
    double TextHeight() override;
    double TextAscent() override;

    void FillRect(int x, int y, int w, int h) override;
    void ClearRect(int x, int y, int w, int h) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawString(const QString& text, double x, double y, double widthLimit, bool condense) override;
    void DrawPicture(const QImage& picture, double x, double y) override;

    void NextPage() override;
    int Copies() const override;

    PaintSurface& Surface() const { return *surface_; }

private:
    PainterGraphics(std::shared_ptr<PaintSurface> surface, int w, int h, GraphicsState state, QPointF origin,
                    QRectF clip, bool measuring);
    bool Draws() const { return !measuring_ && surface_->Painter() != nullptr; }
    void Fill(int x, int y, int w, int h, const QColor& c);

    std::shared_ptr<PaintSurface> surface_;
    QPointF origin_; // this context's (0, 0) in page pixels
    QRectF clip_; // page pixels
    bool measuring_ = false;
};

} // namespace platform::print
