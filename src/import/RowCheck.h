// Whether the entry row would take every row of an import, checked before the first one
// is committed, so an import goes in whole or not at all.
#pragma once

#include "import/ImportText.h"
#include "model/cRecord.h"
#include "platform/Date.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace importer {

// A row the entry row would refuse at Record, and the cell it would refuse it for.
struct RowRefusal {
    int transaction = 0; // its number among the rows, from 1
    int cell = ledger::ColDate; // ledger::ColDate, ColPayment or ColDeposit
    QString text; // the cell's text
    qsizetype line = 0; // the file line it comes from (RowSource::line); 0 when none
};

// The first row the entry row's checks at Record refuse (a date that names no day, an
// amount that is not a number), none when every row passes.
std::optional<RowRefusal> FirstRefusedRow(const RowSource& rows, const platform::Date& now);
std::optional<RowRefusal> FirstRefusedRow(const std::vector<EntryTexts>& rows, const platform::Date& now);

// The new records the entry row would make of the rows, each row made once and read as
// Record reads it (entry::ReadEntryRow), in order; or, when Record would refuse a row,
// the first it refuses and no records.
struct RowRecords {
    std::vector<cRecordPtr> records;
    std::optional<RowRefusal> refused;
};
RowRecords ReadRows(const RowSource& rows, const platform::Date& now);

// "Transaction 3 has a date that cannot be read: "12/05/24/2024". Nothing was imported.",
// "Transaction 3 (line 4) has ..." for a row of a file.
QString RefusalMessage(const RowRefusal& refusal);

// Said when an imported file holds no transaction at all, naming the file (without its
// folder): "No transaction was found in "Bank.csv". Nothing was imported." When the
// file's other accounts may hold some, the account is named too: "No transaction was
// found in the account "Savings" of "Two.qif". Nothing was imported."
QString NothingFoundMessage(const QString& path, const QString& account = {});

} // namespace importer
