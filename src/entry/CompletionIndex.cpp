/*
 * Builds and keeps current three ordered sets of distinct texts from the ledger's records: payees,
 * memos and payee-and-category pairs. Each text is held by the newest record that has it. Build
 * reads the records once from the end and feeds each key's Texts through Begin, Meet and Finish.
 * Meet drops texts already met by way of a hash table, and Finish sorts what is left and cuts it
 * into chunks of at most kChunk. A lookup halves over chunks and then entries to find the run that
 * a typed text begins, and takes the highest position from whole chunks' cached newest plus the
 * entries at the run's ends; Add, Withdraw and Renumbered edit the chunks in place and refresh
 * each touched chunk's newest.
 */
#include "entry/CompletionIndex.h"

#include "entry/Completion.h"
#include "platform/Text.h"

#include <QChar>
#include <algorithm>
#include <memory>

namespace entry {

namespace {

using platform::CompareNoCase;
using platform::EqualsNoCase;
using platform::FoldCase;

// Folded hashes of the texts met last: a ledger's payees and categories are mostly a few
// shared strings, each hashed once.
class HashCache {
public:
    // A hit needs the same character buffer and the same size, so copies that share one buffer are
    // hashed once; a miss overwrites the slot. The slot comes from the buffer address with its low
    // four bits dropped, modulo 256.
    std::uint64_t Get(const QString& text)
    {
        const auto ptr = reinterpret_cast<std::uintptr_t>(text.constData());
        Slot& s = slots_[(ptr >> 4) % kSlots];
        if (s.ptr != ptr || s.size != text.size()) {
            s.ptr = ptr;
            s.size = text.size();
            s.hash = platform::HashNoCase(text);
        }
        return s.hash;
    }

private:
    struct Slot {
        std::uintptr_t ptr = 0;
        // Size -1 matches no text, so an untouched slot always misses.
        qsizetype size = -1;
        std::uint64_t hash = 0;
    };
    static constexpr std::size_t kSlots = 256;
    Slot slots_[kSlots];
};

// The first sixteen folded units of a text, packed so that comparing two of these orders
// two texts as CompareNoCase does wherever they differ; equal ones are left to it. A folded
// value that needs more than sixteen bits is held as 0xFFFF and ends the packing, so two
// texts that meet such values at one place compare equal here.
struct FoldedStart {
    std::uint64_t part[4] = {};
    explicit FoldedStart(const QString& text)
    {
        char16_t last = 0;
        const qsizetype n = std::min<qsizetype>(text.size(), 16);
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t folded = FoldCase(text[i].unicode(), last);
            // Unit i lands in part i/4, and the first of each four takes the top bits: unit 5 goes
            // to part 1 shifted by 32. Units past the text's end stay zero.
            part[i / 4] |= std::uint64_t(std::min<char32_t>(folded, 0xFFFF)) << (48 - 16 * (i % 4));
            if (folded >= 0xFFFF)
                break;
        }
    }
    // Compares the parts as unsigned numbers, part 0 first, which orders the texts by their first
    // differing unit.
    friend int Order(const FoldedStart& a, const FoldedStart& b)
    {
        for (int i = 0; i < 4; ++i)
            if (a.part[i] != b.part[i])
                return a.part[i] < b.part[i] ? -1 : 1;
        return 0;
    }
};

} // namespace

// ---- One key's texts

const QString& CompletionIndex::Texts::First(const cRecord& r) const { return key_ == Key::Memo ? r.Memo : r.Payee; }

// Payee or memo first; only the pair key breaks a tie by category.
int CompletionIndex::Texts::Compare(const cRecord& a, const cRecord& b) const
{
    const int byFirst = CompareNoCase(First(a), First(b));
    if (byFirst != 0 || key_ != Key::PayeeCategory)
        return byFirst;
    return CompareNoCase(a.Category, b.Category);
}

bool CompletionIndex::Texts::Same(const cRecord& a, const cRecord& b) const
{
    return EqualsNoCase(First(a), First(b)) && (key_ != Key::PayeeCategory || EqualsNoCase(a.Category, b.Category));
}

// Used with partition_point: a text that begins with typed compares not below it, so every text
// below typed comes before the run it begins.
int CompletionIndex::Texts::CompareTyped(const cRecord& a, const QString& typed, const QString& payee) const
{
    if (key_ != Key::PayeeCategory)
        return CompareNoCase(First(a), typed);
    const int byPayee = CompareNoCase(a.Payee, payee);
    return byPayee != 0 ? byPayee : CompareNoCase(a.Category, typed);
}

bool CompletionIndex::Texts::Begins(const cRecord& a, const QString& typed, const QString& payee) const
{
    if (key_ != Key::PayeeCategory)
        return MatchesTyped(First(a), typed);
    return CompareNoCase(a.Payee, payee) == 0 && MatchesTyped(a.Category, typed);
}

// Drops any earlier chunks. The hash table starts at 64 slots, a power of two, so masking the hash
// picks a slot.
void CompletionIndex::Texts::Begin()
{
    chunks_.clear();
    collecting_ = std::make_unique<Collecting>();
    collecting_->table.assign(64, 0);
}

void CompletionIndex::Texts::Meet(const cRecordPtr& rec, std::int64_t pos, std::uint64_t hash)
{
    // Records come newest first: the first with a text is its newest, and a table of the
    // texts met so far (by folded hash) passes over the rest without ordering them.
    Collecting& c = *collecting_;
    // Linear probing from the hash's slot. A stored value is entry + 1, so 0 marks a free slot.
    std::size_t mask = c.table.size() - 1;
    std::size_t slot = hash & mask;
    for (; c.table[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t e = c.table[slot] - 1;
        // A text already met belongs to a newer record, so this record is skipped.
        if (c.hashes[e] == hash && Same(*c.entries[e].rec, *rec))
            return;
    }
    c.table[slot] = std::uint32_t(c.entries.size() + 1);
    c.entries.push_back({rec, pos});
    c.hashes.push_back(hash);
    // The table doubles once the entries pass half its size, and every entry is placed again by
    // its stored hash; with 64 slots, the 33rd entry makes the table 128.
    if (c.entries.size() * 2 > c.table.size()) {
        std::vector<std::uint32_t> grown(c.table.size() * 2, 0);
        mask = grown.size() - 1;
        for (std::size_t e = 0; e < c.entries.size(); ++e) {
            std::size_t s = c.hashes[e] & mask;
            while (grown[s] != 0)
                s = (s + 1) & mask;
            grown[s] = std::uint32_t(e + 1);
        }
        c.table.swap(grown);
    }
}

void CompletionIndex::Texts::Finish()
{
    std::vector<Entry> entries = std::move(collecting_->entries);
    collecting_.reset();
    // Ordered by the folded start of the first text of the key, the full comparison only
    // where those are equal.
    std::vector<FoldedStart> starts;
    starts.reserve(entries.size());
    for (const Entry& e : entries)
        starts.emplace_back(First(*e.rec));
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = std::uint32_t(i);
    // Sorts positions instead of entries, so the FoldedStart keys line up with the entries by
    // index.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byStart = Order(starts[a], starts[b]);
        return byStart != 0 ? byStart < 0 : Compare(*entries[a].rec, *entries[b].rec) < 0;
    });
    std::vector<FoldedStart>().swap(starts); // a large ledger's memos make these many
    // Into that order in place, so that the ordered texts never stand twice in memory.
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t at = i;
        Entry held = std::move(entries[i]);
        while (order[at] != i) {
            const std::size_t from = order[at];
            entries[at] = std::move(entries[from]);
            order[at] = std::uint32_t(at);
            at = from;
        }
        entries[at] = std::move(held);
        order[at] = std::uint32_t(at);
    }
    std::vector<std::uint32_t>().swap(order);
    // Texts equal but for case that the hash kept apart are one text: the newest stays.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entries are now ordered, so texts that compare equal sit next to each other; the one
        // with the larger position replaces the kept one.
        if (kept > 0 && Compare(*entries[kept - 1].rec, *entries[i].rec) == 0) {
            if (entries[i].pos > entries[kept - 1].pos)
                entries[kept - 1] = std::move(entries[i]);
            continue;
        }
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
    // Every chunk holds kChunk entries except perhaps the last, and no chunk is empty, which the
    // lookups' use of entries.back() needs.
    for (std::size_t i = 0; i < entries.size(); i += kChunk) {
        Chunk c;
        const std::size_t end = std::min(entries.size(), i + kChunk);
        c.entries.assign(std::make_move_iterator(entries.begin() + std::ptrdiff_t(i)),
                         std::make_move_iterator(entries.begin() + std::ptrdiff_t(end)));
        Refresh(c);
        chunks_.push_back(std::move(c));
    }
}

template <class Below>
CompletionIndex::Texts::Place CompletionIndex::Texts::FirstNotBelow(Below&& below) const
{
    // Chunks whose last entry is below come first, so the first chunk that is not below holds the
    // place; past all chunks the place is (size, 0).
    const auto chunk =
        std::partition_point(chunks_.begin(), chunks_.end(), [&](const Chunk& c) { return below(c.entries.back()); });
    if (chunk == chunks_.end())
        return {chunks_.size(), 0};
    const auto at = std::partition_point(chunk->entries.begin(), chunk->entries.end(), below);
    return {std::size_t(chunk - chunks_.begin()), std::size_t(at - chunk->entries.begin())};
}

CompletionIndex::Texts::Place CompletionIndex::Texts::Find(const cRecord& rec, bool* found) const
{
    // A place inside a chunk always has an entry there, because that chunk's last entry is not
    // below rec.
    const Place p = FirstNotBelow([&](const Entry& e) { return Compare(*e.rec, rec) < 0; });
    *found = p.chunk < chunks_.size() && Compare(*chunks_[p.chunk].entries[p.at].rec, rec) == 0;
    return p;
}

qsizetype CompletionIndex::Texts::Newest(const QString& typed, const QString& payee) const
{
    if (chunks_.empty())
        return -1;
    // from is the first text not below typed; to is the first text that is neither below typed nor
    // begun by it. So [from, to) is the run that begins with typed.
    const Place from = FirstNotBelow([&](const Entry& e) { return CompareTyped(*e.rec, typed, payee) < 0; });
    const Place to = FirstNotBelow(
        [&](const Entry& e) { return CompareTyped(*e.rec, typed, payee) < 0 || Begins(*e.rec, typed, payee); });
    std::int64_t newest = -1;
    const auto scan = [&](const Chunk& c, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            newest = std::max(newest, c.entries[i].pos);
    };
    if (from.chunk >= chunks_.size())
        return -1;
    // From chunk 2 at 100 to chunk 5 at 3: entries 100 onward of chunk 2, the cached newest of
    // chunks 3 and 4, and entries 0 to 2 of chunk 5. When to is past the last chunk, every chunk
    // after from's counts whole.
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
        // A text already held keeps whichever record has the higher index.
        if (rec->index > e.pos) {
            e = {rec, rec->index};
            c.newest = std::max(c.newest, e.pos);
        }
        return;
    }
    if (chunks_.empty())
        chunks_.emplace_back();
    // A text above every entry goes at the end of the last chunk.
    if (p.chunk == chunks_.size())
        p = {chunks_.size() - 1, chunks_.back().entries.size()};
    Chunk& c = chunks_[p.chunk];
    c.entries.insert(c.entries.begin() + std::ptrdiff_t(p.at), Entry{rec, rec->index});
    c.newest = std::max(c.newest, rec->index);
    // A chunk that reaches 256 entries splits into two of 128, and the upper one is inserted after
    // it.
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
    // Only the record that holds the text gives it up.
    if (e.rec.get() != &rec)
        return; // a newer record has the text
    // Walks the records from the end, so the first other record with the same text is the newest
    // one left, and its position q becomes the entry's position.
    for (std::size_t q = records.size(); q-- > 0;) {
        const cRecord* other = records[q].get();
        if (other && other != &rec && Same(*other, rec)) {
            e = {records[q], std::int64_t(q)};
            Refresh(c);
            return;
        }
    }
    // No other record has the text, so the entry goes, and a chunk left empty goes with it; this
    // keeps every chunk non-empty.
    c.entries.erase(c.entries.begin() + std::ptrdiff_t(p.at));
    if (c.entries.empty())
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(p.chunk));
    else
        Refresh(c);
}

void CompletionIndex::Texts::Renumbered()
{
    // The texts are unchanged, so the order stands; only the positions and each chunk's newest are
    // read again.
    for (Chunk& c : chunks_) {
        for (Entry& e : c.entries)
            e.pos = e.rec->index;
        Refresh(c);
    }
}

void CompletionIndex::Texts::Refresh(Chunk& c)
{
    // An empty chunk's newest stays -1.
    c.newest = -1;
    for (const Entry& e : c.entries)
        c.newest = std::max(c.newest, e.pos);
}

// ---- The index

bool CompletionIndex::Build(const std::vector<cRecordPtr>& records)
{
    // Cleared first, so a refused build leaves all three keys empty and usable_ false.
    payees_.Clear();
    memos_.Clear();
    payeeCategories_.Clear();
    usable_ = false;
    // Each record's index must equal its place, because Build stores places and Add stores indexes
    // as the same positions. Null records pass this check.
    for (std::size_t p = 0; p < records.size(); ++p)
        if (records[p] && records[p]->index != std::int64_t(p))
            return false;
    // One pass from the newest record up for all three keys: a large ledger is read once.
    payees_.Begin();
    memos_.Begin();
    payeeCategories_.Begin();
    HashCache payeeHashes, categoryHashes, memoHashes;
    // Runs from the last record to the first, so Meet sees each text's newest record first; null
    // records are skipped.
    for (std::size_t p = records.size(); p-- > 0;) {
        const cRecordPtr& rec = records[p];
        if (!rec)
            continue;
        const std::uint64_t payee = payeeHashes.Get(rec->Payee);
        payees_.Meet(rec, std::int64_t(p), payee);
        memos_.Meet(rec, std::int64_t(p), memoHashes.Get(rec->Memo));
        // The pair key's hash mixes the payee's and the category's folded hashes, so equal pairs
        // hash alike, and Same settles any collision.
        payeeCategories_.Meet(rec, std::int64_t(p), payee * 31 + categoryHashes.Get(rec->Category));
    }
    payees_.Finish();
    memos_.Finish();
    payeeCategories_.Finish();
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
