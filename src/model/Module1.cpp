#include "model/Module1.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDir>
#include <QFile>

namespace Module1 {

std::vector<cCategory> myCategories;
std::shared_ptr<iniClass> myINI;
Window1* useMyParent = nullptr;
QString gString;
bool gBoolean = false;

namespace {
struct DefaultCatsState {
    QString text;
    bool loaded = false;
};
DefaultCatsState& defaultCatsState()
{
    static DefaultCatsState state;
    return state;
}
} // namespace

void CreateCategories(const QString& text)
{
    myCategories.clear();
    const QStringList lines = text.split(QChar(13));
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        myCategories.emplace_back(line);
    }
}

QString formatMoney(double amount)
{
    // Fixed notation rounds the binary value to cents; large amounts keep every digit.
    QString digits = QString::number(amount, 'f', 2);
    bool negative = false;
    if (digits.startsWith(u'-')) {
        negative = true;
        digits.remove(0, 1);
    }
    const qsizetype point = digits.indexOf(u'.');
    const QString whole = point < 0 ? digits : digits.left(point);
    const QString cents = point < 0 ? QStringLiteral("00") : digits.mid(point + 1);
    if (negative && whole == u"0" && cents == u"00")
        negative = false; // -0 and amounts that round to zero carry no sign

    QString grouped;
    grouped.reserve(whole.size() + whole.size() / 3 + 4);
    const qsizetype lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0)
            grouped += u',';
        grouped += whole[i];
    }
    return (negative ? QStringLiteral("-") : QString()) + grouped + u'.' + cents;
}

double Val2(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    return platform::Val(plain);
}

QString DefaultCats()
{
    DefaultCatsState& state = defaultCatsState();
    if (state.loaded)
        return state.text;
    // Marked first: a failed read is not retried during this run.
    state.loaded = true;
    QFile file(QDir(platform::ResourcesFolder()).filePath(QStringLiteral("DefaultCats.txt")));
    if (file.open(QIODevice::ReadOnly))
        state.text = QString::fromUtf8(file.readAll());
    return state.text;
}

void ResetDefaultCatsForTesting()
{
    defaultCatsState() = DefaultCatsState{};
}

} // namespace Module1
