// A drawing context that draws nothing and records every drawing call in page
// coordinates, with fixed text metrics, so layouts can be checked exactly in tests
// and timed without a device.
#pragma once

#include "platform/print/Graphics.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>

namespace platform::print {

struct RecordedOp {
    enum Kind { Fill, Clear, Line, Text, Picture } kind = Fill;
    int page = 1; // page of the job, from 1
    QRectF rect; // Fill, Clear, Picture: the area in page coordinates
    QLineF line; // Line: end points in page coordinates
    QPointF pos; // Text: left end of the baseline in page coordinates
    QString text; // Text: what was drawn (after condensing)
    double widthLimit = 0; // Text: the limit given
    GraphicsState state; // font, colour and dash in force
    QRect clip; // clipping in force, in page coordinates
};

// The shared record of one job: its operations, pages and copies.
class Recording {
public:
    std::vector<RecordedOp> ops;
    int pages = 1; // pages started so far
    int copies = 1; // what Copies() answers
    bool keepOps = true; // false: count pages only (benchmarks)

    // Fixed metrics, in pixels for a font of s points: every character s/2 wide,
    // line height s + 2, ascent s - 1 (6, 14 and 11 at 12 points).
    static double CharWidth(double size) { return size / 2; }
    static double LineHeight(double size) { return size + 2; }
    static double Ascent(double size) { return size - 1; }

    std::vector<RecordedOp> OfKind(RecordedOp::Kind kind, int page = 0) const; // page 0: all
    QStringList Texts(int page = 0) const;
    // The first text op whose text contains needle, or nullptr.
    const RecordedOp* FindText(const QString& needle, int page = 0) const;
};

class RecordingGraphics : public Graphics {
public:
    // The page context of a job: width by height, recording into rec.
    RecordingGraphics(int w, int h, std::shared_ptr<Recording> rec);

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

    QPoint Origin() const { return origin_; }
    QRect ClipRect() const { return clip_; }

private:
    RecordingGraphics(int w, int h, GraphicsState state, std::shared_ptr<Recording> rec, QPoint origin, QRect clip,
                      bool measuring);
    void Add(RecordedOp op);

    std::shared_ptr<Recording> rec_;
    QPoint origin_; // this context's (0, 0) on the page
    QRect clip_; // page coordinates
    bool measuring_ = false;
};

} // namespace platform::print
