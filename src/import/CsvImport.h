// The CSV wizard's reading of a comma- or tab-separated text: its lines, its fields with
// their quotes, the seven column mappings and the entry-row texts that each line gives.
#pragma once

#include "import/ImportText.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace csv {

// The targets of the mapping, in the order the pop-ups are filled, preset and tested;
// target k fills entry-row cell k.
enum Target {
    Date = ledger::ColDate,
    Check = ledger::ColNumber,
    Payee = ledger::ColPayee,
    Category = ledger::ColCategory,
    Memo = ledger::ColMemo,
    Payment = ledger::ColPayment,
    Deposit = ledger::ColDeposit,
};
constexpr int kTargets = importer::kEntryCells;

struct TargetCaptions {
    const char* label; // beside the target's pop-up
    const char* heading; // of the target's preview column
};
inline constexpr std::array<TargetCaptions, kTargets> kTargetCaptions{{
    {"Date", "Date"},
    {"Check #", "Check"},
    {"Payee", "Payee"},
    {"Category", "Category"},
    {"Memo", "Memo"},
    {"Payment", "Payment"},
    {"Deposit", "Deposit"},
}};

// The last item of every pop-up but Date's: the target reads no field and its cell stays
// empty, as a bank file of Date, Description, Amount and Balance needs.
inline constexpr char kNoFieldItem[] = "(none)";

// The field position read for each target: kUnset while its pop-up has no selection,
// kNoField on "(none)".
using Mapping = std::array<int, kTargets>;
constexpr int kUnset = -1;
constexpr int kNoField = -2;

// The file cut into lines, kept once as its bytes: a CR or LF ends a line, and so does a
// pair of them (CR LF, LF CR, CR CR, LF LF), left to right, as importer::NormaliseLineEnds
// cuts a text. Leading blank lines are dropped so that line 0, which names the columns,
// has fields; other blank lines stay (the preview and the import skip them). When line 0
// holds a tab the file is tab-separated: its fields are cut at tabs only and its commas
// are text; otherwise they are cut at commas.
class CsvText {
public:
    CsvText() : CsvText(QString()) {}
    explicit CsvText(importer::ImportedBytes file);
    // A text at hand.
    explicit CsvText(const QString& text) : CsvText(importer::ImportedBytes(QStringView(text))) {}

    qsizetype LineCount() const { return qsizetype(ends_.size()); }
    // Line i decoded, without its line end; the view holds until the next call.
    QStringView Line(qsizetype i) const;
    // The bytes of line i, without its line end.
    QByteArrayView LineBytes(qsizetype i) const;
    QChar Separator() const { return separator_; }
    // The number of line i as a text editor numbers the file's lines, from 1: every CR, LF
    // or CR LF before it ends one line, so the blank lines dropped before line 0 and those
    // a pair of line ends leaves out count too.
    qsizetype FileLine(qsizetype i) const;

private:
    // Where line i starts in the bytes.
    qsizetype Start(qsizetype i) const;
    // Where the line after the line end at 'end' starts.
    qsizetype NextStart(qsizetype end) const;

    importer::ImportedBytes file_;
    qsizetype first_ = 0; // where line 0 starts
    std::vector<qsizetype> ends_; // where each line ends, at its line end or the end of the file
    QChar separator_ = u',';
    mutable importer::PieceDecoder decoder_;
};

// Separators between double quotes become "***comma***" and the quotes go, but for a
// doubled quote inside quotes, which stands for one quote of the text; an unclosed quote
// protects the separators to the end of the line.
QString HandleQuotes(QStringView line, QChar separator = u',');
// Every "***comma***" back to ",".
QString HandleComma(const QString& text);

// The items of every pop-up but for "(none)": the fields of line 0, trimmed, without their
// quotes, each cut to the excerpt a message would quote.
QStringList ColumnChoices(const CsvText& text);
// Target k maps field k while there are more than k choices; the rest map nothing.
// "(none)" is never preset.
Mapping PresetMapping(int choiceCount);
// Every pop-up has a selection, a field or "(none)".
bool IsComplete(const Mapping& mapping);
// "Import" works: every pop-up has a selection, the date reads a field, and so does the
// payment or the deposit.
bool CanImport(const Mapping& mapping);

// Whether payment and deposit are both read from fields, as a bank's Debit and Credit
// columns are: each is then read by its size, a sign the bank wrote before it dropped, so
// that "-50.00" under Debit is a payment and "-50.00" under Credit a deposit. With one
// of them on "(none)" the other keeps its sign, as a signed Amount column needs.
bool ReadsAmountsBySize(const Mapping& mapping);

// The preview rows: lines 0 to 6 (1 to 6 with the header box ticked), blank ones skipped,
// each text cut after 1,000 characters of its text (quoted commas restored). Payment and
// deposit show without the sign the import drops (ReadsAmountsBySize). Nothing while the
// mapping is incomplete (the preview then keeps what it shows).
std::optional<std::vector<importer::EntryTexts>> PreviewRows(const CsvText& text, const Mapping& mapping,
                                                             bool includesHeaderRow);
// The rows to commit through the entry row, one per line from line 0 (line 1 with the
// header box ticked) on that holds a non-empty field: the date field trimmed, the others
// as they stand, payment and deposit without their first "$" (the preview keeps it). A
// field past the end of its line, or of a target that maps nothing, reads as empty. The
// rows are made from text as they are asked for; text must outlive the source. With
// ReadsAmountsBySize, a payment or deposit that the entry row takes as an amount loses its
// sign ("-50.00" becomes "50.00"); one it refuses stays as written, for the message.
// Each row knows its file line (CsvText::FileLine), which a refusal names. FirstMisfit
// tells first whether every line fits.
importer::RowSource ImportRows(const CsvText& text, const Mapping& mapping, bool includesHeaderRow);

// A line that holds a transaction but does not fit line 0: it holds a field with text
// past line 0's last field (an unquoted thousands comma, "1,234.56", makes one), or ends
// before its date field or before every field that payment and deposit read. A line may
// end before other fields, which then read as empty. Fields are counted with their quotes
// handled; empty (or blank) fields past line 0's last are left out, as a trailing comma
// makes them, and a field that line 0 itself holds only as one of its own trailing empty
// fields is never needed.
struct Misfit {
    qsizetype line = 0; // as CsvText::FileLine numbers it
    qsizetype fields = 0; // the line's, trailing empty fields past line 0's last left out
    qsizetype firstLineFields = 0;
};
// The first such line from line 0 (line 1 with the header box ticked); none when all fit.
std::optional<Misfit> FirstMisfit(const CsvText& text, const Mapping& mapping, bool includesHeaderRow);
// "Line 5 has 4 fields where the first line has 3. Nothing was imported."
QString MisfitMessage(const Misfit& misfit);

} // namespace csv
