// The category editor's name clean-up and stored value, and the payee rules, without
// a window.
#include "dialogs/CategoryEditing.h"
#include "dialogs/PayeeToCategory.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace dialogs;

namespace {

cRecordPtr Rec(const QString& payee, const QString& category = {})
{
    auto r = std::make_shared<cRecord>();
    r->Payee = payee;
    r->Category = category;
    return r;
}

QStringList Categories(const std::vector<cRecordPtr>& records)
{
    QStringList out;
    for (const cRecordPtr& r : records)
        out << r->Category;
    return out;
}

// "Fill All" as the dialog describes it: each empty record, in order, takes the
// category of the first other record of its payee that has one by then.
int FillAllByScan(std::vector<cRecordPtr>& records)
{
    int filled = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i]->Category.isEmpty())
            continue;
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (j != i && PayeesMatch(records[j]->Payee, records[i]->Payee) && !records[j]->Category.isEmpty()) {
                records[i]->Category = records[j]->Category;
                ++filled;
                break;
            }
        }
    }
    return filled;
}

} // namespace

TEST(CategoryName, TypedNamesAreCleanedForTheCategoryText)
{
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {" Car, Fuel ", "Car Fuel"}, {"a   b", "a  b"}, // three blanks become two
        {"a    b", "a  b"}, // and four become two
        {",Food", " Food"}, // the comma's blank stays in front
        {"Food,", "Food "},          {"Gas & Oil", "Gas & Oil"}, {",", " "}, {"  ", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanCategoryName(QString::fromUtf8(c.typed)), QString::fromUtf8(c.name)) << c.typed;
}

TEST(CategoryName, TextAndStoredValue)
{
    std::vector<cCategory> list(2);
    list[0].isIncome = true;
    list[0].Name = "Salary";
    list[1].Name = "Food";
    EXPECT_EQ(CategoryText(list), QStringLiteral("1,Salary\r0,Food\r"));
    EXPECT_EQ(CategoryPreferenceValue(CategoryText(list)), "MSxTYWxhcnkNMCxGb29kDQ==");
    EXPECT_EQ(CategoryText({}), "");
    EXPECT_EQ(CategoryPreferenceValue(""), "");

    // Longer than one 76-character Base64 line: still one line; names in UTF-8.
    const QString longText = QStringLiteral("0,Household Repairs and  Maintenance\r1,Caf\u00e9 Tips\r0,Car Fuel\r");
    const QString value = CategoryPreferenceValue(longText);
    EXPECT_GT(value.size(), 76);
    EXPECT_FALSE(value.contains('\r') || value.contains('\n'));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(value.toLatin1())), longText);
}

TEST(PayeeMatch, WholeTextIgnoringLetterCaseOnly)
{
    const struct {
        const char* a;
        const char* b;
        bool match;
    } cases[] = {
        {"shell", "Shell", true},
        {"shell", "SHELL", true},
        {"shell", "Shell ", false}, // nothing is trimmed
        {"shell", " shell", false},
        {"shell", "Shell Oil", false}, // the whole text, not a prefix
        {"", "", true}, // an empty payee matches only an empty one
        {"", " ", false},
        {"", "Shell", false},
        {"Caf\u00e9", "CAF\u00c9", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PayeesMatch(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.match) << c.a << "|" << c.b;
        EXPECT_EQ(PayeesMatch(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.match) << c.b << "|" << c.a;
    }
}

TEST(PayeeSet, GivesTheCategoryToUncategorisedRecordsOfThePayee)
{
    std::vector<cRecordPtr> records = {Rec("Shell"),         Rec("SHELL"), Rec("Shell "), Rec("Shell Oil"),
                                       Rec("shell", "Auto"), Rec(""),      Rec("shell")};
    EXPECT_EQ(SetCategoryForPayee(records, "shell", "Fuel (typed)"), 3);
    EXPECT_EQ(Categories(records), QStringList({"Fuel (typed)", "Fuel (typed)", "", "", "Auto", "", "Fuel (typed)"}));

    // An empty payee field reaches the records without a payee.
    EXPECT_EQ(SetCategoryForPayee(records, "", "Misc"), 1);
    EXPECT_EQ(records[5]->Category, "Misc");

    // No category chosen: the matching records keep an empty category; nothing changed.
    std::vector<cRecordPtr> more = {Rec("Shell")};
    EXPECT_EQ(SetCategoryForPayee(more, "shell", ""), 0);
    EXPECT_EQ(more[0]->Category, "");
    std::vector<cRecordPtr> none;
    EXPECT_EQ(SetCategoryForPayee(none, "shell", "Auto"), 0);
}

TEST(PayeeFillAll, EmptyCategoriesTakeTheFirstCategoryOfTheirPayee)
{
    // Later records take the category of earlier ones, and earlier ones that of the
    // first categorised record after them; categories already set never change.
    std::vector<cRecordPtr> records = {
        Rec("Shell"),        Rec("shell", "Gas"), Rec("SHELL", "Fuel"),
        Rec("Shell"),        Rec("", "Misc"),     Rec(""), // empty payees lend to each other
        Rec("Grocer", "  "), Rec("grocer"), // a category of blanks is a category
        Rec("Shell "), // no lender: a trailing blank is another payee
        Rec("Lonely"),
    };
    EXPECT_EQ(FillCategoriesFromPayees(records), 4);
    EXPECT_EQ(Categories(records), QStringList({"Gas", "Gas", "Fuel", "Gas", "Misc", "Misc", "  ", "  ", "", ""}));

    std::vector<cRecordPtr> noLender = {Rec("a"), Rec("b", "X"), Rec("c")};
    EXPECT_EQ(FillCategoriesFromPayees(noLender), 0);
    EXPECT_EQ(Categories(noLender), QStringList({"", "X", ""}));
    std::vector<cRecordPtr> empty;
    EXPECT_EQ(FillCategoriesFromPayees(empty), 0);
}

TEST(PayeeFillAll, SameOutcomeAsFillingRecordByRecord)
{
    // Payees drawn from a few spellings of a few names, so matches, near misses
    // (blanks, other letters) and chains of filled records all occur.
    // Letters outside ASCII fold too: the Kelvin sign matches "k", and a letter written
    // with two UTF-16 units matches its other case.
    const QStringList payees = {"Shell",
                                "SHELL",
                                "shell ",
                                "Grocer",
                                "grocer",
                                "GROCER",
                                "",
                                " ",
                                "Caf\u00e9",
                                "CAF\u00c9",
                                "Stra\u00dfe",
                                "STRASSE",
                                "x",
                                "\u212Aey",
                                "KEY",
                                QString::fromUtf8("\U00010400b"),
                                QString::fromUtf8("\U00010428B")};
    const QStringList categories = {"", "", "", "Auto", "Food", " ", "Misc"};
    QRandomGenerator rng(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<cRecordPtr> a, b;
        const int n = int(rng.bounded(30));
        for (int i = 0; i < n; ++i) {
            const QString p = payees[int(rng.bounded(payees.size()))];
            const QString c = categories[int(rng.bounded(categories.size()))];
            a.push_back(Rec(p, c));
            b.push_back(Rec(p, c));
        }
        ASSERT_EQ(FillCategoriesFromPayees(a), FillAllByScan(b)) << "round " << round;
        ASSERT_EQ(Categories(a), Categories(b)) << "round " << round;
    }
}
