#include "platform/Text.h"

#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace platform {

double Val(const QString& text)
{
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (p[i] == u' ' || p[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (p[i] == u'-' || p[i] == u'+')) {
        negative = p[i] == u'-';
        ++i;
    }
    const qsizetype first = i;
    // Importers read many short amounts and dates: up to 2^53 as an integer scaled by at
    // most 10^22, the quotient of two exact doubles is already the correctly rounded value.
    constexpr std::uint64_t kExactLimit = std::uint64_t(1) << 53;
    std::uint64_t mantissa = 0;
    int fractionDigits = 0;
    bool digits = false, point = false, exact = true;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits = true;
            if (mantissa > (kExactLimit - 9) / 10)
                exact = false;
            mantissa = mantissa * 10 + (c - u'0');
            fractionDigits += point;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    double value = 0.0;
    if (exact && fractionDigits <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        value = double(mantissa) / kPowers[fractionDigits];
    } else {
        std::string number;
        for (qsizetype k = first; k < i; ++k)
            number += char(p[k].unicode());
        std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
    }
    if (negative)
        value = -value;
    return value == 0.0 ? 0.0 : value;
}

QString Str(double value)
{
    if (value == 0.0 || std::isnan(value))
        return QStringLiteral("0");
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return QString::fromLatin1(buf, res.ptr - buf);
}

QString Str(std::int64_t value) { return QString::number(value); }

bool IsAmountText(QStringView text)
{
    // Read in place, the commas stepped over: an import checks one or two amounts per
    // transaction, and a copy without the commas would cost more than the check.
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    const auto isDigit = [&](qsizetype at) { return at >= 0 && at < n && text[at] >= u'0' && text[at] <= u'9'; };
    skipBlanks();
    if (i == n)
        return true;
    if (text[i] == u'+' || text[i] == u'-')
        ++i;
    qsizetype digits = 0;
    qsizetype wholeDigits = 0; // of the whole part, leading zeros left out
    bool nonZero = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            nonZero = nonZero || c != u'0';
            if (!point && nonZero)
                ++wholeDigits;
        } else if (c == u'.' && !point) {
            point = true;
        } else if (c == u',') {
            // A comma groups thousands: after a digit of the whole part that is not all
            // zeros, before exactly three digits. "12,34", "1,2,3" or a decimal comma
            // ("-5,00", "0,500") would otherwise lose the comma and record another amount.
            if (point || !nonZero || !isDigit(i - 1) || !isDigit(i + 1) || !isDigit(i + 2) || !isDigit(i + 3)
                || isDigit(i + 4))
                return false;
        } else {
            break;
        }
    }
    skipBlanks();
    if (i != n || digits == 0)
        return false;
    if (wholeDigits > kAmountWholeDigits)
        return false;
    if (digits < 300 || !nonZero)
        return true;
    // More digits than a double holds read as 0: refused rather than recorded as 0.
    QString plain = text.toString();
    plain.remove(u',');
    const double value = Val(plain.trimmed());
    return std::isfinite(value) && value != 0;
}

namespace {
template <class Unit>
void WriteGrouped(std::string_view plain, std::size_t sign, std::size_t point, Unit* o)
{
    const char* d = plain.data();
    const char* const wholeEnd = d + point;
    const char* const end = d + plain.size();
    if (sign)
        *o++ = Unit(*d++);
    const std::size_t whole = point - sign;
    for (const char* lead = d + (whole % 3 == 0 ? std::min<std::size_t>(whole, 3) : whole % 3); d != lead;)
        *o++ = Unit(*d++);
    while (d != wholeEnd) {
        o[0] = Unit(',');
        o[1] = Unit(d[0]);
        o[2] = Unit(d[1]);
        o[3] = Unit(d[2]);
        o += 4;
        d += 3;
    }
    while (d != end)
        *o++ = Unit(*d++);
}
} // namespace

QString GroupThousands(std::string_view plain)
{
    const std::size_t sign = !plain.empty() && plain.front() == '-' ? 1 : 0;
    std::size_t point = plain.size(); // looked for from the end: money has two decimals
    for (std::size_t i = plain.size(); i-- > sign;) {
        if (plain[i] == '.') {
            point = i;
            break;
        }
    }
    const std::size_t whole = point - sign;
    const std::size_t size = plain.size() + (whole > 0 ? (whole - 1) / 3 : 0);
    // The register writes three of these per row: short ones are put together on the stack.
    char stack[48];
    if (size <= sizeof stack) {
        WriteGrouped(plain, sign, point, stack);
        return QString::fromLatin1(stack, qsizetype(size));
    }
    QString out(qsizetype(size), Qt::Uninitialized);
    WriteGrouped(plain, sign, point, reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString Excerpt(QStringView text, qsizetype chars)
{
    if (text.size() <= chars)
        return text.toString();
    qsizetype cut = chars;
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut).toString() + QChar(0x2026);
}

QString QuotedExcerpt(QStringView text) { return u'"' + Excerpt(text) + u'"'; }

std::int64_t ValInt(const QString& text)
{
    const double v = std::trunc(Val(text));
    if (v >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(v);
}

namespace {
// The first n units of a and b folded: the difference of the first folded values that
// differ, else 0. Units equal as they stand fold alike: the unit before each was equal
// folded, and only a high surrogate folds to a high surrogate, so the pairs match too.
int FoldedDifference(const QChar* a, const QChar* b, qsizetype n)
{
    char16_t aLast = 0, bLast = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a[i].unicode(), cb = b[i].unicode();
        if (ca == cb) {
            aLast = bLast = ca;
            continue;
        }
        const int diff = int(FoldCase(ca, aLast)) - int(FoldCase(cb, bLast));
        if (diff != 0)
            return diff;
    }
    return 0;
}
} // namespace

bool EqualsNoCase(const QString& a, const QString& b)
{
    // Texts equal but for case have the same length; a long text is not walked for nothing.
    // Most texts compared are equal as they stand, often one shared string: found so at once.
    return a.size() == b.size()
        && (a.constData() == b.constData() || a == b || FoldedDifference(a.constData(), b.constData(), a.size()) == 0);
}

qsizetype FindNoCase(const QString& haystack, const QString& needle, qsizetype from)
{
    return haystack.indexOf(needle, from, Qt::CaseInsensitive);
}

bool StartsWithNoCase(const QString& text, const QString& prefix)
{
    if (text.isNull())
        return prefix.isNull();
    return prefix.size() <= text.size() && FoldedDifference(text.constData(), prefix.constData(), prefix.size()) == 0;
}

int CompareNoCase(const QString& a, const QString& b)
{
    if (a.constData() != b.constData()) {
        const int diff = FoldedDifference(a.constData(), b.constData(), std::min(a.size(), b.size()));
        if (diff != 0)
            return diff < 0 ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

qsizetype IndexOf(QStringView text, char16_t c, qsizetype from)
{
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    const char16_t* at = std::find(begin + std::clamp<qsizetype>(from, 0, text.size()), end, c);
    return at == end ? -1 : at - begin;
}

std::uint64_t HashNoCase(const QString& text)
{
    // Four folded units to a word and one multiply per word: a ledger's payees are hashed
    // once each when Fill All runs and when completion's index is made. Four ASCII units
    // are folded at once; a word with any other unit is folded unit by unit into the same
    // 16-bit lanes, so equal folded texts make equal words either way.
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kLanes = 0x0001000100010001ull;
    const qsizetype n = text.size();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    std::uint64_t h = 0xcbf29ce484222325ull ^ std::uint64_t(n);
    char16_t last = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        if ((word & (0xFF80 * kLanes)) == 0) {
            // Lanes from 'A' to 'Z' get 0x20: those at or above 'A' and not above 'Z'.
            const std::uint64_t fromA = word + (0x80 - 'A') * kLanes;
            const std::uint64_t pastZ = word + (0x80 - 'Z' - 1) * kLanes;
            word |= ((fromA & ~pastZ) & (0x80 * kLanes)) >> 2;
            last = p[i + 3];
        } else {
            word = 0;
            for (int k = 0; k < 4; ++k)
                word ^= std::uint64_t(FoldCase(p[i + k], last)) << (16 * k);
        }
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    std::uint64_t word = 0;
    for (int k = 0; i < n; ++i, ++k)
        word ^= std::uint64_t(FoldCase(p[i], last)) << (16 * k);
    h = (h ^ word) * kMul;
    return h ^ (h >> 31);
}

QByteArray EncodeBase64(const QByteArray& bytes, int lineLength)
{
    const QByteArray flat = bytes.toBase64();
    if (lineLength <= 0 || flat.size() <= lineLength)
        return flat;
    QByteArray out;
    out.reserve(flat.size() + flat.size() / lineLength * 2);
    for (qsizetype i = 0; i < flat.size(); i += lineLength) {
        if (i > 0)
            out += "\r\n";
        out += flat.mid(i, lineLength);
    }
    return out;
}

QByteArray DecodeBase64(const QByteArray& text)
{
    QByteArray clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
            || c == '=')
            clean += c;
    }
    return QByteArray::fromBase64(clean);
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace platform
