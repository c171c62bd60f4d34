// One cell of a printed table row: text (or a picture) with font, alignment,
// justification, background and a frame whose sides can be dashed. It wraps its text
// for a column width, reports the height it needs and draws itself.
#pragma once

#include "printing/tpPrinterCommon.h"

#include <QImage>
#include <QStringList>
#include <vector>

class tpCell {
public:
    tpCell();

    QString Txt;                 // a line break starts a new paragraph
    tpFont Font;
    QString Orientation = QStringLiteral("L");  // "L", "C", "R"
    tpBox Box;
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    QColor BoxColor = QColor(0x99, 0x99, 0x99);
    QString VOrientation = QStringLiteral("C"); // "T", "C", "B"
    QStringList TxtLines;        // Txt wrapped by the last Breakout; what Print draws
    std::int64_t MaxHeight = 0;  // the least height a text cell reports
    QImage iPic;                 // drawn instead of the text when set
    tpBoxStyle BoxStyle;
    bool Justify = false;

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

private:
    void PrintPicture(Graphics& g);
    static void StyleLine(Graphics& g, std::int64_t code);
};
