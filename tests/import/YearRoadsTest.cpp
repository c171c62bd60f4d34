// A year as each road into a ledger reads it: typed into the entry row, a QIF file and a
// CSV file, driven through the windows' handlers. One table, one answer on every road.
#include "../dialogs/ModalScript.h"
#include "LedgerFixtures.h"
#include "import/frmCSVImport.h"
#include "import/frmQIFImport.h"
#include "dialogs/DialogSlots.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"

#include <QCheckBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using dialogtest::ScriptedModal;
using platform::Date;

namespace {

const Date kToday = Date::FromFields(2024, 3, 20, 10, 30, 0);

class YearRoads : public ::testing::Test {
protected:
    platform::ScopedScriptedDialogs dialogs;
    std::unique_ptr<Window1> w;
    QTemporaryDir dir;

    void SetUp() override { Date::SetNowForTesting(&kToday); }

    void TearDown() override
    {
        Fresh();
        w.reset();
        Module1::useMyParent = nullptr;
        Date::SetNowForTesting(nullptr);
    }

    // An empty ledger window, and no message shown yet.
    void Fresh()
    {
        if (w)
            w->isDirty = false;
        w = std::make_unique<Window1>();
        dialogtest::FreeClosedDialogs();
        dialogs->shown.clear();
    }

    // The one register row's date, or the messages shown instead.
    QString Outcome()
    {
        if (!dialogs->Messages().isEmpty())
            return dialogs->Messages().join(u'\n');
        const platform::Listbox* list = w->Listbox1();
        return list->RowCount() == 1 ? list->Cell(0, 0) : QStringLiteral("%1 rows").arg(list->RowCount());
    }

    QString File(const char* name, const QString& text)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(testledger::WriteAll(path, text.toUtf8()));
        return path;
    }

    QString Typed(const QString& date)
    {
        Fresh();
        w->NewRecordPushed(true);
        w->lbNewRecord()->SetCell(0, 0, date);
        w->lbNewRecord()->SetCell(0, 2, QStringLiteral("Shop"));
        w->lbNewRecord()->SetCell(0, 5, QStringLiteral("1.00"));
        w->RecordPushed();
        return Outcome();
    }

    QString Qif(const QString& date)
    {
        Fresh();
        dialogs->files.push_back(File("year.qif", "!Type:Bank\r\nD" + date + "\r\nT-1.00\r\nPShop\r\n^\r\n"));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmQIFImport&>(d);
            f.Timer1_Action();
            f.PushButton1_Action();
        });
        w->_mnuImportQIF_Action();
        return Outcome();
    }

    QString Csv(const QString& date)
    {
        Fresh();
        dialogs->files.push_back(
            File("year.csv", "Date,Check,Payee,Category,Memo,Payment,Deposit\r\n" + date + ",,Shop,,,1.00,\r\n"));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            f.CheckBox1()->setChecked(true);
            f.PushButton2_Action();
        });
        w->_mnuImportCSV_Action();
        return Outcome();
    }
};

} // namespace

TEST_F(YearRoads, ATwoDigitYearNamesTheNearestCenturyOnEveryRoad)
{
    const struct {
        const char* text;
        const char* date;
        bool qifOnly = false; // QIF's apostrophe: no date text on the other roads
    } cases[] = {
        {"3/15/69", "3/15/1969"},       {"3/15/99", "3/15/1999"},        {"3/15/00", "3/15/2000"},
        {"3/15/68", "3/15/2068"},       {"3/15/ 5", "3/15/2005"}, // a year padded with a blank is two digits
        {"3/15/7", "3/15/0007"}, // one digit: the year as written
        {"3/15/2024", "3/15/2024"},     {"03/18/24 10:15", "3/18/2024"}, // a time of day after the date, as banks write it
        {"3/15'04", "3/15/2004", true}, // after an apostrophe always 20yy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QString date = QString::fromUtf8(c.date);
        EXPECT_EQ(Typed(text), c.qifOnly ? QStringLiteral("Invalid Date") : date);
        EXPECT_EQ(Qif(text), date);
        EXPECT_EQ(Csv(text),
                  c.qifOnly ? "Transaction 1 has a date that cannot be read: \"" + text + "\". Nothing was imported."
                            : date);
    }
}

TEST_F(YearRoads, OtherTextAfterTheYearIsRefusedOnEveryRoad)
{
    for (const char* text : {"03/18/24 noon", "3/15/2x", "03/18/24 25:00"}) {
        SCOPED_TRACE(text);
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(Typed(t), "Invalid Date");
        EXPECT_EQ(Qif(t),
                  "Transaction 1 (line 2) has a date that cannot be read: \"" + t + "\". Nothing was imported.");
        EXPECT_EQ(Csv(t), "Transaction 1 has a date that cannot be read: \"" + t + "\". Nothing was imported.");
    }
}
