// A main window for tests of the dialogs, reports and importers that act on one: it holds
// records, notes the refills and changes asked of it in calls, and does nothing else. A
// test overrides what it needs more of.
#pragma once

#include "dialogs/LedgerWindow.h"
#include "ledger/Ledger.h"

#include <QStringList>

class StubLedgerWindow : public LedgerWindow {
public:
    ledger::Ledger records;
    QStringList calls;

    const std::vector<cRecordPtr>& Records() const override { return records.Records(); }
    ledger::Ledger& Ledger() override { return records; }
    void FillList(bool sort) override { calls << (sort ? "FillList(true)" : "FillList(false)"); }
    void MarkChanged() override { calls << "MarkChanged"; }
    void SetDateRange(const platform::Date&, const platform::Date&) override { calls << "SetDateRange"; }
    std::optional<platform::Date> StartDate() const override { return std::nullopt; }
    std::optional<platform::Date> EndDate() const override { return std::nullopt; }
    platform::Listbox* RegisterList() override { return nullptr; }
    double FillListRecord(const cRecordPtr&, platform::Listbox*) override { return 0; }
    std::function<void()> KeepRegisterView() override
    {
        return [] {};
    }
    void NewRecordPushed(bool) override {}
    platform::Listbox* lbNewRecord() const override { return nullptr; }
    void RecordPushed() override {}
    bool IsEditingRecord() const override { return false; }
    void BeginImport() override {}
    void RecordImported(std::vector<cRecordPtr>) override {}
    void EndImport(bool) override {}
};
