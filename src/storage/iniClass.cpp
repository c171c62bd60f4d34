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

// A line begins at the start of the text or after a CR; the LF of a CR LF pair
// belongs to the line end, so files written elsewhere with CR LF read the same.
bool startsLine(const QByteArray& text, qsizetype i)
{
    if (i == 0 || text[i - 1] == CR)
        return true;
    return text[i - 1] == '\n' && i >= 2 && text[i - 2] == CR;
}

// The first occurrence of needle that begins a line: a header or key standing
// inside another line (a value holding "[EULA]" or "Categories=") is only text.
qsizetype findLineNoCase(const QByteArray& hay, const QByteArray& needle, qsizetype from, qsizetype to)
{
    for (qsizetype i = findNoCase(hay, needle, from, to); i >= 0; i = findNoCase(hay, needle, i + 1, to)) {
        if (startsLine(hay, i))
            return i;
    }
    return -1;
}

// The first header line of the section: "[name]" at the start of a line, then only
// blanks or tabs up to its CR or to the end of the text (a last line without its CR).
// Trailing blanks are easy to leave behind when editing the file by hand and are not part
// of the name. Returns the position of that CR (text.size() for a last line), or -1.
qsizetype findHeaderEnd(const QByteArray& text, const QByteArray& name)
{
    const QByteArray open = '[' + name + ']';
    for (qsizetype h = findLineNoCase(text, open, 0, text.size()); h >= 0;
         h = findLineNoCase(text, open, h + 1, text.size())) {
        qsizetype i = h + open.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i == text.size() || text[i] == CR)
            return i;
    }
    return -1;
}

// Whether text ends inside a line, so that anything appended would join that line.
bool endsInsideLine(const QByteArray& text) { return !text.isEmpty() && !text.endsWith(CR) && !text.endsWith("\r\n"); }

QByteArray withLineEnded(const QByteArray& text) { return endsInsideLine(text) ? text + CR : text; }

// End of the section body that starts at 'begin': the next line beginning with "[". For
// this, and only for this, a line also begins after an LF (alone or after a CR): a header
// line in a file with CR LF or LF line ends then still ends the section before it, so that
// no section's body runs into another's, while keys and headers are still found only at
// the line starts the format has always had.
qsizetype bodyEnd(const QByteArray& text, qsizetype begin)
{
    for (qsizetype i = begin; i < text.size(); ++i) {
        if (text[i] == '[' && (i == begin || text[i - 1] == CR || text[i - 1] == '\n'))
            return i;
    }
    return text.size();
}

// End of the value that begins at 'from' in the body that ends at 'end': its line's CR;
// else the LF that ends the body's last line before a line beginning with "["; else the
// end of the text (a last line without a line end).
qsizetype valueEnd(const QByteArray& text, qsizetype from, qsizetype end)
{
    const qsizetype cr = text.indexOf(CR, from);
    if (cr >= 0 && cr < end)
        return cr;
    return end < text.size() ? end - 1 : end;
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

QByteArray newSection(const QByteArray& section, const QByteArray& pair) { return '[' + section + ']' + CR + pair; }

} // namespace

iniClass::iniClass(const QString& fileName) : iniFileName(fileName) {}

std::int64_t iniClass::GetPreference(const QString& section, const QString& key, QString& value) const
{
    value.clear();
    if (iniFileName.isEmpty())
        return 0;
    QByteArray text;
    if (readAll(iniFileName, text) != ReadResult::Ok)
        return 0;

    const qsizetype headerEnd = findHeaderEnd(text, section.toUtf8());
    if (headerEnd < 0 || headerEnd == text.size())
        return 0; // no such section, or its header is the last line: an empty body
    const qsizetype begin = headerEnd + 1;
    const qsizetype end = bodyEnd(text, begin);
    const QByteArray lead = key.toUtf8() + '=';
    const qsizetype k = findLineNoCase(text, lead, begin, end);
    if (k < 0)
        return 0;
    const qsizetype from = k + lead.size();
    value = QString::fromUtf8(text.mid(from, valueEnd(text, from, end) - from));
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

    // The section as reading finds it, so that what is written is read back: a header
    // line with other text after its "]", or ended by an LF alone, is none, and a
    // readable section is added at the end, on a line of its own.
    const qsizetype headerEnd = findHeaderEnd(text, name);

    QByteArray out;
    if (headerEnd < 0) {
        out = withLineEnded(text) + newSection(name, pair);
    } else if (headerEnd == text.size()) {
        out = text + CR + pair; // the header is a last line without CR: it is ended there
    } else {
        const qsizetype begin = headerEnd + 1;
        const qsizetype end = bodyEnd(text, begin);
        const qsizetype k = findLineNoCase(text, lead, begin, end);
        if (k < 0) {
            const QByteArray throughBody = text.left(end);
            if (throughBody.endsWith('\n') && !throughBody.endsWith("\r\n") && end < text.size()) {
                // The body's last line is ended by the LF before the next header, where its
                // value ends too. The pair goes before that LF, after a CR of its own, so
                // that value reads as before and the next header stays as it was read.
                out = throughBody.chopped(1) + CR + lead + value.toUtf8() + text.mid(end - 1);
            } else {
                out = withLineEnded(throughBody) + pair + text.mid(end);
            }
        } else {
            // Only the value is replaced: the line keeps its CR and whatever followed it (a
            // CR LF line keeps its LF), or the LF that ended the body before a line beginning
            // with "["; a last line without a line end gets a CR.
            const qsizetype from = k + lead.size();
            const qsizetype to = valueEnd(text, from, end);
            out = text.left(from) + value.toUtf8() + (to < text.size() ? text.mid(to) : QByteArray(1, CR));
        }
    }

    return !platform::WriteFileSafely(iniFileName, out).has_value();
}
