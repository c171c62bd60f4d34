// What a dialog that changes a ledger uses of the main window it acts on (the one the
// menu command put in Module1::useMyParent): its records in register order, the
// register refill and the unsaved-changes flag. The main window hands one over while
// the dialog is open, so this folder needs nothing of the window class itself.
#pragma once

#include "model/cRecord.h"

#include <vector>

class LedgerWindow {
public:
    virtual ~LedgerWindow() = default;
    virtual std::vector<cRecordPtr>& Records() = 0;
    // Refills the register from the records, re-sorting them first when sort is true.
    virtual void FillList(bool sort) = 0;
    // The ledger now differs from its file.
    virtual void MarkChanged() = 0;
};
