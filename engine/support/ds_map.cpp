// ds_map buckets, lookups, iteration, copy and text form.
#include "engine/support/ds_map.h"

#include <cstring>
#include <string>

#include "engine/platform/memory_manager.h"
#include "engine/support/crc32.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_values.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// A ds_map_create bucket count beyond this is held to it: the bucket heads alone would
// otherwise take gigabytes.
constexpr int kMaxBuckets = 1 << 20;

bool ExactKeyMatch(const VMValue* stored, const VMValue* key) {
    if ((stored->kind & KIND_MASK) != key->kind) return false;
    if (key->kind == KIND_REAL) return stored->real == key->real;
    const char* a = stored->str ? stored->str : "";
    const char* b = key->str ? key->str : "";
    if (key->kind == KIND_STRING) return std::strcmp(a, b) == 0;
    return stored->v64 == key->v64;
}

void AppendHexField(std::string& out, const VMValue* v) {
    if (v->kind == KIND_STRING) {
        for (const char* p = v->str ? v->str : ""; *p; ++p) {
            const auto byte = static_cast<uint8_t>(*p);
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 15];
        }
        return;
    }
    uint64_t bits = static_cast<uint64_t>(v->v64);
    int last = -1;  // lowest non-zero byte, counted from the most significant
    for (int i = 0; i < 8; ++i) {
        if ((bits >> (56 - 8 * i)) & 0xff) last = i;
    }
    for (int i = 0; i <= last; ++i) {
        const auto byte = static_cast<uint8_t>(bits >> (56 - 8 * i));
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 15];
    }
}

// A digit that is not hexadecimal reads as 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// One field up to the next ':' or ',' or the end. Each pair of digits is a byte (an odd last
// digit is dropped): a string field's bytes are its text, up to a zero byte; a number
// field's fill a real's 8 bytes from the most significant down, the rest staying zero, and
// digits past the sixteenth are not read.
void ReadField(const char*& p, bool isString, VMValue* out) {
    const char* start = p;
    while (*p && *p != ':' && *p != ',')
        ++p;
    std::string bytes;
    for (const char* d = start; d + 1 < p; d += 2)
        bytes += static_cast<char>(HexDigit(d[0]) << 4 | HexDigit(d[1]));
    if (isString) {
        VMValue_SetString(out, bytes.c_str());
        return;
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < bytes.size() && i < 8; ++i)
        bits |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (56 - 8 * i);
    out->kind = KIND_REAL;
    out->v64 = static_cast<int64_t>(bits);
}

}  // namespace

CDS_KeyMap::CDS_KeyMap(int buckets) {
    if (buckets < 1) buckets = kDefaultBuckets;
    if (buckets > kMaxBuckets) buckets = kMaxBuckets;
    mask_ = buckets - 1;
    buckets_ = static_cast<Bucket*>(MEM_ALLOC_CLEAR(static_cast<size_t>(buckets) * sizeof(Bucket)));
}

CDS_KeyMap::~CDS_KeyMap() {
    ReleaseAll();
    MemoryManager_Release(buckets_);
}

uint32_t CDS_KeyMap::HashOf(const VMValue* key) {
    if (key->kind == KIND_STRING) return Crc_HashString(key->str);
    return Crc_HashBytes(&key->v64, sizeof key->v64);
}

CDS_KeyMap::Node* CDS_KeyMap::FindNode(const VMValue* key, uint32_t hash) const {
    for (Node* n = buckets_[hash & static_cast<uint32_t>(mask_)].first; n; n = n->next) {
        if (n->hash == hash && VMValue_Equal(&n->entry.key, key)) return n;
    }
    return nullptr;
}

SMapEntry* CDS_KeyMap::Find(const VMValue* key) const {
    Node* node = FindNode(key, HashOf(key));
    return node ? &node->entry : nullptr;
}

void CDS_KeyMap::Append(uint32_t hash, const SMapEntry& entry, bool take) {
    auto* node = static_cast<Node*>(MEM_ALLOC_CLEAR(sizeof(Node)));
    if (take) {
        node->entry = entry;
    } else {
        VMValue_Copy(&node->entry.key, &entry.key);
        VMValue_Copy(&node->entry.value, &entry.value);
    }
    node->hash = hash;
    Bucket& bucket = buckets_[hash & static_cast<uint32_t>(mask_)];
    node->previous = bucket.last;
    if (bucket.last)
        bucket.last->next = node;
    else
        bucket.first = node;
    bucket.last = node;
    ++count_;
}

void CDS_KeyMap::Unlink(Node* node) {
    Bucket& bucket = buckets_[node->hash & static_cast<uint32_t>(mask_)];
    if (node->previous)
        node->previous->next = node->next;
    else
        bucket.first = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        bucket.last = node->previous;
    VMValue_Free(&node->entry.key);
    VMValue_Free(&node->entry.value);
    MemoryManager_Release(node);
    --count_;
}

bool CDS_KeyMap::Add(const VMValue* key, const VMValue* value) {
    const uint32_t hash = HashOf(key);
    if (FindNode(key, hash)) return false;
    Append(hash, SMapEntry{*key, *value}, false);
    return true;
}

void CDS_KeyMap::Set(const VMValue* key, const VMValue* value, VMValue* previous) {
    const uint32_t hash = HashOf(key);
    // Set matches by key, not by hash alone, so keys that share a CRC-32 stay apart.
    if (Node* node = FindNode(key, hash)) {
        if (previous) DS_CopyValue(previous, &node->entry.value);
        DS_CopyValue(&node->entry.key, key);
        DS_CopyValue(&node->entry.value, value);
        return;
    }
    if (previous) DS_CopyValue(previous, value);
    Append(hash, SMapEntry{*key, *value}, false);
}

bool CDS_KeyMap::Replace(const VMValue* key, const VMValue* value) {
    const uint32_t hash = HashOf(key);
    if (Node* node = FindNode(key, hash)) {
        DS_CopyValue(&node->entry.value, value);
        return true;
    }
    Append(hash, SMapEntry{*key, *value}, false);
    return false;
}

bool CDS_KeyMap::Delete(const VMValue* key) {
    Node* node = FindNode(key, HashOf(key));
    if (!node) return false;
    Unlink(node);
    return true;
}

bool CDS_KeyMap::AddPair(const char* key, double real, const char* text) {
    VMValue k, v;
    VMValue_SetString(&k, key);
    if (text)
        VMValue_SetString(&v, text);
    else
        VMValue_SetReal(&v, real);
    const bool added = Add(&k, &v);
    VMValue_Free(&k);
    VMValue_Free(&v);
    return added;
}

SMapEntry* CDS_KeyMap::FindFirst() const {
    for (int b = 0; b <= mask_; ++b)
        if (buckets_[b].first) return &buckets_[b].first->entry;
    return nullptr;
}

SMapEntry* CDS_KeyMap::FindLast() const {
    for (int b = mask_; b >= 0; --b)
        if (buckets_[b].last) return &buckets_[b].last->entry;
    return nullptr;
}

SMapEntry* CDS_KeyMap::FindNext(const VMValue* key) const {
    bool matched = false;
    for (int b = 0; b <= mask_; ++b) {
        for (Node* n = buckets_[b].first; n; n = n->next) {
            if (matched) return &n->entry;
            matched = ExactKeyMatch(&n->entry.key, key);
        }
    }
    return nullptr;
}

SMapEntry* CDS_KeyMap::FindPrevious(const VMValue* key) const {
    SMapEntry* before = nullptr;
    for (int b = 0; b <= mask_; ++b) {
        for (Node* n = buckets_[b].first; n; n = n->next) {
            if (ExactKeyMatch(&n->entry.key, key)) return before;
            before = &n->entry;
        }
    }
    return nullptr;
}

void CDS_KeyMap::Clear() {
    {
        CDSClearing guard(this);
        ForEach([](SMapEntry& e) { DS_DestroyMarked(&e.value); });
    }
    ReleaseAll();
}

void CDS_KeyMap::ReleaseAll() {
    for (int b = mask_; b >= 0; --b) {
        while (buckets_[b].first)
            Unlink(buckets_[b].first);
    }
}

void CDS_KeyMap::Copy(const CDS_KeyMap& source) {
    if (&source == this) return;  // a map copied onto itself keeps its entries
    ReleaseAll();
    source.ForEach([this](SMapEntry& e) { Append(HashOf(&e.key), e, false); });
}

char* CDS_KeyMap::WriteString() const {
    std::string out;
    ForEach([&out](SMapEntry& e) {
        out += static_cast<char>('0' + (e.key.kind == KIND_STRING ? 1 : 0) +
                                 (e.value.kind == KIND_STRING ? 2 : 0));
        out += ':';
        AppendHexField(out, &e.key);
        out += ':';
        AppendHexField(out, &e.value);
        out += ',';
    });
    if (!out.empty()) out.pop_back();
    return VM_DuplicateString(out.c_str());
}

void CDS_KeyMap::ReadString(const char* text) {
    ReleaseAll();
    const char* p = text ? text : "";
    // Each entry: its type character and the character after it, the key field, one
    // character, the value field; then the ',' unless the text ends.
    while (*p) {
        const int type = static_cast<unsigned char>(*p) - '0';
        ++p;
        if (*p) ++p;
        SMapEntry entry;
        VMValue_SetUndefined(&entry.key);
        VMValue_SetUndefined(&entry.value);
        ReadField(p, (type & 1) != 0, &entry.key);
        if (*p) ++p;
        ReadField(p, (type & 2) != 0, &entry.value);
        // Equal keys are not looked for: a key read twice gives two entries.
        Append(HashOf(&entry.key), entry, true);
        if (!*p) break;
        ++p;
    }
}

int DS_CreateMapFromPairs(int count, const SMapPair* pairs) {
    auto* map = new CDS_KeyMap();
    for (int i = 0; i < count; ++i)
        map->AddPair(pairs[i].key, pairs[i].real, pairs[i].text);
    return DS_NewMapSlot(map);
}

bool DS_MapAddReal(int index, const char* key, double real) {
    CDS_KeyMap* map = DS_GetMap(index);
    return map && map->AddPair(key, real, nullptr);
}

bool DS_MapAddString(int index, const char* key, const char* text) {
    CDS_KeyMap* map = DS_GetMap(index);
    return map && map->AddPair(key, 0.0, text ? text : "");
}

void DS_DestroyMap(int index) {
    if (!DS_MapTable().InTable(index)) {
        DS_ReportMissing();
        return;
    }
    DS_DestroyMapAt(index);
}
