#include "import/ImportText.h"

#include "AllTexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The whole text of a file as the importers read it.
QString DecodeImportedText(const QByteArray& bytes)
{
    const importer::ImportedBytes file(bytes);
    return importer::TextStart(file, file.Bytes().size());
}

std::optional<QString> ReadImportedFile(const QString& path)
{
    const std::optional<QByteArray> bytes = importer::ReadImportedBytes(path);
    if (!bytes)
        return std::nullopt;
    return DecodeImportedText(*bytes);
}

} // namespace

TEST(ImportText, ReadsUtf8WhenValidAndWindows1252Otherwise)
{
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"Caf\xc3\xa9 \xe2\x82\xac"
         "5",
         QStringLiteral(u"Café €5")},
        {"\xef\xbb\xbfPayee,Amount", QStringLiteral("Payee,Amount")}, // byte-order mark dropped
        {"Caf\xe9 \x80"
         "5",
         QStringLiteral(u"Café €5")}, // Windows-1252
        {"Na\xefve \x93quoted\x94", QStringLiteral(u"Naïve “quoted”")},
        {"Caf\xc3", QStringLiteral(u"CafÃ")}, // UTF-8 cut off at the end
        {"", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeImportedText(c.bytes), c.text) << c.bytes.toHex().constData();
}

TEST(ImportText, ReadsAWholeFileOrNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("accounts.qif");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PCaf\xe9\r\n^\r\n");
    file.close();
    EXPECT_EQ(ReadImportedFile(path), QStringLiteral(u"PCafé\r\n^\r\n"));
    // Many pages of it, in UTF-8 or in Windows-1252.
    for (const char* cafe : {"Caf\xc3\xa9\n", "Caf\xe9\n"}) {
        QFile big(dir.filePath("big.qif"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(cafe).repeated(200'000));
        big.close();
        EXPECT_EQ(ReadImportedFile(big.fileName()), QStringLiteral(u"Café\n").repeated(200'000));
    }
    EXPECT_FALSE(ReadImportedFile(dir.filePath("missing.qif")).has_value());
    EXPECT_FALSE(ReadImportedFile(dir.path()).has_value()); // a folder
}

TEST(ImportText, LineEndsAsEveryLineEndBecomingCrThenEachCrPairOneCr)
{
    // Every text of up to four characters from "a", CR and LF, against the rule as written.
    for (const QString& t : AllTexts(QStringLiteral("a\r\n"), 4)) {
        QString expected = t;
        expected.replace(u'\n', u'\r').replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
        EXPECT_EQ(importer::NormaliseLineEnds(t), expected) << t.toUtf8().toHex().constData();
    }
}

TEST(ImportText, TellsUtf8PieceByPiece)
{
    // Looked at in pieces of 64K that end before an ASCII byte, so no sequence is cut.
    const QByteArray pad(64 * 1024 - 1, 'a');
    const struct {
        QByteArray bytes;
        bool utf8;
    } cases[] = {
        {"", true},
        {"plain", true},
        {pad + "\xc3\xa9" + pad, true}, // a sequence across the first 64K
        {pad + "\xe2\x82\xac", true},
        {pad + "\xe9", false}, // Windows-1252 after many ASCII pages
        {pad + pad + "\xc3", false}, // cut off at the end
        {"\xef\xbb\xbfok", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importer::IsUtf8(c.bytes), c.utf8) << c.bytes.size();
}
