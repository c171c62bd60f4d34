#include "dialogs/CategoryEditing.h"

#include "platform/Text.h"

namespace dialogs {

QString CleanCategoryName(const QString& typed)
{
    QString name = typed.trimmed();
    name.replace(QLatin1Char(','), QLatin1Char(' '));
    name.replace(QStringLiteral("  "), QStringLiteral(" "));
    return name;
}

QString CategoryText(const std::vector<cCategory>& categories)
{
    QString text;
    for (const cCategory& c : categories) {
        text += c.isIncome ? QStringLiteral("1,") : QStringLiteral("0,");
        text += c.Name;
        text += QChar(13);
    }
    return text;
}

QString CategoryPreferenceValue(const QString& categoryText)
{
    // The preferences file ends a value at its CR, so the encoder's line breaks go.
    QByteArray encoded = platform::EncodeBase64(categoryText.toUtf8(), 76);
    encoded.replace('\n', QByteArray());
    encoded.replace('\r', QByteArray());
    return QString::fromLatin1(encoded);
}

} // namespace dialogs
