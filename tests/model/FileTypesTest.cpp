/*
 * Checks that the file-type table holds four types in a fixed order, that a second _Initialize
 * adds nothing, and that the named accessors return references into that same table. Each type's
 * Filter pairs its display name with its patterns; imported types carry no identifier, and the
 * others carry a fixed one.
 */
#include "model/FileTypes1.h"

#include <gtest/gtest.h>

TEST(FileTypes, FourTypesInOrderWithTheirFilters)
{
    FileTypes1::_Initialize();
    FileTypes1::_Initialize(); // once only
    const auto& all = FileTypes1::pAllFileTypes();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(&all[0], &FileTypes1::Corvale());
    EXPECT_EQ(&all[1], &FileTypes1::QIF());
    EXPECT_EQ(&all[2], &FileTypes1::CorvaleRescue());
    EXPECT_EQ(&all[3], &FileTypes1::CSV());

    const struct {
        const FileTypes1::FileType& type;
        const char* name;
        QStringList patterns;
        bool imported;
    } cases[] = {
        {FileTypes1::Corvale(), "Corvale Saved File", {"*.cvlsf"}, false},
        {FileTypes1::QIF(), "QIF", {"*.QIF", "*.qif"}, true},
        {FileTypes1::CorvaleRescue(), "Corvale Rescue File", {"*.cvlr"}, false},
        {FileTypes1::CSV(), "Comma Seperated Values", {"*.csv"}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type.Name, c.name);
        EXPECT_EQ(c.type.Imported, c.imported) << c.name;
        const platform::FileFilter f = c.type.Filter();
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.patterns, c.patterns) << c.name;
        // An identifier is present exactly when the type is not imported.
        EXPECT_EQ(c.type.Identifier.isEmpty(), c.imported) << c.name;
    }
    EXPECT_EQ(FileTypes1::Corvale().Identifier, "org.corvale.corvale-Corvale-Saved-File");
    EXPECT_EQ(FileTypes1::CorvaleRescue().Identifier, "org.corvale.corvale-Corvale-Rescue-File");
}
