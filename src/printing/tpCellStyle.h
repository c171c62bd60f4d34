// How a table cell looks: everything of a cell but its text (font, alignment, frame,
// colours, picture, justification). A table holds each distinct look once and its
// cells hold the look's number, since the cells of a long table look alike.
#pragma once

#include "printing/tpPrinterCommon.h"

#include <QImage>
#include <cstddef>

struct tpCellStyle {
    tpFont Font; // all zero until given one
    QString Orientation = QStringLiteral("L"); // "L", "C", "R"
    tpBox Box;
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    QColor BoxColor = QColor(0x99, 0x99, 0x99);
    QString VOrientation = QStringLiteral("C"); // "T", "C", "B"
    QImage iPic; // drawn instead of the text when set
    tpBoxStyle BoxStyle;
    bool Justify = false;

    // Pictures are the same when they are the same image (not merely equal pixels).
    bool operator==(const tpCellStyle& other) const;
};

// Hashes of the values a look is made of, for the store's tables.
namespace tpStyleHash {
std::size_t Of(const tpFont& f);
std::size_t Of(const QColor& c);
std::size_t Of(const QString& s);
std::size_t Of(const tpBox& b);
std::size_t Of(const tpBoxStyle& s);
std::size_t Of(const tpCellStyle& s);
} // namespace tpStyleHash
