// Shared fixture of the main-window tests: a fresh window with scripted dialogs.
#pragma once

#include "LedgerFixtures.h"
#include "dialogs/DialogSlots.h"
#include "ledger/Ledger.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace regtest {

using testledger::Day;

inline cRecordPtr Rec(std::optional<platform::Date> date, QString payee, double amount, std::int64_t index = 0,
                      std::int64_t check = 0, QString category = {}, QString memo = {})
{
    // Rec takes the register index right after the amount, while MakeRecord takes the check number
    // there; Rec reorders the arguments so a test can give an index without a check number.
    return testledger::MakeRecord(date, std::move(payee), amount, check, std::move(category), std::move(memo), index);
}

// One register row as the user reads it.
inline QStringList Row(const Window1& w, int row)
{
    QStringList cells;
    // Columns 0 to 7, date through balance, as the register shows them.
    for (int c = 0; c < 8; ++c)
        cells << w.Listbox1()->Cell(row, c);
    return cells;
}

inline QStringList Column(const Window1& w, int column)
{
    QStringList cells;
    for (int r = 0; r < w.Listbox1()->RowCount(); ++r)
        cells << w.Listbox1()->Cell(r, column);
    return cells;
}

class WindowTest : public ::testing::Test {
protected:
    // It is mutable so that the const Messages() can call through it.
    mutable platform::ScopedScriptedDialogs script;
    // Declared after script, the window is built once the dialogs are scripted and is destroyed
    // before the script ends.
    std::unique_ptr<Window1> w = std::make_unique<Window1>();
    QTemporaryDir dir;

    // This runs before the members are destroyed and clears the static Module1::useMyParent, so no
    // later test starts with what this window left there.
    ~WindowTest() override { Module1::useMyParent = nullptr; }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Puts records into the window as a loaded ledger is shown.
    void Load(std::vector<cRecordPtr> records)
    {
        w->Ledger().ReplaceAll(std::move(records));
        // Passing true sorts the ledger first, which reorders and renumbers the records before
        // they are shown.
        w->FillList(true);
    }

    QString Title() const { return w->windowTitle(); }
    QStringList Messages() const { return script->Messages(); }
};

} // namespace regtest
