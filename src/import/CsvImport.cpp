#include "import/CsvImport.h"

#include "entry/EntryRules.h"
#include "import/RowCheck.h"
#include "platform/Text.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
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

// A field as a control shows it: its text, quoted commas restored, cut to its excerpt of
// chars characters. A stand-in is 11 characters of one comma, so the stand-in text is cut
// first just past the most that can be shown, and a field of megabytes is not copied
// whole: what is left of it restores to more than chars characters, of which a stand-in
// that the first cut split is not among the first chars.
QString Shown(QStringView field, qsizetype chars)
{
    const qsizetype enough = (chars + 2) * kComma.size();
    return platform::Excerpt(RestoredCommas(field.left(enough)), chars);
}

// A payment or deposit cell read by its size (ReadsAmountsBySize): without its first "+"
// or "-" when, its first "$" left out if dollarKept (the preview keeps it), it is an
// amount the entry row takes, whose one sign that is; otherwise as it stands, so that the
// entry row refuses it as written.
QString WithoutSign(QString text, bool dollarKept)
{
    const auto sign = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'-' || c == u'+'; });
    if (sign == text.cend())
        return text;
    const qsizetype at = sign - text.cbegin();
    if (!entry::IsEntryAmount(dollarKept ? RemoveFirst(text, u'$') : text))
        return text;
    text.remove(at, 1);
    return text;
}

// The cells of one line; for the preview (shownChars > 0) each cut to its excerpt and
// with its "$" kept.
importer::EntryTexts TextsOf(QStringView line, QChar separator, const Mapping& mapping, qsizetype shownChars = 0)
{
    QString held;
    const FieldViews fields = Fields(line, separator, held);
    // Looked for once in the line rather than in each field: few lines hold one.
    const bool commas = HoldsComma(line.contains(u'"') ? QStringView(held) : line);
    const bool bySize = ReadsAmountsBySize(mapping);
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
        if (k == Payment || k == Deposit) {
            QString cell = shownChars == 0 ? RemoveFirst(field, u'$') : field;
            texts[size_t(k)] = bySize ? WithoutSign(std::move(cell), shownChars > 0) : std::move(cell);
        } else {
            texts[size_t(k)] = field;
        }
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

// Whether line i holds a transaction.
bool IsRowLine(const CsvText& text, qsizetype i)
{
    return HoldsAsciiText(text.LineBytes(i), text.Separator()) || !HoldsNoField(text.Line(i), text.Separator());
}

// The lines from first to last that hold a transaction.
std::vector<qsizetype> RowLines(const CsvText& text, qsizetype first, qsizetype last)
{
    std::vector<qsizetype> lines;
    for (qsizetype i = first; i <= last; ++i) {
        if (IsRowLine(text, i))
            lines.push_back(i);
    }
    return lines;
}

// The fields of a line, counted in its bytes without decoding it: its separators outside
// quotes, plus one. Every quote turns quoting on or off; a doubled quote inside quotes
// turns it off and on again with no character between, so the count is that of the
// fields HandleQuotes leaves.
qsizetype FieldCount(QByteArrayView line, QChar separator)
{
    const char cut = char(separator.unicode());
    // Most lines hold no quote: their separators are counted in one pass the compiler
    // vectorises, as every line of a file is counted before an import.
    if (!std::memchr(line.data(), '"', std::size_t(line.size())))
        return 1 + qsizetype(std::count(line.begin(), line.end(), cut));
    qsizetype count = 1;
    bool quoted = false;
    for (const char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == cut && !quoted)
            ++count;
    }
    return count;
}

// A field that holds nothing but blanks, as a trailing comma leaves.
bool IsEmptyField(QStringView field) { return field.trimmed().isEmpty(); }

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

qsizetype CsvText::Start(qsizetype i) const { return i == 0 ? first_ : NextStart(ends_[std::size_t(i) - 1]); }

qsizetype CsvText::FileLine(qsizetype i) const
{
    const QByteArrayView before = file_.Bytes().first(Start(i));
    qsizetype ends = 0;
    for (qsizetype at = 0; at < before.size(); ++at) {
        // A CR, an LF, or the two as CR LF.
        if (before[at] == '\r' || (before[at] == '\n' && (at == 0 || before[at - 1] != '\r')))
            ++ends;
    }
    return ends + 1;
}

qsizetype CsvText::NextStart(qsizetype end) const
{
    const QByteArrayView bytes = file_.Bytes();
    const bool pair = end + 1 < bytes.size() && (bytes[end + 1] == '\r' || bytes[end + 1] == '\n');
    return end + (pair ? 2 : 1);
}

QByteArrayView CsvText::LineBytes(qsizetype i) const
{
    const qsizetype start = Start(i);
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
        choices << Shown(field.trimmed(), platform::kExcerptChars);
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

bool ReadsAmountsBySize(const Mapping& mapping) { return mapping[Payment] >= 0 && mapping[Deposit] >= 0; }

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
    return {
        lines->size(),
        [&text, mapping, lines](std::size_t i) { return TextsOf(text.Line((*lines)[i]), text.Separator(), mapping); },
        [&text, lines](std::size_t i) { return text.FileLine((*lines)[i]); }};
}

std::optional<Misfit> FirstMisfit(const CsvText& text, const Mapping& mapping, bool includesHeaderRow)
{
    const QChar separator = text.Separator();
    QString held;
    qsizetype width = 0; // line 0's fields
    qsizetype named = 0; // those up to its last that is not empty
    {
        const FieldViews first = Fields(text.Line(0), separator, held);
        width = first.size();
        named = width;
        while (named > 0 && IsEmptyField(first[named - 1]))
            --named;
    }
    // The fields a line must hold: its date's, and the first of those that payment and
    // deposit read. A line that ends early (an exporter that leaves out its empty last
    // fields) reads what it leaves out as empty, as trailing commas give; without its date
    // or any amount it would lose them. A field that line 0 too holds only as a trailing
    // empty field is never needed.
    const auto neededFor = [named](int at) { return at >= 0 && at < named ? qsizetype(at) + 1 : 0; };
    qsizetype amount = 0;
    for (const Target t : {Payment, Deposit}) {
        if (const qsizetype n = neededFor(mapping[t]); n > 0)
            amount = amount > 0 ? std::min(amount, n) : n;
    }
    const qsizetype needed = std::max(neededFor(mapping[Date]), amount);
    for (qsizetype i = FirstLine(includesHeaderRow); i < text.LineCount(); ++i) {
        // Most lines are known to fit by their bytes alone.
        const qsizetype count = FieldCount(text.LineBytes(i), separator);
        if ((count >= needed && count <= width) || !IsRowLine(text, i))
            continue;
        qsizetype fields = count;
        if (count > width) {
            const FieldViews all = Fields(text.Line(i), separator, held);
            fields = all.size();
            while (fields > width && IsEmptyField(all[fields - 1]))
                --fields;
            if (fields == width)
                continue;
        }
        return Misfit{text.FileLine(i), fields, width};
    }
    return std::nullopt;
}

QString MisfitMessage(const Misfit& misfit)
{
    const QString fields =
        misfit.fields == 1 ? QStringLiteral("1 field") : QStringLiteral("%1 fields").arg(misfit.fields);
    return QStringLiteral("Line %1 has %2 where the first line has %3. Nothing was imported.")
        .arg(misfit.line)
        .arg(fields)
        .arg(misfit.firstLineFields);
}

} // namespace csv
