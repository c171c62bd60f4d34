// What the report window tests share: the grid and a report as lines of cell texts, and
// a modal hook that runs a script on each dialog a command shows, by its class.
#pragma once

#include "ReportFixture.h"
#include "platform/widgets/Listbox.h"
#include "platform/widgets/ModalWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <functional>
#include <gtest/gtest.h>

namespace reptest {

// One line per row of a list, its cells joined by "|".
inline std::vector<std::string> ListLines(const platform::Listbox& list)
{
    std::vector<std::string> out;
    for (int r = 0; r < list.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list.ColumnCount(); ++c)
            cells << list.Cell(r, c);
        out.push_back(cells.join(u'|').toStdString());
    }
    return out;
}

// The same for a report's rows, without their kinds: what its grid must show.
inline std::vector<std::string> CellLines(const reports::Report& report)
{
    std::vector<std::string> out;
    for (const reports::ReportRow& row : report.Rows()) {
        QStringList cells;
        for (int c = 0; c < report.ColumnCount(); ++c)
            cells << row.cells[std::size_t(c)];
        out.push_back(cells.join(u'|').toStdString());
    }
    return out;
}

// While it lives, every modal dialog is shown and handed to the script for its class
// (the first whose cast succeeds); a dialog that no script takes fails the test.
class ModalScripts {
public:
    template <class Dialog>
    ModalScripts& On(std::function<void(Dialog&)> script)
    {
        scripts_.push_back([script](QDialog& d) {
            auto* dialog = qobject_cast<Dialog*>(&d);
            if (dialog)
                script(*dialog);
            return dialog != nullptr;
        });
        return *this;
    }

private:
    std::vector<std::function<bool(QDialog&)>> scripts_;
    platform::ScopedModalHook hook_{[this](QDialog& d) {
        d.show();
        bool taken = false;
        for (const auto& script : scripts_)
            if ((taken = script(d)))
                break;
        EXPECT_TRUE(taken) << "no script for " << d.metaObject()->className();
        const int result = d.result();
        d.hide();
        return result;
    }};
};

// Closed dialogs are deleted later; this frees them now.
inline void FreeClosedDialogs() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace reptest
