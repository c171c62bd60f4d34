// What every part of the table printer shares: the font, frame and margin values,
// the base font, one-line text drawing (aligned or justified), the diagnostic sink and
// the page setup kept between report prints.
#pragma once

#include "platform/print/Graphics.h"
#include "platform/print/PrinterSetup.h"

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

using platform::print::Graphics;

// A font with its colour. A value with every field zero (no name, size 0) is what a
// row holds before it is given a font.
struct tpFont {
    std::array<char, 100> TextFontBytes{}; // UTF-8, zero padded
    std::int64_t TextSize = 0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor TextColor = QColor(0, 0, 0); // colour 0 is black

    // The name held in the fixed field; a longer name is cut to whole characters.
    QString TextFont() const { return name_; }
    void TextFont(const QString& name);

    bool operator==(const tpFont&) const = default;

private:
    QString name_; // the field as text, kept by TextFont(name): fonts are applied very often
};

// Which sides of a cell's frame are drawn.
struct tpBox {
    bool Top = false;
    bool Bottom = false;
    bool Left = false;
    bool Right = false;
    bool operator==(const tpBox&) const = default;
};

// Line style of each frame side: 0 solid; -1, 1, 2, 3, 4 dash patterns; others solid.
struct tpBoxStyle {
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    std::int64_t Left = 0;
    std::int64_t Right = 0;
    bool operator==(const tpBoxStyle&) const = default;
};

struct tpMargins {
    std::int64_t Top = 0;
    std::int64_t Bottom = 0;
    std::int64_t Left = 0;
    std::int64_t Right = 0;
    bool operator==(const tpMargins&) const = default;
};

namespace tpPrinterCommon {

// "System", 12 points, plain, black.
tpFont CreateBaseFont();

// Sets the context's font name, size, bold, underline, italic and colour.
void ApplyFont(Graphics& g, const tpFont& f);

// One line of text aligned in the context: horizontal "L", "C", "R"; vertical "T",
// "C", "B" (any case); any other code puts it at 0. Shortened with an ellipsis when
// wider than the context.
void Write(Graphics& g, const QString& text, const QString& horizontal, const QString& vertical);

// Clears the context and spreads the words of the text over its full width.
void JustifyText(Graphics& g, const QString& text);

// Where the engine sends notice of misuse (bad row or column, bad column list) and
// the orientation chosen. It does nothing: the caller carries on. Tests and debug
// builds can listen.
void DebugLog(const QString& message);
// Whether anyone hears DebugLog (a listener, a debug build): a message nobody hears
// need not be built, which matters when a long table repeats one message per row.
bool DebugLogHeard();
void SetDebugLogListenerForTesting(std::function<void(const QString&)> listener);

// The page setup shared by every report print; null until the first print.
extern std::shared_ptr<platform::print::PrinterSetup> mPrinterSetup;

} // namespace tpPrinterCommon
