#include "import/QifFile.h"

#include <QFileInfo>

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

// One line of a block: CR LF, CR and LF each end a line. A line that ends in "^" followed
// by a line end closes its part (the account header or a transaction); the "^" is not
// part of the line. A "^" at the very end of the file closes nothing.
struct Line {
    QStringView text;
    qsizetype begin = 0;
    bool closesPart = false;
};

class Lines {
public:
    Lines(QStringView text, Span block) : text_(text.first(block.end)), pos_(block.begin) {}

    bool next(Line& line)
    {
        if (pos_ >= text_.size())
            return false;
        const qsizetype begin = pos_;
        qsizetype end = begin;
        while (end < text_.size() && text_[end] != kCR && text_[end] != kLF)
            ++end;
        const bool ended = end < text_.size();
        pos_ = end;
        if (ended)
            pos_ += (text_[end] == kCR && end + 1 < text_.size() && text_[end + 1] == kLF) ? 2 : 1;
        line.begin = begin;
        line.text = text_.sliced(begin, end - begin);
        line.closesPart = ended && line.text.endsWith(u'^');
        if (line.closesPart)
            line.text.chop(1);
        return true;
    }

private:
    QStringView text_;
    qsizetype pos_;
};

// The account name of a block: line 1 of its header without its first character.
QString HeaderName(QStringView text, Span block)
{
    Lines lines(text, block);
    Line line;
    if (!lines.next(line) || line.closesPart || !lines.next(line))
        return {};
    return line.text.mid(1).toString();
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
    for (size_t k = 2; k < blocks.size(); ++k)
        names << HeaderName(text, blocks[k]);
    return names;
}

QString QifDateErrorMessage(const QifDateError& error)
{
    return QStringLiteral("Transaction %1 (line %2) has a date that cannot be read: \"%3\". Nothing was imported.")
        .arg(error.transaction)
        .arg(error.line)
        .arg(error.dateText);
}

QifAccountRead ReadQifAccount(QStringView text, int row)
{
    const std::vector<Span> blocks = AccountBlocks(text);
    Span block = blocks[0];
    int firstPart = 0; // a file without "!Account" has no header: its first part is a transaction
    if (blocks.size() > 1) {
        const qsizetype k = qsizetype(row) + 2;
        if (k < 1 || k >= qsizetype(blocks.size()))
            return {};
        block = blocks[size_t(k)];
        firstPart = 1;
    }

    QifAccountRead out;
    int part = 0;
    int number = 0;
    QString transaction; // one transaction's lines joined by CR, as the record reader takes them
    bool blank = true;
    std::optional<Line> lastDateLine;

    // Makes the record of the part just read; false when its date cannot be read.
    const auto finishPart = [&]() {
        bool ok = true;
        if (part++ >= firstPart && !blank) {
            ++number;
            auto record = std::make_shared<cRecord>(2, transaction);
            // The last "D" line decides the date; one that names no date refuses the import.
            if (lastDateLine && !record->txDate) {
                out.records.clear();
                out.error = QifDateError{number, LineNumber(text, lastDateLine->begin),
                                         lastDateLine->text.mid(1).toString()};
                ok = false;
            } else {
                out.records.push_back(std::move(record));
            }
        }
        transaction.resize(0);
        blank = true;
        lastDateLine.reset();
        return ok;
    };

    Lines lines(text, block);
    for (Line line; lines.next(line);) {
        if (part >= firstPart) {
            transaction += line.text;
            transaction += kCR;
            if (blank && !line.text.trimmed().isEmpty())
                blank = false;
            if (!line.text.isEmpty() && line.text.front().toUpper() == u'D')
                lastDateLine = line;
        }
        if (line.closesPart && !finishPart())
            return out;
    }
    finishPart();
    return out;
}

} // namespace qif
