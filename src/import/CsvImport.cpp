#include "import/CsvImport.h"

#include "import/RowCheck.h"
#include "platform/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <memory>

namespace csv {
namespace {

const QString kComma = QStringLiteral("***comma***");

// The preview shows lines up to this index.
constexpr int kLastPreviewLine = 6;
// and of each field so much, far more than its column shows.
constexpr qsizetype kPreviewChars = 1000;

int FirstLine(bool includesHeaderRow) { return includesHeaderRow ? 1 : 0; }

// Any character but blanks and separators.
bool HoldsText(QStringView line, QChar separator)
{
    for (const QChar c : line) {
        if (c != separator && !c.isSpace())
            return true;
    }
    return false;
}

// A blank line, or one of empty fields only (",,,," as spreadsheets write empty rows), holds no
// transaction; taken as one, its empty date would stop the whole import.
bool HoldsNoField(QStringView line, QChar separator)
{
    if (!line.contains(u'"'))
        return !HoldsText(line, separator);
    return !HoldsText(HandleQuotes(line, separator), separator);
}

// The fields of a line with its quotes handled: views into the line, or into held when the
// line has quotes. A field of megabytes is then copied only where a target reads it, and a
// line of a few fields needs no list of its own on the heap.
using FieldViews = QVarLengthArray<QStringView, 16>;
FieldViews Fields(QStringView line, QChar separator, QString& held)
{
    if (line.contains(u'"')) {
        held = HandleQuotes(line, separator);
        line = held;
    }
    FieldViews fields;
    qsizetype start = 0;
    for (qsizetype at = platform::IndexOf(line, separator.unicode()); at >= 0;
         at = platform::IndexOf(line, separator.unicode(), start)) {
        fields.append(line.sliced(start, at - start));
        start = at + 1;
    }
    fields.append(line.sliced(start));
    return fields;
}

// Whether text holds the stand-in; the search for its first character is far quicker, and
// few lines hold one.
bool HoldsComma(QStringView text) { return text.contains(u'*') && text.contains(kComma); }

QString RestoredCommas(QStringView field)
{
    QString text = field.toString();
    if (HoldsComma(field))
        text.replace(kComma, QStringLiteral(","));
    return text;
}

QString RemoveFirst(QString text, QChar c)
{
    if (const qsizetype at = text.indexOf(c); at >= 0)
        text.remove(at, 1);
    return text;
}

// A field as a control shows it: its excerpt, so that a field of megabytes is not copied.
QString Shown(QStringView field, qsizetype chars) { return RestoredCommas(importer::Excerpt(field, chars)); }

// The cells of one line; for the preview (shownChars > 0) each cut to its excerpt and
// with its "$" kept.
importer::EntryTexts TextsOf(QStringView line, QChar separator, const Mapping& mapping, qsizetype shownChars = 0)
{
    QString held;
    const FieldViews fields = Fields(line, separator, held);
    // Looked for once in the line rather than in each field: few lines hold one.
    const bool commas = HoldsComma(line.contains(u'"') ? QStringView(held) : line);
    importer::EntryTexts texts;
    std::array<QStringView, kTargets> views;
    std::array<QString, kTargets> made; // before the "$" goes
    for (int k = 0; k < kTargets; ++k) {
        const int at = mapping[size_t(k)];
        QStringView view = at >= 0 && at < fields.size() ? fields[at] : QStringView();
        if (k == Date)
            view = view.trimmed();
        views[size_t(k)] = view;
        // A field read by several targets is made once and shared.
        const auto same = std::find_if(views.begin(), views.begin() + k, [view](QStringView v) {
            return v.data() == view.data() && v.size() == view.size();
        });
        QString& field = made[size_t(k)];
        if (same != views.begin() + k && !view.isEmpty())
            field = made[size_t(same - views.begin())];
        else
            field = shownChars > 0 ? Shown(view, shownChars) : commas ? RestoredCommas(view) : view.toString();
        texts[size_t(k)] = shownChars == 0 && (k == Payment || k == Deposit) ? RemoveFirst(field, u'$') : field;
    }
    return texts;
}

// Whether a line's bytes hold an ASCII character that is no blank, separator or quote:
// quotes keep every such character, so the line holds a field. Most lines are known by
// their first byte, without being decoded.
bool HoldsAsciiText(QByteArrayView line, QChar separator)
{
    return std::any_of(line.begin(), line.end(), [separator](char c) {
        const uchar u = uchar(c);
        return u < 0x80 && u != '"' && u != separator.unicode() && !QChar(char16_t(u)).isSpace();
    });
}

// The lines from first to last that hold a transaction.
std::vector<qsizetype> RowLines(const CsvText& text, qsizetype first, qsizetype last)
{
    std::vector<qsizetype> lines;
    for (qsizetype i = first; i <= last; ++i) {
        if (HoldsAsciiText(text.LineBytes(i), text.Separator()) || !HoldsNoField(text.Line(i), text.Separator()))
            lines.push_back(i);
    }
    return lines;
}

} // namespace

CsvText::CsvText(importer::ImportedBytes file) : file_(std::move(file)), decoder_(file_.IsUtf8())
{
    const QByteArrayView bytes = file_.Bytes();
    const auto isLineEnd = [](char c) { return c == '\r' || c == '\n'; };
    for (auto at = bytes.begin(); (at = std::find_if(at, bytes.end(), isLineEnd)) != bytes.end();) {
        ends_.push_back(at - bytes.begin());
        at = bytes.begin() + NextStart(ends_.back());
    }
    ends_.push_back(bytes.size());
    qsizetype blank = 0;
    while (blank + 1 < LineCount() && Line(blank).trimmed().isEmpty())
        ++blank;
    if (blank > 0) {
        first_ = NextStart(ends_[std::size_t(blank) - 1]);
        ends_.erase(ends_.begin(), ends_.begin() + blank);
    }
    if (Line(0).contains(QChar(9)))
        separator_ = QChar(9);
}

qsizetype CsvText::NextStart(qsizetype end) const
{
    const QByteArrayView bytes = file_.Bytes();
    const bool pair = end + 1 < bytes.size() && (bytes[end + 1] == '\r' || bytes[end + 1] == '\n');
    return end + (pair ? 2 : 1);
}

QByteArrayView CsvText::LineBytes(qsizetype i) const
{
    const qsizetype start = i == 0 ? first_ : NextStart(ends_[std::size_t(i) - 1]);
    return file_.Bytes().sliced(start, ends_[std::size_t(i)] - start);
}

QStringView CsvText::Line(qsizetype i) const { return decoder_.Text(LineBytes(i)); }

QString HandleQuotes(QStringView line, QChar separator)
{
    if (!line.contains(u'"'))
        return line.toString();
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
        } else if (c == separator && quoted) {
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

QStringList ColumnChoices(const CsvText& text)
{
    QStringList choices;
    QString held;
    for (const QStringView field : Fields(text.Line(0), text.Separator(), held))
        choices << Shown(field.trimmed(), importer::kQuotedChars);
    return choices;
}

Mapping PresetMapping(int choiceCount)
{
    Mapping mapping;
    for (int k = 0; k < kTargets; ++k)
        mapping[size_t(k)] = k < choiceCount ? k : kUnset;
    return mapping;
}

bool IsComplete(const Mapping& mapping)
{
    for (int at : mapping) {
        if (at == kUnset)
            return false;
    }
    return true;
}

bool CanImport(const Mapping& mapping)
{
    return IsComplete(mapping) && mapping[Date] >= 0 && (mapping[Payment] >= 0 || mapping[Deposit] >= 0);
}

std::optional<std::vector<importer::EntryTexts>> PreviewRows(const CsvText& text, const Mapping& mapping,
                                                             bool includesHeaderRow)
{
    if (!IsComplete(mapping))
        return std::nullopt;
    const qsizetype last = std::min(text.LineCount() - 1, qsizetype(kLastPreviewLine));
    std::vector<importer::EntryTexts> rows;
    for (qsizetype line : RowLines(text, FirstLine(includesHeaderRow), last))
        rows.push_back(TextsOf(text.Line(line), text.Separator(), mapping, kPreviewChars));
    return rows;
}

importer::RowSource ImportRows(const CsvText& text, const Mapping& mapping, bool includesHeaderRow)
{
    auto lines = std::make_shared<const std::vector<qsizetype>>(
        RowLines(text, FirstLine(includesHeaderRow), text.LineCount() - 1));
    return {lines->size(), [&text, mapping, lines](std::size_t i) {
                return TextsOf(text.Line((*lines)[i]), text.Separator(), mapping);
            }};
}

} // namespace csv
