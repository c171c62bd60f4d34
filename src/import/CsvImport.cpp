#include "import/CsvImport.h"

#include <algorithm>

namespace csv {
namespace {

const QString kComma = QStringLiteral("***comma***");
constexpr QChar kCR(13);

// The preview shows lines up to this index.
constexpr int kLastPreviewLine = 6;

int FirstLine(bool includesHeaderRow) { return includesHeaderRow ? 1 : 0; }

bool IsBlank(const QString& line) { return line.trimmed().isEmpty(); }

// A blank line, or one of empty fields only (",,,," as spreadsheets write empty rows), holds no
// transaction; taken as one, its empty date would stop the whole import.
bool HoldsNoField(const QString& line)
{
    for (const QString& field : HandleQuotes(line).split(u','))
        if (!field.trimmed().isEmpty())
            return false;
    return true;
}

QString RemoveFirst(QString text, QChar c)
{
    if (const qsizetype at = text.indexOf(c); at >= 0)
        text.remove(at, 1);
    return text;
}

importer::EntryTexts TextsOf(const QString& line, const Mapping& mapping, bool dropDollar)
{
    const QStringList fields = HandleQuotes(line).split(u',');
    importer::EntryTexts texts;
    for (int k = 0; k < kTargets; ++k) {
        const int at = mapping[size_t(k)];
        QString field = at >= 0 && at < fields.size() ? fields[at] : QString();
        if (k == Date)
            field = field.trimmed();
        field = HandleComma(field);
        if (dropDollar && (k == Payment || k == Deposit))
            field = RemoveFirst(field, u'$');
        texts[size_t(k)] = field;
    }
    return texts;
}

std::vector<importer::EntryTexts> Rows(const QStringList& lines, const Mapping& mapping, int first, int last,
                                       bool dropDollar)
{
    std::vector<importer::EntryTexts> rows;
    for (int i = first; i <= last; ++i) {
        if (!HoldsNoField(lines[i]))
            rows.push_back(TextsOf(lines[i], mapping, dropDollar));
    }
    return rows;
}

} // namespace

QStringList CsvLines(const QString& text)
{
    QString t = importer::NormaliseLineEnds(text);
    t.replace(QChar(9), u',');
    QStringList lines = t.split(kCR);
    qsizetype firstUsed = 0;
    while (firstUsed + 1 < lines.size() && IsBlank(lines[firstUsed]))
        ++firstUsed;
    lines.remove(0, firstUsed);
    return lines;
}

QString HandleQuotes(const QString& line)
{
    if (!line.contains(u'"'))
        return line;
    QString out;
    out.reserve(line.size() + 16);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"') {
            // Inside quotes a doubled quote is how a file writes one quote of its text.
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                out += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && quoted) {
            out += kComma;
        } else {
            out += c;
        }
    }
    return out;
}

QString HandleComma(const QString& text)
{
    QString t = text;
    return t.replace(kComma, QStringLiteral(","));
}

QStringList ColumnChoices(const QStringList& lines)
{
    QStringList choices;
    if (lines.isEmpty())
        return choices;
    for (const QString& field : HandleQuotes(lines[0]).split(u','))
        choices << HandleComma(field.trimmed());
    return choices;
}

Mapping PresetMapping(int choiceCount)
{
    Mapping mapping;
    for (int k = 0; k < kTargets; ++k)
        mapping[size_t(k)] = k < choiceCount ? k : -1;
    return mapping;
}

bool IsComplete(const Mapping& mapping)
{
    for (int at : mapping) {
        if (at < 0)
            return false;
    }
    return true;
}

std::optional<std::vector<importer::EntryTexts>> PreviewRows(const QStringList& lines, const Mapping& mapping,
                                                             bool includesHeaderRow)
{
    if (!IsComplete(mapping))
        return std::nullopt;
    const int last = std::min(int(lines.size()) - 1, kLastPreviewLine);
    return Rows(lines, mapping, FirstLine(includesHeaderRow), last, false);
}

std::vector<importer::EntryTexts> ImportRows(const QStringList& lines, const Mapping& mapping,
                                             bool includesHeaderRow)
{
    return Rows(lines, mapping, FirstLine(includesHeaderRow), int(lines.size()) - 1, true);
}

} // namespace csv
