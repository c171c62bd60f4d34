// What a dialog, report or import uses of the main window it acts on (the one the menu
// command put in Module1::useMyParent): its ledger (the records in register order, read as
// they stand and changed through the ledger's calls), the register list and its refill, the
// unsaved-changes flag, the date range and the entry row that imports commit through. The
// main window is one, so these folders need nothing of the window class itself.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <functional>
#include <optional>
#include <vector>

namespace ledger {
class Ledger;
}
namespace platform {
class Listbox;
}

class LedgerWindow {
public:
    virtual ~LedgerWindow() = default;
    // The ledger's records as they stand, and the ledger that changes them.
    virtual const std::vector<cRecordPtr>& Records() const = 0;
    virtual ledger::Ledger& Ledger() = 0;
    // Refills the register from the records, re-sorting them first when sort is true.
    virtual void FillList(bool sort) = 0;
    // The ledger now differs from its file.
    virtual void MarkChanged() = 0;
    // The range chosen in the date-range dialog: start at 00:00:00, end at 23:59:59.
    virtual void SetDateRange(const platform::Date& start, const platform::Date& end) = 0;
    // The last range chosen; none before the first.
    virtual std::optional<platform::Date> StartDate() const = 0;
    virtual std::optional<platform::Date> EndDate() const = 0;

    // The register list, which a report borrows as a scratch table, and one register row
    // appended to a list for a record (its result is the record's running balance).
    virtual platform::Listbox* RegisterList() = 0;
    virtual double FillListRecord(const cRecordPtr& rec, platform::Listbox* list) = 0;
    // Notes what the register shows now (its rows, the selected row, how far it is
    // scrolled) and returns what shows it so again with one refill, once a command that
    // borrowed the register has put the records back as they were.
    virtual std::function<void()> KeepRegisterView() = 0;

    // The entry row, by which typed and imported transactions alike become records: a
    // fresh row, its cells (row 0 of lbNewRecord) written, then the commit.
    virtual void NewRecordPushed(bool noEdit) = 0;
    virtual platform::Listbox* lbNewRecord() const = 0;
    virtual void RecordPushed() = 0;
    // The entry row is open on an existing record (Edit Record).
    virtual bool IsEditingRecord() const = 0;
    // Between BeginImport and EndImport every commit is checked and stored as a typed one
    // is, but the register is refilled once, at the end. EndImport(false) takes the
    // commits back out and closes the entry row, leaving the ledger as it was.
    virtual void BeginImport() = 0;
    // Between BeginImport and EndImport: new records read from an import's rows as Record
    // reads the entry row (entry::ReadEntryRow), appended in order as Record appends them
    // but without the entry row opened and closed for each; EndImport(true) then leaves
    // the entry row and the register as the last Record would.
    virtual void RecordImported(std::vector<cRecordPtr> records) = 0;
    virtual void EndImport(bool keep) = 0;
};
