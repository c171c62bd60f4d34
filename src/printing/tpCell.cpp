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

void tpCell::Breakout(Graphics& g) { TxtLines = Wrap(Txt, g, g.Width()); }

QStringList tpCell::Wrap(const QString& txt, Graphics& g, double width)
{
    QStringList lines;
    QStringList paragraphs;
    if (txt.contains(QLatin1Char('\r')) || txt.contains(QLatin1Char('\n'))) {
        QString text = txt;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = text.split(QLatin1Char('\n'));
    } else {
        paragraphs << txt; // the usual cell: one paragraph, nothing to split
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
    return lines;
}

namespace {
// The wrap width of a column: its width less the insets of the line boxes. A column no
// wider than the insets leaves no room: wrap as narrowly as possible, one word a line,
// so no text is lost.
int WrapWidth(std::int64_t columnWidth) { return int(std::max<std::int64_t>(columnWidth - 8, 1)); }
} // namespace

std::int64_t tpCell::Height(std::int64_t columnWidth, Graphics& page)
{
    auto surface = page.MeasuringContext(WrapWidth(columnWidth), 10);
    return Measure(*this, Txt, MaxHeight, columnWidth, *surface, TxtLines);
}

std::int64_t tpCell::Measure(const tpCellStyle& look, const QString& text, std::int64_t maxHeight,
                             std::int64_t columnWidth, Graphics& measuring, QStringList& lines)
{
    if (!look.iPic.isNull())
        return look.iPic.height() + 4;
    tpPrinterCommon::ApplyFont(measuring, look.Font);
    lines = Wrap(text, measuring, WrapWidth(columnWidth));
    const double lh = measuring.TextHeight();
    std::int64_t height = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        height = std::int64_t(lh + double(height) + 2);
    if (height == 0)
        height = std::int64_t(lh + 2);
    if (height < maxHeight)
        height = maxHeight;
    return height;
}

std::vector<double> tpCell::DashPattern(std::int64_t code, double penWidth)
{
    const double w = double(std::int64_t(penWidth));
    const double dot = std::ceil(w / 2);
    switch (code) {
    case -1:
        return {4 * w, 4 * w};
    case 1:
        return {dot, 2 * w};
    case 2:
        return {8 * w, 4 * w};
    case 3:
        return {6 * w, 3 * w, dot, 3 * w};
    case 4:
        return {6 * w, 3 * w, dot, 3 * w, dot, 3 * w};
    default:
        return {};
    }
}

void tpCell::StyleLine(Graphics& g, std::int64_t code) { g.SetLineDash(DashPattern(code, g.PenWidth())); }

void tpCell::Print(Graphics& g) { Draw(g, *this, TxtLines); }

void tpCell::Draw(Graphics& g, const tpCellStyle& look, const QStringList& lines)
{
    const int w = g.Width(), h = g.Height();
    // The top pixel line is shared with the row above (rows overlap by one line): unless
    // this cell draws its own top side there, it is left to that row, whose bottom side
    // would otherwise vanish under this background.
    const int top = look.Box.Top ? 0 : 1;
    g.SetForeColor(look.BackColor);
    g.FillRect(0, top, w, h - top);

    g.SetForeColor(look.BoxColor);
    if (look.Box.Top) {
        StyleLine(g, look.BoxStyle.Top);
        g.DrawLine(0, 0, w, 0);
    }
    if (look.Box.Bottom) {
        StyleLine(g, look.BoxStyle.Bottom);
        g.DrawLine(0, h - 1, w, h - 1);
    }
    if (look.Box.Left) {
        StyleLine(g, look.BoxStyle.Left);
        g.DrawLine(0, 0, 0, h);
    }
    if (look.Box.Right) {
        StyleLine(g, look.BoxStyle.Right);
        g.DrawLine(w - 1, 0, w - 1, h);
    }

    if (!look.iPic.isNull()) {
        auto area = g.Clip(4, 2, w - 8, h - 4);
        PrintPicture(*area, look);
        // Leave no dash behind on the picture path either.
        StyleLine(g, 0);
        return;
    }

    tpPrinterCommon::ApplyFont(g, look.Font);
    const double lh = g.TextHeight();
    std::int64_t y = 0;
    if (Is(look.VOrientation, 'T')) {
        y = 2;
    } else if (Is(look.VOrientation, 'C') || Is(look.VOrientation, 'B')) {
        y = h;
        for (qsizetype i = 0; i < lines.size(); ++i)
            y = std::int64_t(double(y) - (lh + 2));
        if (Is(look.VOrientation, 'C'))
            y /= 2;
    }

    const int boxHeight = int(lh + 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto box = g.Clip(4, int(y), w - 8, boxHeight);
        tpPrinterCommon::ApplyFont(*box, look.Font);
        const QString line = lines[i].trimmed();
        if (look.Justify && Is(look.Orientation, 'L') && i != lines.size() - 1)
            tpPrinterCommon::JustifyText(*box, line);
        else
            tpPrinterCommon::Write(*box, line, look.Orientation, QStringLiteral("C"));
        y = std::int64_t(lh + double(y) + 2);
    }
    StyleLine(g, 0);
}

void tpCell::PrintPicture(Graphics& g, const tpCellStyle& look)
{
    const int w = g.Width(), h = g.Height();
    const int pw = look.iPic.width(), ph = look.iPic.height();
    std::int64_t x = 0, y = 0;
    if (Is(look.Orientation, 'C'))
        x = (w - pw) / 2;
    else if (Is(look.Orientation, 'R'))
        x = w - pw;
    if (Is(look.VOrientation, 'C'))
        y = (h - ph) / 2;
    else if (Is(look.VOrientation, 'B'))
        y = h - ph;
    g.DrawPicture(look.iPic, double(x), double(y));
}
