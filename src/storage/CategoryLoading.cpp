/*
 * Rebuilds the global category list on each call. It clears the list first, then fills it through
 * Module1::CreateCategories from either the decoded stored preference or the cleaned default text.
 */
#include "storage/CategoryLoading.h"

#include "model/Module1.h"
#include "platform/Text.h"
#include "storage/iniClass.h"

namespace storage {

QString CleanDefaultCategoryText(QString text)
{
    // CRLF becomes two CRs here, which the next replace folds back into one: "a\r\nb" gives
    // "a\rb".
    text.replace(QChar(10), QChar(13));
    text.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    return text;
}

void LoadCategories(const iniClass* ini)
{
    Module1::myCategories.clear();
    QString stored;
    QString text;
    if (ini && ini->GetPreference(QStringLiteral("Category"), QStringLiteral("Categories"), stored) > 0)
        text = QString::fromUtf8(platform::DecodeBase64(stored.toLatin1()));
    else
        text = CleanDefaultCategoryText(Module1::DefaultCats());
    Module1::CreateCategories(text);
}

} // namespace storage
