/*
 * Checks how storage::LoadCategories fills the global Module1::myCategories. It reads the Base64
 * "Categories" value of the "Category" preference section when that value is not empty, otherwise
 * DefaultCats.txt in the resources folder, and otherwise leaves the list empty. Each line holds a
 * flag and a name; flag 1 marks an income category, shown here as "+", with others as "-". Each
 * test gets its own temporary folder for both files, and ResetDefaultCatsForTesting runs before
 * and after each test.
 */
#include "model/Module1.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "storage/CategoryLoading.h"
#include "storage/iniClass.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A preferences file and a resources folder of its own for each test.
class CategoryLoadingTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    iniClass ini_{dir_.filePath(QStringLiteral("VTSCorvale.ini"))};

    void SetUp() override
    {
        platform::SetResourcesFolderForTesting(dir_.path());
        Module1::ResetDefaultCatsForTesting();
    }
    void TearDown() override
    {
        platform::SetResourcesFolderForTesting(QString());
        Module1::ResetDefaultCatsForTesting();
        Module1::myCategories.clear();
    }
    void writeDefaults(const QByteArray& bytes)
    {
        QFile f(dir_.filePath(QStringLiteral("DefaultCats.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Stored the way the category editor stores it: Base64 in 76-character lines,
    // line breaks removed.
    void storeCategories(const QByteArray& text)
    {
        // Lines of 76 characters are what the editor writes; stripping both CR and LF leaves one
        // unbroken value.
        QByteArray value = platform::EncodeBase64(text, 76);
        value.replace('\n', "").replace('\r', "");
        ASSERT_TRUE(ini_.SetPreference("Category", "Categories", QString::fromLatin1(value)));
    }
    QString names() const
    {
        QStringList out;
        for (const cCategory& c : Module1::myCategories)
            out << (c.isIncome ? "+" : "-") + c.Name;
        return out.join(u'|');
    }
};

} // namespace

TEST_F(CategoryLoadingTest, UsesTheDefaultTextWhateverItsLineEnds)
{
    const struct {
        QByteArray defaults;
        const char* names;
    } cases[] = {
        {"1,Salary\r0,Auto\r", "+Salary|-Auto"},
        {"1,Salary\n0,Auto\n", "+Salary|-Auto"},
        {"1,Salary\r\n0,Auto\r\n", "+Salary|-Auto"},
        {"1,Salary\n\n\n\n0,Auto", "+Salary|-Auto"},
        {"", ""},
    };
    for (const auto& c : cases) {
        writeDefaults(c.defaults);
        // Called after each rewrite so each case loads from the text just written.
        Module1::ResetDefaultCatsForTesting();
        // A stale entry proves the list is replaced, not added to.
        Module1::myCategories.assign(1, cCategory(QStringLiteral("0,Stale")));
        storage::LoadCategories(&ini_);
        EXPECT_EQ(names(), c.names) << c.defaults.constData();
    }
}

TEST_F(CategoryLoadingTest, StoredListWinsOverTheDefaultText)
{
    writeDefaults("0,Default\r");
    QByteArray many;
    for (int i = 0; i < 30; ++i)
        many += "0,Category number " + QByteArray::number(i) + '\r';
    storeCategories("1,Wages\r0,Rent\r" + many);
    storage::LoadCategories(&ini_);
    // Two named plus thirty numbered categories give 32, all kept in stored order.
    ASSERT_EQ(Module1::myCategories.size(), 32u);
    EXPECT_EQ(Module1::myCategories[0].Name, "Wages");
    EXPECT_TRUE(Module1::myCategories[0].isIncome);
    EXPECT_EQ(Module1::myCategories[31].Name, "Category number 29");

    // A stored list without any category stays empty.
    storeCategories("\r \r");
    storage::LoadCategories(&ini_);
    EXPECT_EQ(names(), "");

    // An empty stored value counts as none.
    ASSERT_TRUE(ini_.SetPreference("Category", "Categories", ""));
    storage::LoadCategories(&ini_);
    EXPECT_EQ(names(), "-Default");
}

TEST_F(CategoryLoadingTest, NoPreferencesAndNoDefaultFileGiveAnEmptyList)
{
    Module1::myCategories.assign(1, cCategory(QStringLiteral("0,Stale")));
    storage::LoadCategories(&ini_);
    EXPECT_TRUE(Module1::myCategories.empty());
    // A null ini falls back the same way, and with no default file the list stays empty.
    storage::LoadCategories(nullptr);
    EXPECT_TRUE(Module1::myCategories.empty());
}

TEST(CleanDefaultCategoryText, TurnsLineFeedsIntoCrAndHalvesCrPairs)
{
    // Each CR LF and each lone LF becomes one CR. In "a\r\r\rb" the first CR pair becomes one CR
    // and the third CR stays, leaving two.
    EXPECT_EQ(storage::CleanDefaultCategoryText("a\r\nb\n"), "a\rb\r");
    EXPECT_EQ(storage::CleanDefaultCategoryText("a\r\r\rb"), "a\r\rb");
    EXPECT_EQ(storage::CleanDefaultCategoryText("a\rb"), "a\rb");
}
