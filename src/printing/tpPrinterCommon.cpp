/*
 * Implements the shared helpers of the table printer: keeping a font name in its fixed byte field,
 * the base font, applying a font to a drawing context, drawing one line of text aligned or
 * justified, and the diagnostic sink with its optional listener. Write and JustifyText measure
 * text through the same context they draw into, so a font set with ApplyFont beforehand is the one
 * they measure. The listener is a function-local static that SetDebugLogListenerForTesting
 * replaces.
 */
#include "printing/tpPrinterCommon.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

#ifdef CORVALE_PRINT_DEBUG
#include <QDebug>
#endif

// name_ is rebuilt from the bytes actually stored, so a name that was cut reads back cut.
void tpFont::TextFont(const QString& name)
{
    QByteArray bytes = name.toUtf8();
    // n starts at the field size, 100, and steps back while bytes[n] is a continuation byte, so
    // the cut lands on a character's first byte; e.g. a two-byte character at bytes 99 and 100
    // gives n = 99 and is dropped whole.
    if (bytes.size() > qsizetype(TextFontBytes.size())) {
        // Cut before a UTF-8 continuation byte so the name stays whole characters.
        qsizetype n = TextFontBytes.size();
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
        bytes.truncate(n);
    }
    // Zeroing the whole field first means a shorter name leaves no bytes of the one before it.
    TextFontBytes.fill('\0');
    std::memcpy(TextFontBytes.data(), bytes.constData(), bytes.size());
    name_ = QString::fromUtf8(bytes);
}

namespace tpPrinterCommon {

std::shared_ptr<platform::print::PrinterSetup> mPrinterSetup;

namespace {
std::function<void(const QString&)>& listener()
{
    static std::function<void(const QString&)> l;
    return l;
}

// A code matches only as a single character, in either case: "c" matches 'C', but "CC" or an empty
// code matches nothing and leaves that coordinate at 0.
bool Is(const QString& code, char c) { return code.size() == 1 && code[0].toUpper() == QLatin1Char(c); }
} // namespace

tpFont CreateBaseFont()
{
    tpFont f;
    f.TextFont(QStringLiteral("System"));
    f.TextSize = 12;
    f.TextColor = QColor(0, 0, 0);
    return f;
}

void ApplyFont(Graphics& g, const tpFont& f)
{
    g.SetTextFont(f.TextFont());
    g.SetTextSize(double(f.TextSize));
    g.SetBold(f.Bold);
    g.SetUnderline(f.Underline);
    g.SetItalic(f.Italic);
    g.SetForeColor(f.TextColor);
}

// Horizontally, centre puts the left edge at (w - sw) / 2 and right leaves 4 pixels; e.g. w 200
// and sw 50 give 75 centred and 146 right.
void Write(Graphics& g, const QString& text, const QString& horizontal, const QString& vertical)
{
    const double w = g.Width(), h = g.Height();
    const double sw = g.TextWidth(text);
    std::int64_t x = 0;
    if (Is(horizontal, 'C'))
        x = std::int64_t((w - sw) / 2);
    else if (Is(horizontal, 'R'))
        x = std::int64_t(w - sw - 4);
    // y is the text's vertical position: top is one text height plus 2 down, centre adds the
    // ascent to half the spare height, bottom is 5 above the context's height.
    std::int64_t y = 0;
    if (Is(vertical, 'T'))
        y = std::int64_t(g.TextHeight() + 2);
    else if (Is(vertical, 'C'))
        y = std::int64_t(g.TextAscent() + (h - g.TextHeight()) / 2);
    else if (Is(vertical, 'B'))
        y = std::int64_t(h - 5);
    g.DrawString(text, double(x), double(y), double(g.Width()), true);
}

void JustifyText(Graphics& g, const QString& text)
{
    const int w = g.Width(), h = g.Height();
    g.ClearRect(0, 0, w, h);
    // Empty words from runs of spaces are removed so they take no share of the spare width.
    QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = words.size() - 1; i >= 0; --i)
        if (words[i].trimmed().isEmpty())
            words.removeAt(i);
    if (words.isEmpty())
        return;
    const std::int64_t lineWidth = std::int64_t(g.TextWidth(words.join(QLatin1Char(' '))));
    const std::int64_t spare = std::int64_t(w - lineWidth);
    // The spare width is shared equally among the gaps; e.g. width 300 and a joined width of 240
    // over four words give a gap of 20, added after each word and its space.
    const double gap = words.size() > 1 ? double(spare) / double(words.size() - 1) : 0.0;
    const double y = double(std::int64_t(g.TextAscent() + (h - g.TextHeight()) / 2));
    double x = 0;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString word = words[i] + QLatin1Char(' ');
        g.DrawString(word, x, y);
        x = x + g.TextWidth(word) + gap;
    }
    const QString& last = words.back();
    // The last word is placed flush right, so rounding in the gaps never leaves it short of the
    // edge; a single word is also drawn flush right.
    g.DrawString(last, w - g.TextWidth(last), y);
}

void DebugLog(const QString& message)
{
#ifdef CORVALE_PRINT_DEBUG
    // Debug builds also send every message to the debug output; the listener, when set, hears it
    // in any build.
    qDebug().noquote() << message;
#endif
    if (listener())
        listener()(message);
}

bool DebugLogHeard()
{
#ifdef CORVALE_PRINT_DEBUG
    // Debug builds report heard always, since qDebug receives every message.
    return true;
#else
    return bool(listener());
#endif
}

void SetDebugLogListenerForTesting(std::function<void(const QString&)> listener_) { listener() = std::move(listener_); }

} // namespace tpPrinterCommon
