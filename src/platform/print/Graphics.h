// The drawing context the table printer draws into: one page of a print job (or a
// part of it), in pixels of 1/72 inch with the origin top-left and y downwards.
// A clip is a context of its own with its origin at the clipped rectangle, so a cell
// or a row can draw from (0, 0) without knowing where it sits on the page.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace platform::print {

// The font and pen state that every context carries; a clip starts with a copy of
// its parent's and changes only its own.
struct GraphicsState {
    QString textFont = QStringLiteral("System");
    double textSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor foreColor = QColor(0, 0, 0);
    double penWidth = 1;
    std::vector<double> lineDash; // dash, gap, dash, ...; empty for solid
};

class Graphics {
public:
    virtual ~Graphics() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The rectangle (x, y, w, h) of this context as a context of its own: drawing is
    // cut at the rectangle (and at every clip above it), its origin is (x, y).
    virtual std::unique_ptr<Graphics> Clip(int x, int y, int w, int h) = 0;
    // A context of the given size that measures text exactly as this device draws it
    // but draws nothing (the measuring surface of a cell).
    virtual std::unique_ptr<Graphics> MeasuringContext(int w, int h) = 0;

    void SetTextFont(const QString& name) { state_.textFont = name; }
    void SetTextSize(double points) { state_.textSize = points; }
    void SetBold(bool on) { state_.bold = on; }
    void SetItalic(bool on) { state_.italic = on; }
    void SetUnderline(bool on) { state_.underline = on; }
    void SetForeColor(const QColor& c) { state_.foreColor = c; }
    // Lengths alternate dash and gap, starting with a dash; empty gives solid lines.
    void SetLineDash(const std::vector<double>& lengths) { state_.lineDash = lengths; }
    double PenWidth() const { return state_.penWidth; }
    const GraphicsState& State() const { return state_; }

    // Metrics of the current font.
    virtual double TextWidth(const QString& text) = 0;
    virtual double TextHeight() = 0; // line height
    virtual double TextAscent() = 0;

    // Fill with the drawing colour; clear to the paper.
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void ClearRect(int x, int y, int w, int h) = 0;
    // A line through the pixels from (x1, y1) to (x2, y2), in the pen width and dash.
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    // Text on one line with its baseline at y. With condense and a positive width
    // limit, a text wider than the limit is shortened with an ellipsis to fit it.
    virtual void DrawString(const QString& text, double x, double y, double widthLimit = 0, bool condense = false) = 0;
    // A picture at its natural size (one image pixel per context pixel).
    virtual void DrawPicture(const QImage& picture, double x, double y) = 0;

    // Ends the current page and starts the next one, on which this context draws.
    virtual void NextPage() = 0;
    // Copies the user asked for that the program prints itself.
    virtual int Copies() const = 0;

protected:
    Graphics(int w, int h, GraphicsState state) : width_(w), height_(h), state_(std::move(state)) {}
    int width_;
    int height_;
    GraphicsState state_;
};

// Shortens a text with a trailing ellipsis until width(text) fits the limit; shared by
// the implementations so they elide the same way.
template <class WidthFn>
QString ElideRight(const QString& text, double limit, WidthFn width)
{
    if (width(text) <= limit)
        return text;
    const QString dots(QChar(0x2026));
    // Binary search on the kept prefix length; widths grow with length.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (width(text.left(mid) + dots) <= limit)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo == 0 && width(dots) > limit)
        return QString();
    return text.left(lo) + dots;
}

} // namespace platform::print
