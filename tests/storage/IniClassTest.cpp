#include "storage/iniClass.h"

#include "LedgerFixtures.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniClassTest : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    QString path_ = dir_.filePath(QStringLiteral("VTSCorvale.ini"));
    iniClass ini_{path_};

    QByteArray bytes() const
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void write(const QByteArray& content)
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A file, and what one key of one section reads in it.
    struct ReadCase {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    };
    // A file, one value stored in it, and the file's bytes after.
    struct WriteCase {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    template <std::size_t N>
    void ExpectReads(const ReadCase (&cases)[N])
    {
        for (const ReadCase& c : cases) {
            write(c.file);
            EXPECT_EQ(get(c.section, c.key), c.value) << c.file << " " << c.section << " " << c.key;
        }
    }

    // Each value stored gives the file's bytes after, and reads back.
    template <std::size_t N>
    void ExpectWrites(const WriteCase (&cases)[N])
    {
        for (const WriteCase& c : cases) {
            write(c.before);
            EXPECT_TRUE(ini_.SetPreference(c.section, c.key, c.value)) << c.before;
            EXPECT_EQ(bytes(), QByteArray(c.after)) << c.before;
            EXPECT_EQ(get(c.section, c.key), c.value) << c.before;
        }
    }

    QString get(const char* section, const char* key, std::int64_t* length = nullptr)
    {
        QString value = QStringLiteral("stale");
        const std::int64_t n = ini_.GetPreference(QString::fromUtf8(section), QString::fromUtf8(key), value);
        EXPECT_EQ(n, value.size());
        if (length)
            *length = n;
        return value;
    }
};

// The bytes with CR and LF shown as \r and \n.
std::string Shown(QByteArray bytes) { return bytes.replace("\r", "\\r").replace("\n", "\\n").toStdString(); }

} // namespace

TEST_F(IniClassTest, SequenceOfWritesGivesTheExactFile)
{
    std::int64_t n = -1;
    EXPECT_EQ(get("EULA", "DidAccept", &n), "");
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(QFile::exists(path_)); // reading never creates the file

    EXPECT_TRUE(ini_.SetPreference("EULA", "DidAccept", "True"));
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=True\r");

    EXPECT_TRUE(ini_.SetPreference("Category", "Categories", "MSxTYWxhcnkN=="));
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=True\r[Category]\rCategories=MSxTYWxhcnkN==\r");

    EXPECT_TRUE(ini_.SetPreference("eula", "Seen", "1"));
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=True\rSeen=1\r[Category]\rCategories=MSxTYWxhcnkN==\r");

    // Other letter case: the file keeps its own spelling of header and key.
    EXPECT_TRUE(ini_.SetPreference("Eula", "DIDACCEPT", "False"));
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=False\rSeen=1\r[Category]\rCategories=MSxTYWxhcnkN==\r");

    EXPECT_TRUE(ini_.SetPreference("Category", "Categories", "MSxTYWxhcnkN=="));
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=False\rSeen=1\r[Category]\rCategories=MSxTYWxhcnkN==\r");

    EXPECT_EQ(get("category", "categories"), "MSxTYWxhcnkN==");
    EXPECT_EQ(get("EULA", "didaccept"), "False");
    EXPECT_EQ(get("EULA", "Categories"), ""); // only in another section
    EXPECT_EQ(get("Category", "Seen"), "");
}

TEST_F(IniClassTest, ReadsByTheFileRules)
{
    const ReadCase cases[] = {
        {"", "EULA", "DidAccept", ""},
        {"[EULA]\rDidAccept=\r", "EULA", "DidAccept", ""},
        {"[EULA]\r[Category]\rDidAccept=True\r", "EULA", "DidAccept", ""}, // empty body
        {"[EULA]\rDidAccept=A==\r", "EULA", "DidAccept", "A=="},
        {"[EULAX]\rK=1\r[XEULA]\rK=2\r[EULA]\rK=3\r", "EULA", "K", "3"}, // names inside brackets
        {"[S]\rKeyLong=1\rKey=2\r", "S", "Key", "2"}, // a prefix is no match
        {"[S]\rMyKey=1\rKey=2\r", "S", "Key", "2"}, // keys begin their line
        {"[S]\rNote=Key=1\rKey=2\r", "S", "Key", "2"},
        {"[S]\rNote=Key=1\r", "S", "Key", ""},
        {"[A]\rV=[S]\rK=1\r", "S", "K", ""}, // a header begins its line
        {"[A]\rV=x[S]\r[S]\rK=2\r", "S", "K", "2"},
        {"[s]\rkEY=x\r", "S", "Key", "x"},
        {"[S]\rK=1\rK=2\r[S]\rK=3\r", "S", "K", "1"},
        {"[S] \rK=1\r", "S", "K", "1"}, // trailing blanks on header
        {"[EULA] \t \rDidAccept=True\r", "EULA", "DidAccept", "True"},
        {"[S] x\rK=1\r[S] \rK=2\r", "S", "K", "2"}, // anything else is no header
        {"[ S]\rK=1\r", "S", "K", ""},
        {"[S]\rK =1\r", "S", "K", ""},
        {"[S]\r\nK=1\r\n[T]\r\nK=2\r\n", "T", "K", "2"}, // CR LF
        {"[S]\nK=1\n", "S", "K", ""}, // LF alone
        {"[S]\rK=last", "S", "K", "last"}, // last line without CR
        {"[S]\rK=1\r[T]\rJ=2\r", "T", "K", ""},
    };
    ExpectReads(cases);
}

TEST_F(IniClassTest, WritesChangeOnlyWhatTheyMust)
{
    const WriteCase cases[] = {
        {"", "EULA", "DidAccept", "True", "[EULA]\rDidAccept=True\r"},
        {"[S]\r[T]\rJ=2\r", "S", "K", "1", "[S]\rK=1\r[T]\rJ=2\r"},
        {"x\r[S]\rK=old=er\rL=2\r[T]\rK=3\r", "s", "k", "new", "x\r[S]\rK=new\rL=2\r[T]\rK=3\r"},
        {"[S]\rMyKey=1\r", "S", "Key", "2", "[S]\rMyKey=1\rKey=2\r"},
        {"[S]\rNote=Key=1\r", "S", "Key", "2", "[S]\rNote=Key=1\rKey=2\r"},
        {"[A]\rV=[S]\r", "S", "K", "1", "[A]\rV=[S]\r[S]\rK=1\r"},
        {"[S]\rK=1\rK=2\r", "S", "K", "3", "[S]\rK=3\rK=2\r"},
        // A header with other text after its "]" is none for writing either: what is
        // written must read back.
        {"[S] junk\rK=1\r", "S", "K", "2", "[S] junk\rK=1\r[S]\rK=2\r"},
        {"[EULA]x\r", "EULA", "DidAccept", "True", "[EULA]x\r[EULA]\rDidAccept=True\r"},
        {"[EULA] \rDidAccept=\r", "EULA", "DidAccept", "True", "[EULA] \rDidAccept=True\r"},
        {"[S]x\rK=1\r[S] \rK=2\r", "S", "K", "3", "[S]x\rK=1\r[S] \rK=3\r"}, // the section reading sees
        {"[S]\r\nK=1\r\n[T]\r\nJ=1\r\n", "S", "K", "2", "[S]\r\nK=2\r\n[T]\r\nJ=1\r\n"},
        {"[S]\r\nK=1\r\n[T]\r\n", "S", "N", "2", "[S]\r\nK=1\r\nN=2\r[T]\r\n"}, // body ends at [T]
        {"[A]\nK=1\n", "B", "K", "2", "[A]\nK=1\n\r[B]\rK=2\r"},
        {"[S]\nK=1\n", "S", "K", "2", "[S]\nK=1\n\r[S]\rK=2\r"}, // LF alone: readable section added
        {"[S]\nK=1\n\r[S]\rK=2\r", "S", "K", "3", "[S]\nK=1\n\r[S]\rK=3\r"}, // ... and found again
        {"x\r[S]", "S", "K", "1", "x\r[S]\rK=1\r"}, // header on a last line without CR
        {"[S]\rK=last", "S", "K", "new", "[S]\rK=new\r"},
        // A last line without CR is ended before anything is added after it.
        {"[Category]\rCategories=QQ==", "EULA", "DidAccept", "True",
         "[Category]\rCategories=QQ==\r[EULA]\rDidAccept=True\r"},
        {"[S]\rK=last", "S", "J", "1", "[S]\rK=last\rJ=1\r"},
        {"[S]\r\nK=1\r\n", "S", "J", "1", "[S]\r\nK=1\r\nJ=1\r"},
        {"noise\r", "S", "K", "v", "noise\r[S]\rK=v\r"},
    };
    ExpectWrites(cases);
}

TEST_F(IniClassTest, ReportsAFailedWriteAndKeepsTheOldFile)
{
    // A folder that cannot exist: its parent is a regular file (tests may run as root).
    QFile blocker(dir_.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    iniClass nowhere(dir_.filePath(QStringLiteral("plain/VTSCorvale.ini")));
    EXPECT_FALSE(nowhere.SetPreference("EULA", "DidAccept", "True"));
    QString value;
    EXPECT_EQ(nowhere.GetPreference("EULA", "DidAccept", value), 0);

    EXPECT_FALSE(iniClass().SetPreference("EULA", "DidAccept", "True"));
    EXPECT_FALSE(iniClass(dir_.path()).SetPreference("EULA", "DidAccept", "True")); // a folder

    // A write that fails part-way (a full disk, here a file-size limit) leaves the
    // old file untouched.
    write("[EULA]\rDidAccept=True\r");
    {
        testledger::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(ini_.SetPreference("Category", "Categories", QString(500, u'A')));
    }
    EXPECT_EQ(bytes(), "[EULA]\rDidAccept=True\r");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temp file left
}

// A line that begins with "[" ends the section before it also after a CR LF or an LF line
// end, so that no key is read under a section it was not stored in; keys and headers are
// found where they were, and CR files read as before.
TEST_F(IniClassTest, ASectionEndsAtAHeaderLineAfterAnyLineEnd)
{
    const ReadCase reads[] = {
        {"[Category]\r\n[EULA]\rk=v\r", "Category", "k", ""},
        {"[Category]\r\n[EULA]\rk=v\r", "EULA", "k", "v"},
        {"[S]\r\nA=1\r\n[T]\r\nK=2\r\n", "S", "K", ""},
        {"[S]\r\nA=1\r\n[T]\r\nK=2\r\n", "S", "A", "1"},
        {"[S]\r\nA=1\r\n[T]\r\nK=2\r\n", "T", "K", "2"},
        {"[S]\r\nK=1\r\n[T]\r\nK=2\r\n", "S", "K", "1"},
        {"[S]\r\n[T]\r\nK=1\r\n", "S", "K", ""},
        {"[S]\r\n[T]\r\nK=1\r\n", "T", "K", "1"},
        {"[S]\rA=1\n[T]\rK=2\r", "S", "K", ""}, // an LF before "[" ends the body...
        {"[S]\rA=1\n[T]\rK=2\r", "S", "A", "1"}, // ... and the value on its last line
        {"[S]\rA=1\n[T]\rK=2\r", "T", "K", ""}, // a header still begins a line after CR
        {"[S]\rA=1\nK=2\r", "S", "A", "1\nK=2"}, // elsewhere an LF is any character
        {"[S]\rA=1\nK=2\r", "S", "K", ""},
        {"[S]\rK=1\r[T]\rK=2\r", "T", "K", "2"},
    };
    ExpectReads(reads);

    const WriteCase writes[] = {
        {"[Category]\r\n", "EULA", "k", "v", "[Category]\r\n[EULA]\rk=v\r"},
        {"[Category]\r\nCategories=QQ==\r\n", "EULA", "DidAccept", "True",
         "[Category]\r\nCategories=QQ==\r\n[EULA]\rDidAccept=True\r"},
        {"[Category]\r\n[EULA]\rk=v\r", "Category", "k", "w", "[Category]\r\nk=w\r[EULA]\rk=v\r"},
        {"[S]\r\nK=1\r\n[T]\r\nJ=1\r\n", "T", "K", "2", "[S]\r\nK=1\r\n[T]\r\nJ=1\r\nK=2\r"},
        {"[S]\r\nK=1\r\n[T]\r\nK=2\r\n", "T", "K", "3", "[S]\r\nK=1\r\n[T]\r\nK=3\r\n"},
        // A body whose last line ends with an LF alone: the pair goes before that LF, so
        // the value before it keeps its text and the header after it stays as it was read.
        {"[S]\rA=1\n[T]\rK=2\r", "S", "K", "3", "[S]\rA=1\rK=3\n[T]\rK=2\r"},
        {"[Category]\rCategories=AD\n[EULA]\r", "Category", "M", "1", "[Category]\rCategories=AD\rM=1\n[EULA]\r"},
        {"[S]\rA=1\n\n[T]\r", "S", "K", "3", "[S]\rA=1\n\rK=3\n[T]\r"},
        {"[S]\rK=1\n[T]\rJ=2\r", "S", "K", "3", "[S]\rK=3\n[T]\rJ=2\r"}, // the value only
        // A header line with an LF before its CR is a line of an LF file: a readable
        // section is added, as for a file of LF lines alone.
        {"[S] x\n[T]\rK=1\r", "S", "K", "2", "[S] x\n[T]\rK=1\r[S]\rK=2\r"},
        {"[S]\nK=1\r", "S", "K", "2", "[S]\nK=1\r[S]\rK=2\r"},
        {"[Category]\nCategories=QQ==\n\r[EULA]\rDidAccept=True\r", "Category", "Categories",
         "Qg==", "[Category]\nCategories=QQ==\n\r[EULA]\rDidAccept=True\r[Category]\rCategories=Qg==\r"},
    };
    ExpectWrites(writes);
    // The fault as met: the key stored under EULA is not read under Category.
    write("[Category]\r\n");
    EXPECT_TRUE(ini_.SetPreference("EULA", "k", "v"));
    EXPECT_EQ(get("Category", "k"), "");
    EXPECT_EQ(get("EULA", "k"), "v");
}

// A header on a last line without its line end, with or without blanks after the "]", is
// the section's header for reading (an empty body) and for writing (no second section).
TEST_F(IniClassTest, AHeaderOnTheLastLineWithoutItsLineEndIsFound)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"[EULA]", "[EULA]\rDidAccept=True\r"},
        {"[EULA] ", "[EULA] \rDidAccept=True\r"},
        {"[EULA] \t", "[EULA] \t\rDidAccept=True\r"},
        {"[eula] ", "[eula] \rDidAccept=True\r"},
        {"[Category]\rCategories=QQ==\r[EULA] ", "[Category]\rCategories=QQ==\r[EULA] \rDidAccept=True\r"},
        {"[Category]\r\nCategories=QQ==\r\n[EULA] ", "[Category]\r\nCategories=QQ==\r\n[EULA] \rDidAccept=True\r"},
        // Anything else after the "]" is still no header there.
        {"[EULA] x", "[EULA] x\r[EULA]\rDidAccept=True\r"},
    };
    for (const auto& c : cases) {
        write(c.before);
        EXPECT_EQ(get("EULA", "DidAccept"), "") << c.before; // an empty body
        EXPECT_TRUE(ini_.SetPreference("EULA", "DidAccept", "True")) << c.before;
        EXPECT_EQ(bytes(), QByteArray(c.after)) << c.before;
        EXPECT_EQ(get("EULA", "DidAccept"), "True") << c.before;
        EXPECT_EQ(get("Category", "DidAccept"), "") << c.before;
        // Written again: the same file, no second section.
        EXPECT_TRUE(ini_.SetPreference("EULA", "DidAccept", "True")) << c.before;
        EXPECT_EQ(bytes(), QByteArray(c.after)) << c.before;
    }
    write("[S]\rK=1\r[T]");
    EXPECT_EQ(get("S", "K"), "1");
    EXPECT_EQ(get("T", "K"), "");
}

// Over every file of up to two lines drawn from headers, pairs and other text, ended by CR,
// CR LF, LF or (the last) nothing, and three-line files of two sections: a value stored
// under one section is read back under it and never under another. (Each write is made
// durable on the disk, so the files are kept few.)
TEST_F(IniClassTest, AStoredValueIsReadOnlyUnderItsSection)
{
    const QByteArrayList lines = {"[A]", "[b]", "K=1", "x"};
    const QByteArrayList ends = {"\r", "\r\n", "\n"};
    QByteArrayList files = {""};
    for (const QByteArray& first : lines) {
        files << first;
        for (const QByteArray& end : ends) {
            files << first + end;
            for (const QByteArray& second : lines) {
                files << first + end + second;
                for (const QByteArray& end2 : ends)
                    files << first + end + second + end2;
            }
        }
    }
    for (const QByteArray& end : ends) {
        files << "[A]" + end + "K=1" + end + "[b]"
              << "[A]" + end + "K=1" + end + "[b]" + end;
        files << "[b]" + end + "K=1" + end + "[A]"
              << "[b]" + end + "K=1" + end + "[A]" + end;
    }
    const char* const sections[] = {"A", "B"};
    for (const QByteArray& file : files) {
        for (const char* section : sections) {
            write(file);
            ASSERT_TRUE(ini_.SetPreference(section, "K", "new")) << Shown(file);
            const std::string when = Shown(file) + " stored under " + section + " -> " + Shown(bytes());
            EXPECT_EQ(get(section, "K"), "new") << when;
            for (const char* other : sections) {
                if (QByteArray(other) != section) {
                    EXPECT_NE(get(other, "K"), "new") << when;
                }
            }
        }
    }
}

// Setting a key changes no other key's value as it reads: over files of a readable header
// and up to two more lines drawn from headers, pairs and other text, ended by CR, CR LF or
// LF (the last also by nothing), a new key stored under either section.
TEST_F(IniClassTest, SettingAKeyLeavesEveryOtherKeyAsItRead)
{
    const QByteArrayList lines = {"[A]", "[b]", "K=1", "x"};
    const QByteArrayList ends = {"\r", "\r\n", "\n"};
    QByteArrayList files;
    for (const QByteArray& second : lines) {
        for (const QByteArray& end : ends) {
            for (const QByteArray& third : lines) {
                for (const QByteArray& end2 : ends)
                    files << "[A]\r" + second + end + third + end2;
                files << "[A]\r" + second + end + third;
            }
        }
    }
    const char* const sections[] = {"A", "B"};
    const auto reads = [&] {
        QStringList values;
        for (const char* section : sections)
            values << get(section, "K") << get(section, "x");
        return values;
    };
    for (const QByteArray& file : files) {
        for (const char* section : sections) {
            write(file);
            const QStringList before = reads();
            ASSERT_TRUE(ini_.SetPreference(section, "N", "new")) << Shown(file);
            const std::string when = Shown(file) + " N stored under " + section + " -> " + Shown(bytes());
            EXPECT_EQ(reads(), before) << when;
            EXPECT_EQ(get(section, "N"), "new") << when;
        }
    }
}
