// Texts that repeat across the records of a ledger (payees, categories), made once and
// shared: one string per distinct text saves an allocation per record and the memory of
// 100,000 copies. The ledger file's open and the QIF import read their texts through one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <vector>

// Capped so a column of unique texts costs no more than the table it fills. An
// open-addressed table with a short hash: a general hash table cost more per row than
// reading the row. One table reads one kind of text, UTF-8 bytes or UTF-16.
class TextInterner {
public:
    // The text of UTF-8 bytes; null for none.
    QString FromUtf8(QByteArrayView utf8);
    // A copy of text, as QStringView::toString makes it.
    QString From(QStringView text);
    // text, or the same text made before.
    QString From(const QString& text);

private:
    struct Slot {
        std::uint64_t hash = 0;
        QByteArray key; // null: free
        QString value;
    };
    static constexpr std::size_t kMaxTexts = 10000;

    // The text stored under key, or made by make() and stored.
    template <class Make>
    QString Get(QByteArrayView key, Make make);
    void Insert(std::uint64_t hash, QByteArrayView key, const QString& value);
    void Grow();

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};
