/*
 * Shares one QString per distinct text through an open-addressed table with linear probing, keyed
 * by the text's raw bytes and a short 64-bit hash. FromUtf8 and both From overloads return empty
 * texts directly and otherwise call Get, which probes for the key and builds the string only on a
 * miss. Once kMaxTexts texts are stored, new texts are still returned but no longer stored or
 * shared.
 */
#include "model/TextInterner.h"

#include <cstring>

namespace {

// Eight bytes at a time: payees and categories are short, and a general-purpose hash
// cost a tenth of the open.
std::uint64_t Hash(QByteArrayView bytes)
{
    const char* p = bytes.data();
    std::size_t n = std::size_t(bytes.size());
    std::uint64_t h = n * 0x9e3779b97f4a7c15ull;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    // The 1 to 7 remaining bytes fill the start of a zeroed word; the length in the seed keeps a
    // trailing zero byte from matching a shorter key.
    if (n > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ word) * 0xc4ceb9fe1a85ec53ull;
    }
    return h ^ (h >> 29);
}

} // namespace

QString TextInterner::FromUtf8(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return {};
    return Get(utf8, [utf8] { return QString::fromUtf8(utf8); });
}

namespace {

QByteArrayView KeyOf(QStringView text)
{
    // The key is the UTF-16 units taken as bytes, twice text.size() long.
    return {reinterpret_cast<const char*>(text.data()), text.size() * qsizetype(sizeof(QChar))};
}

} // namespace

QString TextInterner::From(QStringView text)
{
    if (text.isEmpty())
        return text.toString();
    return Get(KeyOf(text), [text] { return text.toString(); });
}

QString TextInterner::From(const QString& text)
{
    if (text.isEmpty())
        return text;
    return Get(KeyOf(text), [&text] { return text; });
}

template <class Make>
QString TextInterner::Get(QByteArrayView key, Make make)
{
    const std::uint64_t hash = Hash(key);
    if (!slots_.empty()) {
        // A free slot ends the probe: nothing is ever removed, so no key lies past a free slot on
        // its probe path.
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key.isNull())
                break;
            if (s.hash == hash && s.key == key)
                return s.value;
        }
    }
    QString value = make();
    if (count_ < kMaxTexts)
        Insert(hash, key, value);
    return value;
}

void TextInterner::Insert(std::uint64_t hash, QByteArrayView key, const QString& value)
{
    // Kept at most half full, so every probe meets a free slot; the first insert grows the empty
    // table to 64 slots.
    if ((count_ + 1) * 2 > slots_.size())
        Grow();
    std::size_t i = hash & mask_;
    while (!slots_[i].key.isNull())
        i = (i + 1) & mask_;
    slots_[i] = {hash, key.toByteArray(), value};
    ++count_;
}

void TextInterner::Grow()
{
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    mask_ = slots_.size() - 1;
    for (Slot& s : old) {
        if (s.key.isNull())
            continue;
        std::size_t i = s.hash & mask_;
        while (!slots_[i].key.isNull())
            i = (i + 1) & mask_;
        slots_[i] = std::move(s);
    }
}
