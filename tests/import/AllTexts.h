// Every short text over a small alphabet, for checking a text rule against another one.
#pragma once

#include <QString>
#include <QStringList>

// Every text of 1 to maxLength units drawn from chars, shorter ones first.
inline QStringList AllTexts(const QString& chars, int maxLength)
{
    QStringList all;
    QStringList texts{QString()};
    for (int length = 1; length <= maxLength; ++length) {
        QStringList longer;
        for (const QString& t : texts)
            for (const QChar c : chars)
                longer << t + c;
        all << longer;
        texts = longer;
    }
    return all;
}
