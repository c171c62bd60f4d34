// A whole QIF file: the accounts it offers and, for the chosen one, every transaction as
// a record. All or nothing: a transaction whose date or amount cannot be read yields no
// records at all, only where it failed, so nothing reaches a ledger half-way.
#pragma once

#include "import/ImportText.h"
#include "model/cRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace qif {

// A QIF file as read: its bytes, decoded a transaction at a time.
using QifText = importer::ImportedBytes;

// The rows of the account list, in file order. The text is cut at every line that starts
// with "!Account"; each block is named by the second line of its header without its first
// letter. The first block is offered only when it holds transactions (a "!Type:" line
// naming a register: any type but a list's, such as Cat or Memorized): in multi-account
// exports it is the file's own list of accounts. A file without any "!Account" (a plain export starting with "!Type:")
// is one account named after the file: fileName without folder and extension.
QStringList ReadQifAccountNames(const QifText& text, const QString& fileName);
QStringList ReadQifAccountNames(QStringView text, const QString& fileName);

// A transaction the import refuses: its "D" line names no calendar date, or a "T" or
// "U" line holds no amount ("T$20.00", "T(8.00)").
struct QifRefusal {
    int transaction = 0; // its number within the account, from 1
    int line = 0; // the file line of the refused line, from 1
    bool amount = false; // a "T" or "U" line; else the "D" line
    QString text; // the line without its letter
};

// "Transaction 3 (line 17) has a date that cannot be read: "13/45/2021". Nothing was imported."
// ("... has an amount that cannot be read: ..." for an amount.)
QString QifRefusalMessage(const QifRefusal& refusal);

struct QifAccountRead {
    std::vector<cRecordPtr> records; // the account's transactions in file order; empty on error
    std::optional<QifRefusal> error;
    bool ok() const { return !error; }
};

// Every transaction of the account shown in row 'row' of ReadQifAccountNames, made as
// the kind-2 record constructor makes it (index 0, the time of day of the import). Row -1
// (no row chosen, as an empty list leaves it) takes the first "!Account" block; a file
// without any "!Account" is its one account for every row. A row past the list gives no
// records. A part without a line of a transaction's fields (D, P, T, U, N, L, M) is no
// transaction and is skipped: blank ones, header lines alone ("!Type:Bank" of an account
// without transactions), text that is no QIF. A transaction without any "D" line becomes a
// record without a date. A "!Type:" line of a list (its first word Cat, Category, Class,
// Memorized, Memorised, Security, Prices, Budget, Invitem, Template, Tag or Payee, case
// ignored) ends the transactions until the next "!Type:" line of any other type, which
// names a register: the list's entries are not read.
QifAccountRead ReadQifAccount(const QifText& text, int row);
QifAccountRead ReadQifAccount(QStringView text, int row);

} // namespace qif
