// CDS_KeyMap: script values keyed by script values in CRC-32 hash buckets, iterated bucket by
// bucket and each bucket in insertion order.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

struct SMapEntry {
    VMValue key;
    VMValue value;
};

class CDS_KeyMap {
public:
    static constexpr int kDefaultBuckets = 4096;
    explicit CDS_KeyMap(int buckets = kDefaultBuckets);
    ~CDS_KeyMap();
    CDS_KeyMap(const CDS_KeyMap&) = delete;
    CDS_KeyMap& operator=(const CDS_KeyMap&) = delete;

    // The entry whose stored hash and key (VMValue_Equal) match, or null.
    SMapEntry* Find(const VMValue* key) const;
    // Refused (false) when the key is found.
    bool Add(const VMValue* key, const VMValue* value);
    // The found entry takes copies of the key and value (its old value into previous when
    // given); else the pair is added (the given value into previous).
    void Set(const VMValue* key, const VMValue* value, VMValue* previous = nullptr);
    // True when the key was found and overwritten; else the pair is added.
    bool Replace(const VMValue* key, const VMValue* value);
    bool Delete(const VMValue* key);
    // A string key with a text value when text is not null, else the real.
    bool AddPair(const char* key, double real, const char* text);

    int32_t Size() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    int Buckets() const { return mask_ + 1; }

    // Iteration order: buckets from 0, each from its first node.
    SMapEntry* FindFirst() const;
    SMapEntry* FindLast() const;
    // The entry after (before) the first entry whose key matches exactly (reals without
    // precision, texts byte for byte); null at the end or when nothing matches.
    SMapEntry* FindNext(const VMValue* key) const;
    SMapEntry* FindPrevious(const VMValue* key) const;
    // Visits entries in iteration order; the visitor must not change the map.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (int b = 0; b <= mask_; ++b)
            for (Node* n = buckets_[b].first; n; n = n->next)
                visit(n->entry);
    }

    // Nested destroy of marked values, then every entry released.
    void Clear();
    // Every entry released, no nested destroy.
    void ReleaseAll();
    // Copies of the source's entries appended in its order, without a check for equal keys.
    void Copy(const CDS_KeyMap& source);
    // The text form (a new memory-manager text, empty for an empty map).
    char* WriteString() const;
    // Every entry released, then the entries the text holds, read field by field: any
    // text reads as some map.
    void ReadString(const char* text);

    static uint32_t HashOf(const VMValue* key);

private:
    struct Node {
        Node* previous;
        Node* next;
        uint32_t hash;
        SMapEntry entry;
    };
    struct Bucket {
        Node* first;
        Node* last;
    };
    Node* FindNode(const VMValue* key, uint32_t hash) const;
    // Appends a node holding copies (taken = true: the entry's values are moved in as raw).
    void Append(uint32_t hash, const SMapEntry& entry, bool take);
    void Unlink(Node* node);

    Bucket* buckets_;
    int mask_;
    int32_t count_ = 0;
};

// A new map of named fields in the lowest free map slot: string keys; a text value when the
// text is not null, else the real. A key given twice keeps its first value.
struct SMapPair {
    const char* key;
    double real;
    const char* text;
};
int DS_CreateMapFromPairs(int count, const SMapPair* pairs);
// Add one pair to an existing map without checking the index (network events).
bool DS_MapAddReal(int index, const char* key, double real);
bool DS_MapAddString(int index, const char* key, const char* text);
// ds_map_destroy for engine code: an index outside the table reports.
void DS_DestroyMap(int index);
