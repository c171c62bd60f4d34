#include "entry/CompletionIndex.h"

#include "entry/Completion.h"

#include <QChar>
#include <algorithm>

namespace entry {

namespace {

int CompareNoCase(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive); }

// A hash of a text that equal texts but for case share: each unit folded as the
// case-insensitive comparison folds it (a low surrogate with the high one before it).
std::uint64_t FoldedHash(const QString& text, std::uint64_t h)
{
    char16_t last = 0;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        char32_t code = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last))
            code = QChar::surrogateToUcs4(last, unit);
        last = unit;
        const char32_t folded = QChar::toCaseFolded(code);
        const char16_t out = QChar::requiresSurrogates(folded) ? QChar::lowSurrogate(folded) : char16_t(folded);
        h = (h ^ out) * 1099511628211ull;
    }
    return h ^ (h >> 31);
}

// Folded hashes of the texts met last: a ledger's payees and categories are mostly a few
// shared strings, each hashed once.
class HashCache {
public:
    std::uint64_t Get(const QString& text)
    {
        const auto ptr = reinterpret_cast<std::uintptr_t>(text.constData());
        Slot& s = slots_[(ptr >> 4) % kSlots];
        if (s.ptr != ptr || s.size != text.size()) {
            s.ptr = ptr;
            s.size = text.size();
            s.hash = FoldedHash(text, 1469598103934665603ull);
        }
        return s.hash;
    }

private:
    struct Slot {
        std::uintptr_t ptr = 0;
        qsizetype size = -1;
        std::uint64_t hash = 0;
    };
    static constexpr std::size_t kSlots = 256;
    Slot slots_[kSlots];
};

} // namespace

// ---- One key's texts

int CompletionIndex::Texts::Compare(const cRecord& a, const cRecord& b) const
{
    switch (key_) {
    case Key::Payee:
        return CompareNoCase(a.Payee, b.Payee);
    case Key::Memo:
        return CompareNoCase(a.Memo, b.Memo);
    case Key::PayeeCategory:
        break;
    }
    const int byPayee = CompareNoCase(a.Payee, b.Payee);
    return byPayee != 0 ? byPayee : CompareNoCase(a.Category, b.Category);
}

int CompletionIndex::Texts::CompareTyped(const cRecord& a, const QString& typed, const QString& payee) const
{
    switch (key_) {
    case Key::Payee:
        return CompareNoCase(a.Payee, typed);
    case Key::Memo:
        return CompareNoCase(a.Memo, typed);
    case Key::PayeeCategory:
        break;
    }
    const int byPayee = CompareNoCase(a.Payee, payee);
    return byPayee != 0 ? byPayee : CompareNoCase(a.Category, typed);
}

bool CompletionIndex::Texts::SameLengths(const cRecord& a, const cRecord& b) const
{
    switch (key_) {
    case Key::Payee:
        return a.Payee.size() == b.Payee.size();
    case Key::Memo:
        return a.Memo.size() == b.Memo.size();
    case Key::PayeeCategory:
        break;
    }
    return a.Payee.size() == b.Payee.size() && a.Category.size() == b.Category.size();
}

bool CompletionIndex::Texts::Begins(const cRecord& a, const QString& typed, const QString& payee) const
{
    switch (key_) {
    case Key::Payee:
        return MatchesTyped(a.Payee, typed);
    case Key::Memo:
        return MatchesTyped(a.Memo, typed);
    case Key::PayeeCategory:
        break;
    }
    return CompareNoCase(a.Payee, payee) == 0 && MatchesTyped(a.Category, typed);
}

void CompletionIndex::Texts::Build(const std::vector<cRecordPtr>& records)
{
    chunks_.clear();
    // From the newest record up, the first record with a text is its newest; a table of the
    // texts met so far (by folded hash) passes over the rest without ordering them.
    std::vector<Entry> entries;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint32_t> table(64, 0); // entry + 1; 0: free
    HashCache payeeHashes, otherHashes;
    for (std::size_t p = records.size(); p-- > 0;) {
        const cRecord* rec = records[p].get();
        if (!rec)
            continue;
        std::uint64_t hash = 0;
        switch (key_) {
        case Key::Payee:
            hash = payeeHashes.Get(rec->Payee);
            break;
        case Key::Memo:
            hash = otherHashes.Get(rec->Memo);
            break;
        case Key::PayeeCategory:
            hash = payeeHashes.Get(rec->Payee) * 31 + otherHashes.Get(rec->Category);
            break;
        }
        const std::size_t mask = table.size() - 1;
        std::size_t slot = hash & mask;
        bool seen = false;
        for (; table[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t e = table[slot] - 1;
            if (hashes[e] == hash && Compare(*entries[e].rec, *rec) == 0) {
                seen = true;
                break;
            }
        }
        if (seen)
            continue;
        table[slot] = std::uint32_t(entries.size() + 1);
        entries.push_back({records[p], std::int64_t(p)});
        hashes.push_back(hash);
        if (entries.size() * 2 > table.size()) {
            std::vector<std::uint32_t> grown(table.size() * 2, 0);
            const std::size_t m = grown.size() - 1;
            for (std::size_t e = 0; e < entries.size(); ++e) {
                std::size_t s = hashes[e] & m;
                while (grown[s] != 0)
                    s = (s + 1) & m;
                grown[s] = std::uint32_t(e + 1);
            }
            table.swap(grown);
        }
    }
    std::sort(entries.begin(), entries.end(),
              [this](const Entry& a, const Entry& b) { return Compare(*a.rec, *b.rec) < 0; });
    // Texts equal but for case that the hash kept apart are one text: the newest stays.
    std::vector<Entry> unique;
    unique.reserve(entries.size());
    for (Entry& e : entries) {
        if (!unique.empty() && Compare(*unique.back().rec, *e.rec) == 0) {
            if (e.pos > unique.back().pos)
                unique.back() = std::move(e);
            continue;
        }
        unique.push_back(std::move(e));
    }
    for (std::size_t i = 0; i < unique.size(); i += kChunk) {
        Chunk c;
        const std::size_t end = std::min(unique.size(), i + kChunk);
        c.entries.assign(std::make_move_iterator(unique.begin() + std::ptrdiff_t(i)),
                         std::make_move_iterator(unique.begin() + std::ptrdiff_t(end)));
        Refresh(c);
        chunks_.push_back(std::move(c));
    }
}

template <class Below>
CompletionIndex::Texts::Place CompletionIndex::Texts::FirstNotBelow(Below&& below) const
{
    const auto chunk = std::partition_point(chunks_.begin(), chunks_.end(),
                                            [&](const Chunk& c) { return below(c.entries.back()); });
    if (chunk == chunks_.end())
        return {chunks_.size(), 0};
    const auto at = std::partition_point(chunk->entries.begin(), chunk->entries.end(), below);
    return {std::size_t(chunk - chunks_.begin()), std::size_t(at - chunk->entries.begin())};
}

CompletionIndex::Texts::Place CompletionIndex::Texts::Find(const cRecord& rec, bool* found) const
{
    const Place p = FirstNotBelow([&](const Entry& e) { return Compare(*e.rec, rec) < 0; });
    *found = p.chunk < chunks_.size() && Compare(*chunks_[p.chunk].entries[p.at].rec, rec) == 0;
    return p;
}

qsizetype CompletionIndex::Texts::Newest(const QString& typed, const QString& payee) const
{
    if (chunks_.empty())
        return -1;
    const Place from = FirstNotBelow([&](const Entry& e) { return CompareTyped(*e.rec, typed, payee) < 0; });
    const Place to = FirstNotBelow([&](const Entry& e) {
        return CompareTyped(*e.rec, typed, payee) < 0 || Begins(*e.rec, typed, payee);
    });
    std::int64_t newest = -1;
    const auto scan = [&](const Chunk& c, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            newest = std::max(newest, c.entries[i].pos);
    };
    if (from.chunk >= chunks_.size())
        return -1;
    if (from.chunk == to.chunk) {
        scan(chunks_[from.chunk], from.at, to.at);
    } else {
        scan(chunks_[from.chunk], from.at, chunks_[from.chunk].entries.size());
        for (std::size_t c = from.chunk + 1; c < to.chunk; ++c)
            newest = std::max(newest, chunks_[c].newest);
        if (to.chunk < chunks_.size())
            scan(chunks_[to.chunk], 0, to.at);
    }
    return qsizetype(newest);
}

void CompletionIndex::Texts::Add(const cRecordPtr& rec)
{
    if (!rec)
        return;
    bool found = false;
    Place p = Find(*rec, &found);
    if (found) {
        Chunk& c = chunks_[p.chunk];
        Entry& e = c.entries[p.at];
        if (rec->index > e.pos) {
            e = {rec, rec->index};
            c.newest = std::max(c.newest, e.pos);
        }
        return;
    }
    if (chunks_.empty())
        chunks_.emplace_back();
    if (p.chunk == chunks_.size())
        p = {chunks_.size() - 1, chunks_.back().entries.size()};
    Chunk& c = chunks_[p.chunk];
    c.entries.insert(c.entries.begin() + std::ptrdiff_t(p.at), Entry{rec, rec->index});
    c.newest = std::max(c.newest, rec->index);
    if (c.entries.size() >= 2 * kChunk) {
        Chunk upper;
        upper.entries.assign(std::make_move_iterator(c.entries.begin() + std::ptrdiff_t(kChunk)),
                             std::make_move_iterator(c.entries.end()));
        c.entries.resize(kChunk);
        Refresh(c);
        Refresh(upper);
        chunks_.insert(chunks_.begin() + std::ptrdiff_t(p.chunk) + 1, std::move(upper));
    }
}

void CompletionIndex::Texts::Withdraw(const std::vector<cRecordPtr>& records, const cRecord& rec)
{
    bool found = false;
    const Place p = Find(rec, &found);
    if (!found)
        return;
    Chunk& c = chunks_[p.chunk];
    Entry& e = c.entries[p.at];
    if (e.rec.get() != &rec)
        return; // a newer record has the text
    for (std::size_t q = records.size(); q-- > 0;) {
        const cRecord* other = records[q].get();
        if (other && other != &rec && SameLengths(*other, rec) && Compare(*other, rec) == 0) {
            e = {records[q], std::int64_t(q)};
            Refresh(c);
            return;
        }
    }
    c.entries.erase(c.entries.begin() + std::ptrdiff_t(p.at));
    if (c.entries.empty())
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(p.chunk));
    else
        Refresh(c);
}

void CompletionIndex::Texts::Renumbered()
{
    for (Chunk& c : chunks_) {
        for (Entry& e : c.entries)
            e.pos = e.rec->index;
        Refresh(c);
    }
}

void CompletionIndex::Texts::Refresh(Chunk& c)
{
    c.newest = -1;
    for (const Entry& e : c.entries)
        c.newest = std::max(c.newest, e.pos);
}

// ---- The index

bool CompletionIndex::Build(const std::vector<cRecordPtr>& records)
{
    payees_.Clear();
    memos_.Clear();
    payeeCategories_.Clear();
    usable_ = false;
    for (std::size_t p = 0; p < records.size(); ++p)
        if (records[p] && records[p]->index != std::int64_t(p))
            return false;
    payees_.Build(records);
    memos_.Build(records);
    payeeCategories_.Build(records);
    usable_ = true;
    return true;
}

qsizetype CompletionIndex::FindNewest(Field field, const QString& typed) const
{
    switch (field) {
    case Field::Payee:
        return payees_.Newest(typed, QString());
    case Field::Memo:
        return memos_.Newest(typed, QString());
    case Field::Category:
        break; // categories are looked up with their payee
    }
    return -1;
}

qsizetype CompletionIndex::FindNewestCategoryOfPayee(const QString& typed, const QString& payee) const
{
    return payeeCategories_.Newest(typed, payee);
}

void CompletionIndex::Add(const cRecordPtr& rec)
{
    payees_.Add(rec);
    memos_.Add(rec);
    payeeCategories_.Add(rec);
}

void CompletionIndex::Withdraw(const std::vector<cRecordPtr>& records, const cRecord& rec)
{
    payees_.Withdraw(records, rec);
    memos_.Withdraw(records, rec);
    payeeCategories_.Withdraw(records, rec);
}

void CompletionIndex::Renumbered()
{
    payees_.Renumbered();
    memos_.Renumbered();
    payeeCategories_.Renumbered();
}

} // namespace entry
