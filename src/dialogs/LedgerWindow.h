// What a dialog uses of the main window it acts on (the one the menu command put in
// Module1::useMyParent): its records in register order, the register refill, the
// unsaved-changes flag and the date range. The main window is one, so this folder needs
// nothing of the window class itself.
#pragma once

#include "model/cRecord.h"
#include "platform/Date.h"

#include <vector>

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
};
