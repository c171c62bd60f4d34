#include "storage/iniClass.h"

#include "platform/Files.h"

#include <QByteArray>
#include <QFile>

// The file is handled as bytes so that lines the class does not understand are
// written back exactly as they were. Names and values are stored as UTF-8; letter
// case is folded for ASCII, which is all the program stores.

namespace {

constexpr char CR = '\r';

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

qsizetype findNoCase(const QByteArray& hay, const QByteArray& needle, qsizetype from, qsizetype to)
{
    const qsizetype n = needle.size();
    for (qsizetype i = from; i + n <= to; ++i) {
        qsizetype j = 0;
        while (j < n && lowerAscii(hay[i + j]) == lowerAscii(needle[j]))
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

// End of the section body that starts at 'begin': the next line beginning with "[".
qsizetype bodyEnd(const QByteArray& text, qsizetype begin)
{
    for (qsizetype i = begin; i < text.size(); ++i) {
        if (text[i] == '[' && (i == begin || text[i - 1] == CR))
            return i;
    }
    return text.size();
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult readAll(const QString& fileName, QByteArray& out)
{
    QFile file(fileName);
    if (!file.exists())
        return ReadResult::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return ReadResult::Failed;
    out = file.readAll();
    return file.error() == QFileDevice::NoError ? ReadResult::Ok : ReadResult::Failed;
}

QByteArray newSection(const QByteArray& section, const QByteArray& pair)
{
    return '[' + section + ']' + CR + pair;
}

} // namespace

iniClass::iniClass(const QString& fileName)
    : iniFileName(fileName)
{
}

std::int64_t iniClass::GetPreference(const QString& section, const QString& key, QString& value) const
{
    value.clear();
    if (iniFileName.isEmpty())
        return 0;
    QByteArray text;
    if (readAll(iniFileName, text) != ReadResult::Ok)
        return 0;

    const QByteArray header = '[' + section.toUtf8() + ']' + CR;
    const qsizetype h = findNoCase(text, header, 0, text.size());
    if (h < 0)
        return 0;
    const qsizetype begin = h + header.size();
    const qsizetype end = bodyEnd(text, begin);
    const QByteArray lead = key.toUtf8() + '=';
    const qsizetype k = findNoCase(text, lead, begin, end);
    if (k < 0)
        return 0;
    const qsizetype from = k + lead.size();
    qsizetype to = text.indexOf(CR, from);
    if (to < 0 || to > end)
        to = end; // a last line without its CR
    value = QString::fromUtf8(text.mid(from, to - from));
    return value.size();
}

bool iniClass::SetPreference(const QString& section, const QString& key, const QString& value)
{
    if (iniFileName.isEmpty())
        return false;
    QByteArray text;
    const ReadResult read = readAll(iniFileName, text);
    if (read == ReadResult::Failed)
        return false; // never rewrite a file we could not read whole

    const QByteArray name = section.toUtf8();
    const QByteArray lead = key.toUtf8() + '=';
    const QByteArray pair = lead + value.toUtf8() + CR;

    QByteArray out;
    const qsizetype h = findNoCase(text, '[' + name + ']', 0, text.size());
    const qsizetype headerCr = h < 0 ? -1 : text.indexOf(CR, h);
    if (h < 0) {
        out = text + newSection(name, pair);
    } else if (headerCr < 0) {
        // The header has no CR after it. At the very end of the file it is finished
        // with one; otherwise (lines ended by LF alone) a readable section is appended.
        if (h + name.size() + 2 == text.size())
            out = text + CR + pair;
        else
            out = text + newSection(name, pair);
    } else {
        const qsizetype begin = headerCr + 1;
        const qsizetype end = bodyEnd(text, begin);
        const qsizetype k = findNoCase(text, lead, begin, end);
        if (k < 0) {
            out = text.left(end) + pair + text.mid(end);
        } else {
            const qsizetype from = k + lead.size();
            const qsizetype cr = text.indexOf(CR, from);
            // The found line's rest is replaced; whatever followed its CR stays.
            const qsizetype after = (cr < 0 || cr >= end) ? end : cr + 1;
            out = text.left(from) + value.toUtf8() + CR + text.mid(after);
        }
    }

    return !platform::WriteFileSafely(iniFileName, out).has_value();
}
