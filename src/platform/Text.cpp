#include "platform/Text.h"

#include <QStringDecoder>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace platform {

double Val(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    double value = 0.0;
    const char* first = number.data();
    const char* last = first + number.size();
    std::from_chars(first, last, value, std::chars_format::fixed);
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

std::int64_t ValInt(const QString& text)
{
    const double v = std::trunc(Val(text));
    if (v >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (v <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(v);
}

bool EqualsNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype FindNoCase(const QString& haystack, const QString& needle, qsizetype from)
{
    return haystack.indexOf(needle, from, Qt::CaseInsensitive);
}

bool StartsWithNoCase(const QString& text, const QString& prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

int CompareNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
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
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
            || c == '/' || c == '=')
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
