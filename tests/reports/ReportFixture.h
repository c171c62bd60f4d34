// The one small ledger every report test reads: income, expense, uncategorised and
// blank-category records, transfers (one also income), one category in several letter
// cases, a record without a date, and months on both sides of a year end, with
// records on and just outside the ends of the main range.
#pragma once

#include "LedgerFixtures.h"
#include "model/Module1.h"
#include "platform/print/PrinterSetup.h"
#include "platform/print/RecordingGraphics.h"
#include "printing/tpPrinterCommon.h"
#include "reports/ReportOrder.h"
#include "reports/ReportRows.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace reptest {

using testledger::Day;

inline void UseFixtureCategories()
{
    Module1::CreateCategories(QStringLiteral("1,Salary\r1,Interest\r0,Groceries\r0,Dining\r0,Gifts\r0,Utilities\r"));
}

// A test over the fixture's categories, printing (if at all) through a scripted print
// dialog, with no page setup kept from an earlier test.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseFixtureCategories();
        tpPrinterCommon::mPrinterSetup.reset();
    }
    void TearDown() override
    {
        Module1::myCategories.clear();
        tpPrinterCommon::mPrinterSetup.reset();
    }

    // Answers the next print dialog with a recording page; the recording is returned.
    std::shared_ptr<platform::print::Recording> AnswerPrint()
    {
        auto rec = std::make_shared<platform::print::Recording>();
        prints->answers.push_back(
            [rec](platform::print::PrinterSetup& s) -> std::unique_ptr<platform::print::Graphics> {
                return std::make_unique<platform::print::RecordingGraphics>(s.Width(), s.Height(), rec);
            });
        return rec;
    }

    platform::print::ScopedScriptedPrintDialogs prints;
};

// In register order; index is the position.
inline std::vector<cRecordPtr> FixtureLedger()
{
    struct Row {
        std::optional<platform::Date> date;
        const char* payee;
        const char* category;
        double amount;
        int check;
        const char* memo;
    };
    const Row rows[] = {
        {std::nullopt, "Cash Box", "Dining", -3.00, 0, "no date"},
        {Day(2025, 10, 31, 23, 59, 59), "Grocery Mart", "Groceries", -9.99, 0, ""},
        {Day(2025, 11, 1), "Grocery Mart", "Groceries", -45.10, 101, ""},
        {Day(2025, 11, 15), "Employer", "Salary", 2500.00, 0, ""},
        {Day(2025, 11, 20), "Corner Cafe", "dining", -12.50, 0, "-5 off coupon"},
        {Day(2025, 11, 20), "Grocery Mart", "GROCERIES", 5.25, 0, "refund"},
        {Day(2025, 12, 5), "transfer", "Salary", 300.00, 0, ""},
        {Day(2025, 12, 20), "Street Vendor", "", -8.00, 0, ""},
        {Day(2025, 12, 22), "Parking", "  ", -2.00, 0, ""},
        {Day(2025, 12, 24), "Gift Shop", "Gifts", -30.00, 0, ""},
        {Day(2025, 12, 26), "Gift Shop", "Gifts", 30.00, 0, ""},
        {Day(2025, 12, 31), "Savings", "TRANSFER", -1000.00, 0, ""},
        {Day(2026, 1, 2), "Corner Cafe", "Dining", -1234.56, 102, ""},
        {Day(2026, 1, 15), "Bank", "Interest", 0.42, 0, ""},
        {Day(2026, 1, 31), "Grocery Mart", "Groceries", -20.00, 0, ""},
        {Day(2026, 2, 10), "Corner Cafe", "Dining", 12.50, 0, ""},
        {Day(2026, 2, 28, 23, 59, 59), "Power Co", "Utilities", -80.25, 0, ""},
        {Day(2026, 3, 1), "Power Co", "Utilities", -81.00, 0, ""},
    };
    std::vector<cRecordPtr> ledger;
    for (const Row& r : rows)
        ledger.push_back(testledger::MakeRecord(r.date, QString::fromUtf8(r.payee), r.amount, r.check,
                                                QString::fromUtf8(r.category), QString::fromUtf8(r.memo),
                                                std::int64_t(ledger.size())));
    return ledger;
}

// A range as the date-range dialog writes it: the first day at 00:00:00, the last at 23:59:59.
inline reports::DateRange Range(int y1, int m1, int d1, int y2, int m2, int d2)
{
    return {Day(y1, m1, d1), Day(y2, m2, d2, 23, 59, 59)};
}

// One line per row, "kind|cell|cell|...", as the tables of the tests write them.
inline std::vector<std::string> Lines(const reports::Report& report)
{
    static const char* const kinds[] = {"title",  "range", "blank", "section",  "group",
                                        "titles", "item",  "rule",  "subtotal", "total"};
    std::vector<std::string> out;
    for (const reports::ReportRow& row : report.Rows()) {
        QStringList parts{QString::fromLatin1(kinds[int(row.kind)])};
        for (int c = 0; c < report.ColumnCount(); ++c)
            parts << row.cells[std::size_t(c)];
        out.push_back(parts.join(u'|').toStdString());
    }
    return out;
}

} // namespace reptest
