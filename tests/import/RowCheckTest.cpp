#include "import/RowCheck.h"

#include "EntryRow.h"

#include <gtest/gtest.h>

using importer::FirstRefusedRow;

TEST(RowCheck, NamesTheFirstRowTheEntryRowWouldRefuse)
{
    const platform::Date now = platform::Date::FromFields(2024, 1, 31, 9, 0, 0);
    const auto good = Row({"3/15/2024", "", "Shop", "", "", "45", ""});
    const struct {
        std::vector<importer::EntryTexts> rows;
        int transaction; // 0: none refused
        const char* text;
    } cases[] = {
        {{}, 0, ""},
        {{good, Row({"2/29/24"})}, 0, ""},
        {{good, Row({"2/30/2024"}), Row({"x"})}, 2, "2/30/2024"},
        {{Row({"12/05/24/2024"})}, 1, "12/05/24/2024"},
        {{good, good, Row({""})}, 3, ""},
    };
    for (const auto& c : cases) {
        const auto refused = FirstRefusedRow(c.rows, now);
        EXPECT_EQ(refused ? refused->transaction : 0, c.transaction) << c.text;
        if (refused) {
            EXPECT_EQ(refused->cell, importer::CellDate);
            EXPECT_EQ(refused->text, QString::fromUtf8(c.text));
        }
    }
    EXPECT_EQ(importer::RefusalMessage({2, importer::CellDate, "%1/2"}),
              "Transaction 2 has a date that cannot be read: \"%1/2\". Nothing was imported.");
}
