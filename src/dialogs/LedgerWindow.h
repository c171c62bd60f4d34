// What a dialog or report uses of the main window it acts on (the one the menu command
// put in Module1::useMyParent): its records in register order, the register list and its
// refill, the unsaved-changes flag and the date range. The main window is one, so these
// folders need nothing of the window class itself.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class Listbox;
}

class LedgerWindow {
public:
    virtual ~LedgerWindow() = default;
    virtual std::vector<cRecordPtr>& Records() = 0;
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
};
