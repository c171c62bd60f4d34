// One cell of a printed table row: text (or a picture) with font, alignment,
// justification, background and a frame whose sides can be dashed. It wraps its text
// for a column width, reports the height it needs and draws itself.
#pragma once

#include "printing/tpCellStyle.h"

#include <QStringList>
#include <vector>

class tpCell : public tpCellStyle {
public:
    tpCell();

    QString Txt; // a line break starts a new paragraph
    QStringList TxtLines; // Txt wrapped by the last Breakout; what Print draws
    std::int64_t MaxHeight = 0; // the least height a text cell reports

    // Wraps the text at columnWidth - 8 and returns the height the cell needs. The text
    // is measured on a surface of the page's device, taken from 'page'.
    std::int64_t Height(std::int64_t columnWidth, Graphics& page);
    // Rebuilds TxtLines by wrapping Txt to the context's width in its current font.
    void Breakout(Graphics& g);
    // Draws background, frame, then the picture or the wrapped lines into a context
    // that covers exactly the cell.
    void Print(Graphics& g);
    // A null picture turns the cell back into a text cell.
    void Picture(const QImage& picture) { iPic = picture; }

    // The dash pattern of a style code at a pen width (empty: solid).
    static std::vector<double> DashPattern(std::int64_t code, double penWidth);

    // What the members above do, for a cell held elsewhere as a look, a text, a least
    // height and its wrapped lines (the rows of a table keep their cells that way).
    // Wrap breaks the text into lines narrower than width in g's current font;
    // Measure takes a measuring context of the page's device (MeasuringContext).
    static QStringList Wrap(const QString& text, Graphics& g, double width);
    static std::int64_t Measure(const tpCellStyle& look, const QString& text, std::int64_t maxHeight,
                                std::int64_t columnWidth, Graphics& measuring, QStringList& lines);
    static void Draw(Graphics& g, const tpCellStyle& look, const QStringList& lines);

private:
    static void PrintPicture(Graphics& g, const tpCellStyle& look);
    static void StyleLine(Graphics& g, std::int64_t code);
};
