// Records made in blocks and texts shared between records, as a ledger's open and the
// imports make them.
#include "model/RecordBlocks.h"
#include "model/TextInterner.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

TEST(TextInterner, EqualTextsAreOneSharedString)
{
    TextInterner shared;
    const QString grocery = QStringLiteral("Grocery Mart");
    const QString first = shared.From(QStringView(grocery).first(7));
    EXPECT_EQ(first, "Grocery");
    EXPECT_EQ(shared.From(QStringLiteral("Grocery")).constData(), first.constData());
    EXPECT_EQ(shared.From(QStringLiteral("grocery")), "grocery"); // case counts
    EXPECT_TRUE(shared.From(QStringView()).isEmpty());

    // A whole string is kept as it is, and given back for the same text later.
    const QString payroll = QStringLiteral("Payroll");
    EXPECT_EQ(shared.From(payroll).constData(), payroll.constData());
    EXPECT_EQ(shared.From(QStringView(u"Payroll")).constData(), payroll.constData());

    TextInterner utf8;
    const QString cafe = utf8.FromUtf8("Caf\xc3\xa9");
    EXPECT_EQ(cafe, QStringLiteral(u"Café"));
    EXPECT_EQ(utf8.FromUtf8("Caf\xc3\xa9").constData(), cafe.constData());
    EXPECT_TRUE(utf8.FromUtf8(QByteArrayView()).isNull());
}

TEST(TextInterner, TextsPastItsCapAreStillRightButNotShared)
{
    TextInterner shared;
    const QString early = shared.From(QStringLiteral("Payee 0"));
    for (int i = 1; i < 20000; ++i)
        ASSERT_EQ(shared.From(QStringLiteral("Payee %1").arg(i)), QStringLiteral("Payee %1").arg(i));
    EXPECT_EQ(shared.From(QStringLiteral("Payee 0")).constData(), early.constData());
    const QString late = shared.From(QStringView(u"Payee 19999"));
    EXPECT_EQ(late, "Payee 19999");
}

TEST(RecordBlocks, EachRecordIsItsOwnAndOutlivesTheBlocks)
{
    for (std::size_t expected : {std::size_t(0), std::size_t(50000)}) {
        std::vector<cRecordPtr> records;
        {
            RecordBlocks blocks(expected);
            for (int i = 0; i < 40000; ++i) {
                records.push_back(blocks.Next());
                records.back()->Payee = QString::number(i);
            }
        }
        std::set<const cRecord*> distinct;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const cRecord& r = *records[i];
            distinct.insert(&r);
            ASSERT_EQ(r.Payee, QString::number(i));
            ASSERT_EQ(r.index, -1); // as the empty constructor makes it
            ASSERT_FALSE(r.txDate.has_value());
        }
        EXPECT_EQ(distinct.size(), records.size());
    }
}
