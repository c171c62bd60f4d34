/*
 * Records drawing calls instead of rendering them. Each drawing method shifts its coordinates by
 * the context's origin and hands a RecordedOp to Add, which appends it to the Recording shared by
 * every context made from this one. Clip and MeasuringContext make child contexts over that
 * Recording, and a measuring child records nothing. Text metrics come from the Recording's fixed
 * formulas.
 */
#include "platform/print/RecordingGraphics.h"

#include <QStringList>

namespace platform::print {

std::vector<RecordedOp> Recording::OfKind(RecordedOp::Kind kind, int page) const
{
    std::vector<RecordedOp> out;
    for (const auto& op : ops)
        if (op.kind == kind && (page == 0 || op.page == page))
            out.push_back(op);
    return out;
}

QStringList Recording::Texts(int page) const
{
    QStringList out;
    for (const auto& op : ops)
        if (op.kind == RecordedOp::Text && (page == 0 || op.page == page))
            out << op.text;
    return out;
}

const RecordedOp* Recording::FindText(const QString& needle, int page) const
{
    for (const auto& op : ops)
        if (op.kind == RecordedOp::Text && (page == 0 || op.page == page) && op.text.contains(needle))
            return &op;
    return nullptr;
}

RecordingGraphics::RecordingGraphics(int w, int h, std::shared_ptr<Recording> rec)
    : RecordingGraphics(w, h, GraphicsState{}, std::move(rec), QPoint(0, 0), QRect(0, 0, w, h), false)
{
}

RecordingGraphics::RecordingGraphics(int w, int h, GraphicsState state, std::shared_ptr<Recording> rec, QPoint origin,
                                     QRect clip, bool measuring)
    : Graphics(w, h, std::move(state))
    , rec_(std::move(rec))
    , origin_(origin)
    , clip_(clip)
    , measuring_(measuring)
{
}

std::unique_ptr<Graphics> RecordingGraphics::Clip(int x, int y, int w, int h)
{
    // Origins add up: Clip(10, 20, …) inside a context at (5, 5) draws from (15, 25) on the page.
    const QPoint o = origin_ + QPoint(x, y);
    // Negative sizes become zero, and the result is cut to the parent's clip, so a child's clip
    // never reaches past its parent's.
    const QRect r = QRect(o.x(), o.y(), std::max(w, 0), std::max(h, 0)).intersected(clip_);
    // The child keeps w by h as its size even when its clip is smaller, and inherits measuring_.
    return std::unique_ptr<Graphics>(new RecordingGraphics(w, h, state_, rec_, o, r, measuring_));
}

std::unique_ptr<Graphics> RecordingGraphics::MeasuringContext(int w, int h)
{
    return std::unique_ptr<Graphics>(new RecordingGraphics(w, h, state_, rec_, QPoint(0, 0), QRect(0, 0, w, h), true));
}

// The width depends only on the count of UTF-16 units: "abc" at 12 points is 3 × 6 = 18.
double RecordingGraphics::TextWidth(const QString& text) { return text.size() * Recording::CharWidth(state_.textSize); }
double RecordingGraphics::TextHeight() { return Recording::LineHeight(state_.textSize); }
double RecordingGraphics::TextAscent() { return Recording::Ascent(state_.textSize); }

void RecordingGraphics::Add(RecordedOp op)
{
    // Dropped ops still leave NextPage counting pages.
    if (measuring_ || !rec_->keepOps)
        return;
    // Ops drawn before the first NextPage land on page 1.
    op.page = rec_->pages;
    op.state = state_;
    op.clip = clip_;
    rec_->ops.push_back(std::move(op));
}

void RecordingGraphics::FillRect(int x, int y, int w, int h)
{
    RecordedOp op;
    op.kind = RecordedOp::Fill;
    op.rect = QRectF(origin_.x() + x, origin_.y() + y, w, h);
    Add(std::move(op));
}

void RecordingGraphics::ClearRect(int x, int y, int w, int h)
{
    RecordedOp op;
    op.kind = RecordedOp::Clear;
    op.rect = QRectF(origin_.x() + x, origin_.y() + y, w, h);
    Add(std::move(op));
}

void RecordingGraphics::DrawLine(int x1, int y1, int x2, int y2)
{
    RecordedOp op;
    op.kind = RecordedOp::Line;
    op.line = QLineF(origin_.x() + x1, origin_.y() + y1, origin_.x() + x2, origin_.y() + y2);
    Add(std::move(op));
}

void RecordingGraphics::DrawString(const QString& text, double x, double y, double widthLimit, bool condense)
{
    RecordedOp op;
    op.kind = RecordedOp::Text;
    op.pos = QPointF(origin_.x() + x, origin_.y() + y);
    op.widthLimit = widthLimit;
    // Only a positive limit condenses. The recorded text is what is left after the cut, measured
    // with the fixed metrics.
    op.text = (condense && widthLimit > 0)
        ? ElideRight(text, widthLimit, [this](const QString& t) { return TextWidth(t); })
        : text;
    Add(std::move(op));
}

void RecordingGraphics::DrawPicture(const QImage& picture, double x, double y)
{
    RecordedOp op;
    op.kind = RecordedOp::Picture;
    op.rect = QRectF(origin_.x() + x, origin_.y() + y, picture.width(), picture.height());
    Add(std::move(op));
}

// This counts on the shared Recording, so a page started from any child counts for the whole job.
void RecordingGraphics::NextPage() { ++rec_->pages; }

int RecordingGraphics::Copies() const { return rec_->copies; }

} // namespace platform::print
