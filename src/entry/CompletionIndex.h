// Completion's answers without a pass over the ledger: the distinct payees, memos and
// payee-and-category pairs of a ledger, ordered as texts compare ignoring case, each with
// the newest record (the one furthest down the ledger) that has it. A typed text picks the
// run of texts it begins, and the newest record of that run is the one the scan from the
// end of the ledger would stop at. The index follows the ledger through the changes it is
// told of; after any other change it is built again.
#pragma once

#include "model/cRecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace entry {

enum class Field { Payee, Category, Memo };

class CompletionIndex {
public:
    // Indexes records, each of which must stand at the position its index names; false,
    // leaving the index empty and unusable, when one does not (the scan answers then).
    bool Build(const std::vector<cRecordPtr>& records);
    bool Usable() const { return usable_; }

    // Position of the newest record whose payee (Field::Payee) or memo (Field::Memo) begins
    // with typed, ignoring case; -1 for none.
    qsizetype FindNewest(Field field, const QString& typed) const;
    // Position of the newest record whose payee equals payee and whose category begins with
    // typed, both ignoring case; -1 for none.
    qsizetype FindNewestCategoryOfPayee(const QString& typed, const QString& payee) const;

    // rec now stands in the ledger at the position its index names, as every other record
    // does at its own.
    void Add(const cRecordPtr& rec);
    // rec is about to leave records or change: each text it is the newest record of passes
    // to the next newest record of records with that text, or goes.
    void Withdraw(const std::vector<cRecordPtr>& records, const cRecord& rec);
    // Records moved (one went in or out above others): every newest record's index is read again.
    void Renumbered();

private:
    enum class Key { Payee, Memo, PayeeCategory };

    // The texts of one key, in order, in chunks: a run of texts is looked up by halving, and
    // its newest record found from the chunks' own newest without visiting every text.
    class Texts {
    public:
        explicit Texts(Key key) : key_(key) {}
        // Building: Begin, then Meet each record newest first with the folded hash of its
        // text, then Finish.
        void Begin();
        void Meet(const cRecordPtr& rec, std::int64_t pos, std::uint64_t hash);
        void Finish();
        void Clear() { chunks_.clear(); }
        // Newest position among texts that begin with typed (and, for payee and category,
        // whose payee equals payee); -1 for none.
        qsizetype Newest(const QString& typed, const QString& payee) const;
        void Add(const cRecordPtr& rec);
        void Withdraw(const std::vector<cRecordPtr>& records, const cRecord& rec);
        void Renumbered();

    private:
        struct Entry {
            cRecordPtr rec; // the newest record with this text; it stands for the text
            std::int64_t pos = 0; // its position
        };
        struct Chunk {
            std::vector<Entry> entries;
            std::int64_t newest = -1; // the highest pos among them
        };
        // Where an entry is, or would go: chunk and place in it.
        struct Place {
            std::size_t chunk = 0;
            std::size_t at = 0;
        };
        static constexpr std::size_t kChunk = 128;

        // The text the key orders by first: the payee (before the category for the pairs)
        // or the memo.
        const QString& First(const cRecord& r) const;
        int Compare(const cRecord& a, const cRecord& b) const;
        // Compare(a, b) == 0, found sooner.
        bool Same(const cRecord& a, const cRecord& b) const;
        // Compared with a typed text (and payee): below it, or begun by it.
        int CompareTyped(const cRecord& a, const QString& typed, const QString& payee) const;
        bool Begins(const cRecord& a, const QString& typed, const QString& payee) const;
        // First place whose entry is not below(entry) holds.
        template <class Below>
        Place FirstNotBelow(Below&& below) const;
        Place Find(const cRecord& rec, bool* found) const;
        void Refresh(Chunk& c);

        // The texts met while building, unordered, and a table of them by hash.
        struct Collecting {
            std::vector<Entry> entries;
            std::vector<std::uint64_t> hashes;
            std::vector<std::uint32_t> table; // entry + 1; 0: free
        };

        Key key_;
        std::vector<Chunk> chunks_;
        std::unique_ptr<Collecting> collecting_;
    };

    bool usable_ = false;
    Texts payees_{Key::Payee};
    Texts memos_{Key::Memo};
    Texts payeeCategories_{Key::PayeeCategory};
};

} // namespace entry
