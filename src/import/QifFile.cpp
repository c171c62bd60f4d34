#include "import/QifFile.h"

#include "import/ImportText.h"
#include "import/RowCheck.h"
#include "platform/Text.h"
#include "model/QifTransaction.h"
#include "model/RecordBlocks.h"
#include "model/TextInterner.h"
#include "platform/Memory.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace qif {
namespace {

// The file is searched in its bytes: its structure (line ends, "^", "!Account", the "!"
// of "!Type:" lines) is ASCII, which no other character of UTF-8 or Windows-1252 holds.
// What is read as text (names, types, transactions) is decoded a piece at a time.
constexpr QByteArrayView kAccount = "!Account";
constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

char16_t Unit(QByteArrayView text, qsizetype i) { return uchar(text[i]); }
char16_t Unit(QStringView text, qsizetype i) { return text[i].unicode(); }

template <class View>
bool IsLineEndAt(View text, qsizetype i)
{
    const char16_t c = Unit(text, i);
    return c == kCR || c == kLF;
}

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

using importer::PieceDecoder;

// Where the byte c first stands in text from position from on, or -1: memchr, which
// Qt 6.4's search for one byte is not.
qsizetype IndexOf(QByteArrayView text, char c, qsizetype from)
{
    if (from >= text.size())
        return -1;
    const void* at = std::memchr(text.data() + from, c, std::size_t(text.size() - from));
    return at ? static_cast<const char*>(at) - text.data() : -1;
}

// Whether a line starts at position at: the start of the text or after a line end.
bool AtLineStart(QByteArrayView text, qsizetype at) { return at == 0 || IsLineEndAt(text, at - 1); }

// The blocks between the "!Account" lines: block 0 before the first one, block k after
// the k-th. Positions in the text; nothing is copied. Only a line that starts with
// "!Account" counts: a memo or payee that mentions it is text.
std::vector<Span> AccountBlocks(QByteArrayView text)
{
    std::vector<Span> blocks;
    qsizetype from = 0;
    for (qsizetype at = 0; (at = IndexOf(text, '!', at)) >= 0; ++at) {
        if (!AtLineStart(text, at) || !text.sliced(at).startsWith(kAccount))
            continue;
        blocks.push_back({from, at});
        from = at + kAccount.size();
    }
    blocks.push_back({from, text.size()});
    return blocks;
}

// Where the line that starts at 'from' ends (its CR or LF), or the end of the text.
template <class View>
qsizetype LineEnd(View text, qsizetype from)
{
    while (from < text.size() && !IsLineEndAt(text, from))
        ++from;
    return from;
}

// Past the line end at 'at': CR LF counts as one line end.
qsizetype NextLine(QByteArrayView text, qsizetype at)
{
    return at + ((Unit(text, at) == kCR && at + 1 < text.size() && Unit(text, at + 1) == kLF) ? 2 : 1);
}

// The parts of a block: a "^" followed by a line end closes the account header or a
// transaction, and is not part of it; a "^" at the very end of the text closes nothing.
class Parts {
public:
    Parts(QByteArrayView text, Span block) : text_(text.first(block.end)), pos_(block.begin) {}

    bool next(Span& part)
    {
        if (done_)
            return false;
        for (qsizetype caret = pos_; (caret = IndexOf(text_, '^', caret)) >= 0; ++caret) {
            if (caret + 1 < text_.size() && IsLineEndAt(text_, caret + 1)) {
                part = {pos_, caret};
                pos_ = caret + 1;
                return true;
            }
        }
        part = {pos_, text_.size()};
        done_ = true;
        return true;
    }

private:
    QByteArrayView text_;
    qsizetype pos_;
    bool done_ = false;
};

// The account name of a block: line 1 of its header without its first character.
QString HeaderName(QByteArrayView text, Span block, PieceDecoder& decoder)
{
    Span header;
    Parts(text, block).next(header);
    const QByteArrayView h = text.sliced(header.begin, header.end - header.begin);
    const qsizetype end0 = LineEnd(h, 0);
    if (end0 == h.size())
        return {};
    const qsizetype begin1 = NextLine(h, end0);
    return decoder.Text(h.sliced(begin1, LineEnd(h, begin1) - begin1)).mid(1);
}

// A "!Type:" line that starts a section of the file, and whether the section is a
// register of transactions.
struct TypeLine {
    qsizetype at = 0;
    bool transactions = false;
};

// Whether a "!Type:" names a list rather than a register: its first word, case ignored,
// is one of the lists' names ("Memorized Payee" is a list, "Credit Card" a register).
bool IsListType(QStringView type)
{
    static constexpr QStringView kLists[] = {u"Cat",       u"Category", u"Class",  u"Memorized",
                                             u"Memorised", u"Security", u"Prices", u"Budget",
                                             u"Invitem",   u"Template", u"Tag",    u"Payee"};
    qsizetype end = 0;
    while (end < type.size() && !type[end].isSpace())
        ++end;
    const QStringView word = type.first(end);
    return std::any_of(std::begin(kLists), std::end(kLists),
                       [word](QStringView l) { return word.compare(l, Qt::CaseInsensitive) == 0; });
}

// The "!Type:" lines of a span, in order. The types of lists (categories, classes, tags,
// payees, memorized transactions, securities ...) hold entries that are no transactions
// even where they have "D" or "T" lines; every other type is a register of transactions,
// named as the writer pleases (Bank, CCard, Checking, Credit Card, Savings ...).
std::vector<TypeLine> TypeLines(QByteArrayView text, Span span, PieceDecoder& decoder)
{
    static constexpr QStringView kType = u"!Type:";
    std::vector<TypeLine> lines;
    const QByteArrayView s = text.first(span.end);
    // Found by their "!", which a search finds far faster than a text without regard to case.
    for (qsizetype at = span.begin; (at = IndexOf(s, '!', at)) >= 0; ++at) {
        if (!AtLineStart(text, at))
            continue;
        const QString& line = decoder.Text(s.sliced(at, LineEnd(s, at) - at));
        if (!line.startsWith(kType, Qt::CaseInsensitive))
            continue;
        lines.push_back({at, !IsListType(QStringView(line).sliced(kType.size()).trimmed())});
    }
    return lines;
}

// Whether a block holds transactions: they follow a "!Type:" line naming a register. The
// list of accounts that multi-account exports write before the accounts themselves has none.
bool HoldsTransactions(QByteArrayView text, Span block, PieceDecoder& decoder)
{
    const std::vector<TypeLine> types = TypeLines(text, block, decoder);
    return std::any_of(types.begin(), types.end(), [](const TypeLine& t) { return t.transactions; });
}

// The sections of a span that hold transactions: all of it but what follows a "!Type:"
// line of a list, up to the next "!Type:" line of a register. Text before any "!Type:"
// line counts as transactions, as files that name no type are read.
std::vector<Span> TransactionSections(QByteArrayView text, Span span, PieceDecoder& decoder)
{
    std::vector<Span> sections;
    Span current = span;
    bool on = true;
    for (const TypeLine& t : TypeLines(text, span, decoder)) {
        if (on)
            sections.push_back({current.begin, t.at});
        current.begin = t.at;
        on = t.transactions;
    }
    if (on)
        sections.push_back(current);
    return sections;
}

// The blocks the account list offers, in its row order. Block 1 is the leading list of
// accounts, not offered, unless it holds transactions: files without such a list start
// with their first account. A file without any "!Account" is one account, block 0.
std::vector<size_t> OfferedBlocks(QByteArrayView text, const std::vector<Span>& blocks, PieceDecoder& decoder)
{
    if (blocks.size() == 1)
        return {0};
    std::vector<size_t> offered;
    if (HoldsTransactions(text, blocks[1], decoder))
        offered.push_back(1);
    for (size_t k = 2; k < blocks.size(); ++k)
        offered.push_back(k);
    return offered;
}

// Whether a part holds a line of a transaction's fields (D, P, T, U, N, L or M, in any
// case). Header lines alone ("!Type:Bank" of an account without transactions, the
// "!Clear:AutoSwitch" after the list) and text that is no QIF at all hold none, and are
// no transaction: made one, they would add a blank record.
bool HoldsFieldLine(QStringView part)
{
    for (qsizetype begin = 0; begin < part.size();) {
        const qsizetype end = LineEnd(part, begin);
        if (FieldOf(part.sliced(begin, end - begin)))
            return true;
        begin = end < part.size() ? end + 1 : end;
    }
    return false;
}

// About how many transactions a span holds, to make the array of records once: the "^"
// that close a part (followed by a line end) after something other than another "^" and
// line ends. A file of carets alone then asks for nothing.
std::size_t ExpectedTransactions(QByteArrayView span)
{
    std::size_t n = 0;
    for (qsizetype at = 0; (at = IndexOf(span, '^', at)) >= 0; ++at) {
        if (at + 1 >= span.size() || !IsLineEndAt(span, at + 1))
            continue;
        qsizetype before = at - 1;
        while (before >= 0 && IsLineEndAt(span, before))
            --before;
        if (before >= 0 && span[before] != '^')
            ++n;
    }
    return n;
}

// Line (from 1) of a position; CR LF counts as one line end.
template <class View>
int LineNumber(View text, qsizetype pos)
{
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        const char16_t c = Unit(text, i);
        if (c == kLF || (c == kCR && !(i + 1 < text.size() && Unit(text, i + 1) == kLF)))
            ++line;
    }
    return line;
}

} // namespace

QStringList ReadQifAccountNames(const QifText& file, const QString& fileName)
{
    const QByteArrayView text = file.Bytes();
    const std::vector<Span> blocks = AccountBlocks(text);
    if (blocks.size() == 1)
        return {QFileInfo(fileName).completeBaseName()};
    PieceDecoder decoder(file.IsUtf8());
    QStringList names;
    for (size_t k : OfferedBlocks(text, blocks, decoder))
        names << HeaderName(text, blocks[k], decoder);
    return names;
}

QStringList ReadQifAccountNames(QStringView text, const QString& fileName)
{
    return ReadQifAccountNames(QifText(text), fileName);
}

QString QifRefusalMessage(const QifRefusal& refusal)
{
    const QString what = refusal.amount ? QStringLiteral("an amount") : QStringLiteral("a date");
    return QStringLiteral("Transaction %1 (line %2) has %3 that cannot be read: %4. Nothing was imported.")
        .arg(refusal.transaction)
        .arg(refusal.line)
        .arg(what, platform::QuotedExcerpt(refusal.text));
}

QifAccountRead ReadQifAccount(const QifText& file, int row)
{
    const QByteArrayView text = file.Bytes();
    PieceDecoder decoder(file.IsUtf8());
    const std::vector<Span> blocks = AccountBlocks(text);
    const std::vector<size_t> offered = OfferedBlocks(text, blocks, decoder);
    size_t k = 0;
    if (row >= 0 && size_t(row) < offered.size())
        k = offered[size_t(row)];
    else if (row == -1 && blocks.size() > 1)
        k = 1; // nothing chosen, which an empty list leaves: the first "!Account" block
    else if (blocks.size() > 1)
        return {};
    Span block = blocks[k];
    if (k != 0) {
        // After "!Account" the first part is the account's header; without it, a transaction.
        Span header;
        Parts(text, block).next(header);
        block.begin = std::min(header.end + 1, block.end);
    }

    QifAccountRead out;
    const platform::Date now = platform::Date::Now();
    // As a ledger file's open makes its records: in blocks, into an array made at about
    // its final size, the payees and categories that repeat shared.
    const std::size_t expected = ExpectedTransactions(text.sliced(block.begin, block.end - block.begin)) + 1;
    RecordBlocks made(expected);
    out.records.reserve(expected);
    platform::PrepareForFilling(out.records.data(), expected * sizeof(cRecordPtr));
    TextInterner shared;
    int number = 0;
    for (const Span section : TransactionSections(text, block, decoder)) {
        Parts parts(text, section);
        for (Span part; parts.next(part);) {
            // The transaction as it stands in the file, its lines ending in CR, LF or both.
            const QString& slice = decoder.Text(text.sliced(part.begin, part.end - part.begin));
            if (!HoldsFieldLine(slice))
                continue;
            ++number;
            qif::QifTransaction t = ReadQifTransaction(slice, now, &shared);
            // A "D" line that names no date (the last one decides), or a "T" or "U" line
            // that is no amount, refuses the whole import: the first such line is named.
            std::optional<qsizetype> refused = t.badAmountLine;
            const bool badDate = !t.date && t.dateLine && (!refused || *t.dateLine < *refused);
            if (badDate)
                refused = t.dateLine;
            if (refused) {
                const qsizetype at = *refused;
                const QStringView line = QStringView(slice).sliced(at + 1, LineEnd(QStringView(slice), at) - at - 1);
                out.records.clear();
                // No line end runs across the start of a part, which follows a "^", a "!Type:"
                // line's end or "!Account".
                const int fileLine = LineNumber(text, part.begin) + LineNumber(QStringView(slice), at) - 1;
                out.error = QifRefusal{number, fileLine, !badDate, line.toString()};
                return out;
            }
            cRecordPtr rec = made.Next();
            *rec = cRecord(std::move(t));
            out.records.push_back(std::move(rec));
        }
    }
    return out;
}

QifAccountRead ReadQifAccount(QStringView text, int row) { return ReadQifAccount(QifText(text), row); }

} // namespace qif
