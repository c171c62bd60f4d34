// Reading back a PDF that a test printed: its page count, and its text where poppler's
// pdftotext is installed.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <optional>

namespace testpdf {

// Page objects, not the page tree ("/Type /Pages").
inline int PageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int n = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// The file's text laid out as on its pages; none when pdftotext is not installed.
inline std::optional<QString> Text(const QString& path)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return std::nullopt;
    QProcess proc;
    proc.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!proc.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(proc.readAllStandardOutput());
}

} // namespace testpdf
