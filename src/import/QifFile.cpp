#include "import/QifFile.h"

#include "import/RowCheck.h"

#include <QFileInfo>

#include <algorithm>

namespace qif {
namespace {

constexpr QStringView kAccount = u"!Account";
constexpr QChar kCR(13);
constexpr QChar kLF(10);

struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// The blocks between the "!Account" marks: block 0 before the first one, block k after
// the k-th. Positions in the text; nothing is copied.
std::vector<Span> AccountBlocks(QStringView text)
{
    std::vector<Span> blocks;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(kAccount, from)) >= 0; from = at + kAccount.size())
        blocks.push_back({from, at});
    blocks.push_back({from, text.size()});
    return blocks;
}

bool IsLineEnd(QChar c) { return c == kCR || c == kLF; }

// Where the line that starts at 'from' ends (its CR or LF), or the end of the text.
qsizetype LineEnd(QStringView text, qsizetype from)
{
    while (from < text.size() && !IsLineEnd(text[from]))
        ++from;
    return from;
}

// Past the line end at 'at': CR LF counts as one line end.
qsizetype NextLine(QStringView text, qsizetype at)
{
    return at + ((text[at] == kCR && at + 1 < text.size() && text[at + 1] == kLF) ? 2 : 1);
}

// The parts of a block: a "^" followed by a line end closes the account header or a
// transaction, and is not part of it; a "^" at the very end of the text closes nothing.
class Parts {
public:
    Parts(QStringView text, Span block) : text_(text.first(block.end)), pos_(block.begin) {}

    bool next(Span& part)
    {
        if (done_)
            return false;
        for (qsizetype caret = pos_; (caret = text_.indexOf(u'^', caret)) >= 0; ++caret) {
            if (caret + 1 < text_.size() && IsLineEnd(text_[caret + 1])) {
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
    QStringView text_;
    qsizetype pos_;
    bool done_ = false;
};

// The account name of a block: line 1 of its header without its first character.
QString HeaderName(QStringView text, Span block)
{
    Span header;
    Parts(text, block).next(header);
    const QStringView h = text.sliced(header.begin, header.end - header.begin);
    const qsizetype end0 = LineEnd(h, 0);
    if (end0 == h.size())
        return {};
    const qsizetype begin1 = NextLine(h, end0);
    return h.sliced(begin1, LineEnd(h, begin1) - begin1).mid(1).toString();
}

// Whether a line starts at position at: the start of the text or after a line end.
bool AtLineStart(QStringView text, qsizetype at) { return at == 0 || IsLineEnd(text[at - 1]); }

// Whether a block holds transactions: they follow a "!Type:" line. The list of accounts
// that multi-account exports write before the accounts themselves has none.
bool HoldsTransactions(QStringView text, Span block)
{
    const QStringView b = text.first(block.end);
    for (qsizetype at = block.begin; (at = b.indexOf(u"!Type:", at, Qt::CaseInsensitive)) >= 0; ++at) {
        if (AtLineStart(text, at))
            return true;
    }
    return false;
}

// The blocks the account list offers, in its row order. Block 1 is the leading list of
// accounts, not offered, unless it holds transactions: files without such a list start
// with their first account. A file without any "!Account" is one account, block 0.
std::vector<size_t> OfferedBlocks(QStringView text, const std::vector<Span>& blocks)
{
    if (blocks.size() == 1)
        return {0};
    std::vector<size_t> offered;
    if (HoldsTransactions(text, blocks[1]))
        offered.push_back(1);
    for (size_t k = 2; k < blocks.size(); ++k)
        offered.push_back(k);
    return offered;
}

// A part of header lines only ("!Type:Bank" of an account without transactions, the
// "!Clear:AutoSwitch" after the list) is no transaction.
bool OnlyHeaderLines(QStringView part)
{
    for (qsizetype begin = 0; begin < part.size();) {
        const qsizetype end = LineEnd(part, begin);
        if (!part.sliced(begin, end - begin).trimmed().isEmpty() && part[begin] != u'!')
            return false;
        begin = end < part.size() ? end + 1 : end;
    }
    return true;
}

// The last "D" line of a transaction, if it has one.
std::optional<Span> LastDateLine(QStringView text, Span part)
{
    std::optional<Span> found;
    for (qsizetype begin = part.begin; begin < part.end;) {
        const qsizetype end = std::min(LineEnd(text, begin), part.end);
        if (text[begin] == u'D' || text[begin] == u'd')
            found = Span{begin, end};
        begin = end < part.end ? NextLine(text, end) : part.end;
    }
    return found;
}

// File line (from 1) of a position; CR LF counts as one line end.
int LineNumber(QStringView text, qsizetype pos)
{
    int line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == kLF || (text[i] == kCR && !(i + 1 < text.size() && text[i + 1] == kLF)))
            ++line;
    }
    return line;
}

} // namespace

QStringList ReadQifAccountNames(QStringView text, const QString& fileName)
{
    const std::vector<Span> blocks = AccountBlocks(text);
    if (blocks.size() == 1)
        return {QFileInfo(fileName).completeBaseName()};
    QStringList names;
    for (size_t k : OfferedBlocks(text, blocks))
        names << HeaderName(text, blocks[k]);
    return names;
}

QString QifDateErrorMessage(const QifDateError& error)
{
    return QStringLiteral("Transaction %1 (line %2) has a date that cannot be read: %3. Nothing was imported.")
        .arg(error.transaction)
        .arg(error.line)
        .arg(importer::QuoteRefused(error.dateText));
}

QifAccountRead ReadQifAccount(QStringView text, int row)
{
    const std::vector<Span> blocks = AccountBlocks(text);
    const std::vector<size_t> offered = OfferedBlocks(text, blocks);
    size_t k = 0;
    if (row >= 0 && size_t(row) < offered.size())
        k = offered[size_t(row)];
    else if (row == -1 && blocks.size() > 1)
        k = 1; // nothing chosen, which an empty list leaves: the first "!Account" block
    else if (blocks.size() > 1)
        return {};
    const Span block = blocks[k];
    const int firstPart = k == 0 ? 0 : 1; // without "!Account" there is no header: its first part is a transaction

    QifAccountRead out;
    Parts parts(text, block);
    int number = 0;
    Span part;
    for (int index = 0; parts.next(part); ++index) {
        const QStringView slice = text.sliced(part.begin, part.end - part.begin);
        if (index < firstPart || slice.trimmed().isEmpty() || OnlyHeaderLines(slice))
            continue;
        ++number;
        // The record reader takes the transaction as it stands in the file, its lines
        // ending in CR, LF or both: a view of the text, not a copy.
        auto record = std::make_shared<cRecord>(2, QString::fromRawData(slice.data(), slice.size()));
        if (!record->txDate) {
            // A "D" line that names no date (the last one decides) refuses the whole import.
            if (const std::optional<Span> date = LastDateLine(text, part)) {
                const QStringView dateText = text.sliced(date->begin + 1, date->end - date->begin - 1);
                out.records.clear();
                out.error = QifDateError{number, LineNumber(text, date->begin), dateText.toString()};
                return out;
            }
        }
        out.records.push_back(std::move(record));
    }
    return out;
}

} // namespace qif
