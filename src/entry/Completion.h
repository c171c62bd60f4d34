// Type-ahead completion of the entry row: what a change of a cell's text proposes from
// the ledger's earlier records (newest first) and the category list, and which other
// cells of the row it fills or empties. A function of the ledger alone, so the window's
// text-change handler only applies the result.
#pragma once

#include "entry/CompletionIndex.h"
#include "ledger/Columns.h"
#include "model/cCategory.h"
#include "model/cRecord.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace entry {

// The entry row's cells are the register's columns.
using Column = ledger::RegisterColumn;
using ledger::ColBalance;
using ledger::ColCategory;
using ledger::ColDate;
using ledger::ColDeposit;
using ledger::ColMemo;
using ledger::ColNumber;
using ledger::ColPayee;
using ledger::ColPayment;

// A candidate completes the typed text when it begins with it, ignoring case. An empty
// typed text matches every candidate; a shorter candidate never matches.
bool MatchesTyped(const QString& candidate, const QString& typed);

// The scan the index answers for: position of the newest record (from the end of the
// ledger) whose field begins with typed, or -1.
qsizetype FindNewestRecord(const std::vector<cRecordPtr>& records, Field field, const QString& typed);

// Position of the newest record whose category begins with typed and whose payee equals
// payee (whole text, ignoring case), or -1.
qsizetype FindNewestCategoryOfPayee(const std::vector<cRecordPtr>& records, const QString& typed, const QString& payee);

// Position of the first category of the list whose name begins with typed, or -1.
qsizetype FindCategoryName(const std::vector<cCategory>& categories, const QString& typed);

// The texts of cells 0 to 6 of the entry row as they stand after the change.
using RowTexts = std::array<QString, 7>;

struct EntryFlags {
    bool didBackKey = false;
    bool newRecordIsTouched = false;
    bool newRecordMemoIsTouched = false;
};

// What one text change of the edited cell leads to.
struct CompletionStep {
    bool proposes = false; // the editor's text becomes 'text', typed part kept, rest selected
    QString text; // the candidate exactly as stored
    int selectionStart = 0; // the number of characters typed
    int selectionLength = 0; // the rest of the candidate
    std::vector<std::pair<int, QString>> fills; // other cells of the row to write, in order
    bool clearBackKey = false; // the change ends by clearing didBackKey
};

// index, when given, is an index of records (CompletionIndex) and answers in place of the scans.
CompletionStep CompleteChange(const std::vector<cRecordPtr>& records, const std::vector<cCategory>& categories,
                              int column, const RowTexts& cells, const EntryFlags& flags,
                              const CompletionIndex* index = nullptr);

} // namespace entry
