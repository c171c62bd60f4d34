// A year and an amount as each road into a ledger reads them: typed into the entry row, a
// QIF file, a CSV file and pasted statement text, driven through the windows' handlers.
// One table, one answer on every road.
#include "../dialogs/ModalScript.h"
#include "LedgerFixtures.h"
#include "import/StatementWindow.h"
#include "import/frmCSVImport.h"
#include "import/frmImport53CH.h"
#include "import/frmQIFImport.h"
#include "dialogs/DialogSlots.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Listbox.h"
#include "register/Window1.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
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

    // The one register row's cell (the date, or the payment), or the messages shown instead.
    QString Outcome(int column = 0)
    {
        if (!dialogs->Messages().isEmpty())
            return dialogs->Messages().join(u'\n');
        const platform::Listbox* list = w->Listbox1();
        return list->RowCount() == 1 ? list->Cell(0, column) : QStringLiteral("%1 rows").arg(list->RowCount());
    }

    QString File(const char* name, const QString& text)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(testledger::WriteAll(path, text.toUtf8()));
        return path;
    }

    // Each road records one payment of amount on date, and gives Outcome(column).
    QString Typed(const QString& date, const QString& amount = QStringLiteral("1.00"), int column = 0)
    {
        Fresh();
        w->NewRecordPushed(true);
        w->lbNewRecord()->SetCell(0, 0, date);
        w->lbNewRecord()->SetCell(0, 2, QStringLiteral("Shop"));
        w->lbNewRecord()->SetCell(0, 5, amount);
        w->RecordPushed();
        return Outcome(column);
    }

    QString Qif(const QString& date, const QString& amount = QStringLiteral("1.00"), int column = 0)
    {
        Fresh();
        dialogs->files.push_back(File("year.qif", "!Type:Bank\r\nD" + date + "\r\nT-" + amount + "\r\nPShop\r\n^\r\n"));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmQIFImport&>(d);
            f.Timer1_Action();
            f.PushButton1_Action();
        });
        w->_mnuImportQIF_Action();
        return Outcome(column);
    }

    QString Csv(const QString& date, const QString& amount = QStringLiteral("1.00"), int column = 0)
    {
        Fresh();
        // Quoted, so that the amount's commas stay in its field.
        dialogs->files.push_back(
            File("year.csv",
                 "Date,Check,Payee,Category,Memo,Payment,Deposit\r\n" + date + ",,Shop,,,\"" + amount + "\",\r\n"));
        ScriptedModal modal([&](QDialog& d) {
            auto& f = dynamic_cast<frmCSVImport&>(d);
            f.Event_Open();
            f.CheckBox1()->setChecked(true);
            f.PushButton2_Action();
        });
        w->_mnuImportCSV_Action();
        return Outcome(column);
    }

    // "Checking" in "Debit": a line of month/day, amount and payee.
    QString Pasted(const QString& amount, int column = ledger::ColPayment)
    {
        Fresh();
        ScriptedModal modal([&](QDialog& d) {
            auto& s = dynamic_cast<StatementWindow&>(d);
            s.TextArea1()->setPlainText("3/15 " + amount + " Shop");
            s.PushButton1()->click();
            s.reject();
        });
        w->PushButton2_Action();
        return Outcome(column);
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
                  c.qifOnly
                      ? "Transaction 1 (line 2) has a date that cannot be read: \"" + text + "\". Nothing was imported."
                      : date);
    }
}

// Typed and from a CSV file "3/15/2x" is a typo; a QIF "D" line is read as other QIF
// readers take it, its year the digits it begins with ("D03/25/099Share Withdrawal").
TEST_F(YearRoads, OtherTextAfterTheYearIsRefusedWhereTypedAndNotReadInQif)
{
    const struct {
        const char* text;
        const char* qif;
    } cases[] = {
        {"03/18/24 noon", "3/18/2024"},
        {"3/15/2x", "3/15/0002"},
        {"03/18/24 25:00", "3/18/2024"},
        {"03/25/099Share Withdrawal", "3/25/1999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(Typed(t), "Invalid Date");
        EXPECT_EQ(Qif(t), QString::fromUtf8(c.qif));
        EXPECT_EQ(Csv(t),
                  "Transaction 1 (line 2) has a date that cannot be read: \"" + t + "\". Nothing was imported.");
    }
}

TEST_F(YearRoads, ThreeDigitYearsCountFrom1900OnEveryRoad)
{
    for (const auto& [text, date] :
         {std::pair{"3/25/099", "3/25/1999"}, {"1/2/100", "1/2/2000"}, {"1/2/101", "1/2/2001"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Typed(QString::fromUtf8(text)), date);
        EXPECT_EQ(Qif(QString::fromUtf8(text)), date);
        EXPECT_EQ(Csv(QString::fromUtf8(text)), date);
    }
}

// A comma that groups no thousands, or an amount past what keeps its cents, would go in as
// another amount: every road refuses it and adds nothing.
TEST_F(YearRoads, AnAmountIsTakenOrRefusedAlikeOnEveryRoad)
{
    const QString date = QStringLiteral("3/15/2024");
    const struct {
        const char* amount;
        const char* payment; // nullptr: refused
    } cases[] = {
        {"1,234.56", "1,234.56"},
        {"1,234,567", "1,234,567.00"},
        {"9,999,999,999,999.99", "9,999,999,999,999.99"},
        {"12,34", nullptr},
        {"1,2,3", nullptr},
        {"5,00", nullptr},
        {"0,500", nullptr}, // a fee written with a decimal comma
        {"00,123", nullptr},
        {"10,500", "10,500.00"},
        {"1,2345.00", nullptr},
        {"10,000,000,000,000", nullptr},
        {"99999999999999999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const QString a = QString::fromUtf8(c.amount);
        const auto taken = [&](const char* refused) { return c.payment ? QString::fromUtf8(c.payment) : refused; };
        EXPECT_EQ(Typed(date, a, ledger::ColPayment), taken("Invalid Amount"));
        EXPECT_EQ(Qif(date, a, ledger::ColPayment),
                  taken(qPrintable("Transaction 1 (line 3) has an amount that cannot be read: \"-" + a
                                   + "\". Nothing was imported.")));
        EXPECT_EQ(Csv(date, a, ledger::ColPayment),
                  taken(qPrintable("Transaction 1 (line 2) has an amount that cannot be read: \"" + a
                                   + "\". Nothing was imported.")));
        EXPECT_EQ(Pasted(a),
                  taken(qPrintable("Line 1 has an amount that cannot be read: \"" + a + "\". Nothing was imported.")));
        EXPECT_EQ(w->isDirty, c.payment != nullptr);
    }
}
