#include "printing/tpCell.h"

#include <cmath>

namespace {
bool Is(const QString& code, char c) { return code.size() == 1 && code[0].toUpper() == QLatin1Char(c); }
} // namespace

tpCell::tpCell()
{
    Orientation = QStringLiteral("L");
    Txt.clear();
    BackColor = QColor(0xFF, 0xFF, 0xFF);
    iPic = QImage();
    Font = tpPrinterCommon::CreateBaseFont();
    Box = tpBox{};
    BoxStyle = tpBoxStyle{};
}

void tpCell::Breakout(Graphics& g)
{
    QStringList lines;
    const double width = g.Width();
    QStringList paragraphs;
    if (Txt.contains(QLatin1Char('\r')) || Txt.contains(QLatin1Char('\n'))) {
        QString text = Txt;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = text.split(QLatin1Char('\n'));
    } else {
        paragraphs << Txt; // the usual cell: one paragraph, nothing to split
    }
    for (const QString& paragraph : paragraphs) {
        // Widths only grow as words are added, so a paragraph that fits whole gives
        // one line, the paragraph trimmed, whatever the word-by-word walk would do.
        const QString whole = paragraph.trimmed();
        if (g.TextWidth(whole) < width) {
            lines << whole;
            continue;
        }
        const QStringList words = paragraph.split(QLatin1Char(' '));
        QString line;
        for (const QString& word : words) {
            QString candidate = line + word + QLatin1Char(' ');
            if (g.TextWidth(candidate.trimmed()) < width) {
                line = std::move(candidate);
                continue;
            }
            // A paragraph whose first word is too wide by itself would start with an
            // empty line; that line shows nothing, so it is not kept.
            const QString done = line.trimmed();
            if (!done.isEmpty())
                lines << done;
            line = word + QLatin1Char(' ');
        }
        lines << line.trimmed();
    }
    if (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    TxtLines = std::move(lines);
}

std::int64_t tpCell::Height(std::int64_t columnWidth, Graphics& page)
{
    if (!iPic.isNull())
        return iPic.height() + 4;
    // A column no wider than the insets leaves no room: wrap as narrowly as possible,
    // one word a line, so no text is lost.
    const int measureWidth = int(std::max<std::int64_t>(columnWidth - 8, 1));
    auto surface = page.MeasuringContext(measureWidth, 10);
    tpPrinterCommon::ApplyFont(*surface, Font);
    Breakout(*surface);
    const double lh = surface->TextHeight();
    std::int64_t height = 0;
    for (qsizetype i = 0; i < TxtLines.size(); ++i)
        height = std::int64_t(lh + double(height) + 2);
    if (height == 0)
        height = std::int64_t(lh + 2);
    if (height < MaxHeight)
        height = MaxHeight;
    return height;
}

std::vector<double> tpCell::DashPattern(std::int64_t code, double penWidth)
{
    const double w = double(std::int64_t(penWidth));
    const double dot = std::ceil(w / 2);
    switch (code) {
    case -1: return {4 * w, 4 * w};
    case 1: return {dot, 2 * w};
    case 2: return {8 * w, 4 * w};
    case 3: return {6 * w, 3 * w, dot, 3 * w};
    case 4: return {6 * w, 3 * w, dot, 3 * w, dot, 3 * w};
    default: return {};
    }
}

void tpCell::StyleLine(Graphics& g, std::int64_t code) { g.SetLineDash(DashPattern(code, g.PenWidth())); }

void tpCell::Print(Graphics& g)
{
    const int w = g.Width(), h = g.Height();
    // The top pixel line is shared with the row above (rows overlap by one line): unless
    // this cell draws its own top side there, it is left to that row, whose bottom side
    // would otherwise vanish under this background.
    const int top = Box.Top ? 0 : 1;
    g.SetForeColor(BackColor);
    g.FillRect(0, top, w, h - top);

    g.SetForeColor(BoxColor);
    if (Box.Top) {
        StyleLine(g, BoxStyle.Top);
        g.DrawLine(0, 0, w, 0);
    }
    if (Box.Bottom) {
        StyleLine(g, BoxStyle.Bottom);
        g.DrawLine(0, h - 1, w, h - 1);
    }
    if (Box.Left) {
        StyleLine(g, BoxStyle.Left);
        g.DrawLine(0, 0, 0, h);
    }
    if (Box.Right) {
        StyleLine(g, BoxStyle.Right);
        g.DrawLine(w - 1, 0, w - 1, h);
    }

    if (!iPic.isNull()) {
        auto area = g.Clip(4, 2, w - 8, h - 4);
        PrintPicture(*area);
        // Leave no dash behind on the picture path either.
        StyleLine(g, 0);
        return;
    }

    tpPrinterCommon::ApplyFont(g, Font);
    const double lh = g.TextHeight();
    std::int64_t y = 0;
    if (Is(VOrientation, 'T')) {
        y = 2;
    } else if (Is(VOrientation, 'C') || Is(VOrientation, 'B')) {
        y = h;
        for (qsizetype i = 0; i < TxtLines.size(); ++i)
            y = std::int64_t(double(y) - (lh + 2));
        if (Is(VOrientation, 'C'))
            y /= 2;
    }

    const int boxHeight = int(lh + 2);
    for (qsizetype i = 0; i < TxtLines.size(); ++i) {
        auto box = g.Clip(4, int(y), w - 8, boxHeight);
        tpPrinterCommon::ApplyFont(*box, Font);
        const QString line = TxtLines[i].trimmed();
        if (Justify && Is(Orientation, 'L') && i != TxtLines.size() - 1)
            tpPrinterCommon::JustifyText(*box, line);
        else
            tpPrinterCommon::Write(*box, line, Orientation, QStringLiteral("C"));
        y = std::int64_t(lh + double(y) + 2);
    }
    StyleLine(g, 0);
}

void tpCell::PrintPicture(Graphics& g)
{
    const int w = g.Width(), h = g.Height();
    const int pw = iPic.width(), ph = iPic.height();
    std::int64_t x = 0, y = 0;
    if (Is(Orientation, 'C'))
        x = (w - pw) / 2;
    else if (Is(Orientation, 'R'))
        x = w - pw;
    if (Is(VOrientation, 'C'))
        y = (h - ph) / 2;
    else if (Is(VOrientation, 'B'))
        y = h - ph;
    g.DrawPicture(iPic, double(x), double(y));
}
