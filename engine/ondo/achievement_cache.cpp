// The achievement cache list, its file and its state machine.
#include "engine/ondo/achievement_cache.h"

#include <algorithm>
#include <mutex>

#include "engine/support/ds_map.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

namespace {

// Keeps a list of unsent achievement updates, mirrors it to a save file and feeds it to a sender
// one entry at a time. Adding an entry or removing or moving the head rewrites the file at once.
// AchievementCache_Tick moves the state machine by at most one state per call: idle sends the head
// and waits, AchievementCache_Answer records the outcome, and the next tick removes the entry or
// moves it to the tail. A separate helper at the end packs a cloud answer into a map.
struct SCacheState {
    std::vector<SAchievementCacheEntry> entries;
    bool dirty = false;
    bool available = false;
    EAchievementState state = EAchievementState::kIdle;
    int pause = 0;
    void (*send)(const SAchievementCacheEntry&) = nullptr;
};
SCacheState g_cache;
// The lock the platform's answer and the step share ("comsachievementcache").
std::mutex g_cacheLock;

void PutLE32(std::vector<uint8_t>& out, int32_t v) {
    // Going through unsigned keeps the shifts well defined for negative values: -2 is written as
    // FE FF FF FF.
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(u >> shift));
}

int32_t GetLE32(const uint8_t* p) {
    // The top byte is made unsigned before its shift, because 0x80 or more would not fit a signed
    // int once moved up by 24 bits.
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// Appends without saving; false when the list is full.
bool Append(SAchievementCacheEntry entry) {
    // The test runs before the append, so a list of 2048 still takes one more; at 2049 entries the
    // next is refused.
    if (static_cast<int>(g_cache.entries.size()) > kAchievementCacheLimit) return false;
    g_cache.entries.push_back(std::move(entry));
    g_cache.dirty = true;
    return true;
}

// The tick calls this with g_cacheLock held. The save it makes must therefore not take that lock,
// as a std::mutex cannot be locked twice by one thread.
void RemoveHead() {
    if (g_cache.entries.empty()) return;
    g_cache.entries.erase(g_cache.entries.begin());
    g_cache.dirty = true;
    AchievementCache_Save();
}

}  // namespace

const char* AchievementCache_FileName() {
    return "playerachievementcache.dat";
}

// An entry takes the name's length plus 9 bytes. Kind 1, name "ab" and value 5 give 01 00 00 00,
// 61 62, 00, 05 00 00 00: 11 bytes.
std::vector<uint8_t> AchievementCache_Encode(const std::vector<SAchievementCacheEntry>& entries) {
    std::vector<uint8_t> out;
    for (const SAchievementCacheEntry& e : entries) {
        PutLE32(out, e.kind);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.push_back(0);
        PutLE32(out, e.value);
    }
    return out;
}

std::vector<SAchievementCacheEntry> AchievementCache_Decode(const std::vector<uint8_t>& bytes) {
    std::vector<SAchievementCacheEntry> entries;
    const size_t size = bytes.size();
    size_t at = 0;
    while (at + 4 <= size) {
        SAchievementCacheEntry e;
        e.kind = GetLE32(&bytes[at]);
        size_t end = at + 4;
        while (end < size && bytes[end] != 0)
            ++end;
        // For that 11-byte entry, end is 6 and 6 + 5 equals the size, so the value is read from
        // offset 7. With 10 bytes the test fails and the entry is dropped.
        if (end >= size || end + 1 + 4 > size) break;  // the name's zero or the value is missing
        e.name.assign(bytes.begin() + static_cast<ptrdiff_t>(at + 4),
                      bytes.begin() + static_cast<ptrdiff_t>(end));
        e.value = GetLE32(&bytes[end + 1]);
        entries.push_back(std::move(e));
        at = end + 5;
    }
    return entries;
}

void AchievementCache_Add(int32_t kind, const std::string& name, int32_t value) {
    if (Append({kind, name, value})) AchievementCache_Save();
}

void AchievementCache_Load() {
    // Without a save area (game data refused before its header was read) there is no cache to
    // read, and asking would only report its name as a refused save.
    if (!g_cache.entries.empty() || !LoadSave_HasSaveArea()) return;
    const auto bytes = LoadSave_ReadSaveFile(AchievementCache_FileName());
    // Leaving here when nothing could be read means no empty file is written in its place.
    if (!bytes) return;
    // Parsed whole, then written once: not once per entry.
    for (SAchievementCacheEntry& e : AchievementCache_Decode(*bytes))
        if (!Append(std::move(e))) break;
    // Writing back brings the file in line with the list, without an incomplete last entry or
    // those refused by the limit.
    AchievementCache_Save();
}

void AchievementCache_Save() {
    const std::vector<uint8_t> bytes = AchievementCache_Encode(g_cache.entries);
    // A save that fails is not reported; the list stays as it is.
    LoadSave_WriteSaveFile(AchievementCache_FileName(), bytes.data(), bytes.size());
    g_cache.dirty = false;
}

// The file, the sender and the availability flag are left alone. Being idle again also means a
// late answer for a cleared entry is ignored.
void AchievementCache_Clear() {
    g_cache.entries.clear();
    g_cache.dirty = false;
    g_cache.state = EAchievementState::kIdle;
    g_cache.pause = 0;
}

// This is the live list, not a copy: an add or a tick can invalidate references and iterators
// taken from it.
const std::vector<SAchievementCacheEntry>& AchievementCache_Entries() {
    return g_cache.entries;
}

bool AchievementCache_Dirty() {
    return g_cache.dirty;
}

void Achievements_SetAvailable(bool available) {
    g_cache.available = available;
}

bool Achievements_Available() {
    return g_cache.available;
}

void AchievementCache_SetSender(void (*sendEntry)(const SAchievementCacheEntry& entry)) {
    g_cache.send = sendEntry;
}

void AchievementCache_Answer(bool success) {
    std::lock_guard lock(g_cacheLock);
    // An answer counts only while an entry is waiting, so a second or late one cannot overwrite a
    // later state.
    if (g_cache.state == EAchievementState::kWaiting)
        g_cache.state = success ? EAchievementState::kSucceeded : EAchievementState::kFailed;
}

EAchievementState AchievementCache_State() {
    return g_cache.state;
}

void AchievementCache_Tick() {
    if (!g_cache.available || g_cache.entries.empty()) return;
    std::lock_guard lock(g_cacheLock);
    switch (g_cache.state) {
        case EAchievementState::kIdle: {
            const SAchievementCacheEntry& head = g_cache.entries.front();
            g_cache.state = EAchievementState::kWaiting;
            if (head.kind >= 1 && head.kind <= 3) {
                // The sender runs with g_cacheLock held, so it must not call
                // AchievementCache_Answer from inside this call; the answer has to come after the
                // lock is released.
                if (g_cache.send) g_cache.send(head);
            } else {
                // An entry of another kind is dropped unsent. This erases the element head refers
                // to, so head must not be read afterwards.
                RemoveHead();
                g_cache.pause = kAchievementRetrySteps;
                g_cache.state = EAchievementState::kPausing;
            }
            break;
        }
        case EAchievementState::kWaiting:
            break;
        case EAchievementState::kSucceeded:
            // The head is still the entry that was sent, because additions go to the tail.
            RemoveHead();
            g_cache.state = EAchievementState::kIdle;
            break;
        case EAchievementState::kFailed: {
            // The failed entry waits at the tail; the next one is tried after the pause.
            g_cache.pause = kAchievementRetrySteps;
            g_cache.state = EAchievementState::kPausing;
            // The entry is moved out before the erase destroys its slot. With a single entry it
            // lands at the front again and is retried after the pause.
            SAchievementCacheEntry head = std::move(g_cache.entries.front());
            g_cache.entries.erase(g_cache.entries.begin());
            g_cache.entries.push_back(std::move(head));
            g_cache.dirty = true;
            AchievementCache_Save();
            break;
        }
        case EAchievementState::kPausing:
            // From 600, the count reaches 0 after 600 ticks, the next tick returns to idle and the
            // one after that sends. Ticks while the service is unavailable do not count.
            if (g_cache.pause < 1)
                g_cache.state = EAchievementState::kIdle;
            else
                --g_cache.pause;
            break;
    }
}

int Cloud_MakeResultMap(int32_t requestId, int status, const std::vector<uint8_t>& data) {
    // The texts stop at the data's end even when a zero byte is missing.
    const std::string first(data.begin(), std::find(data.begin(), data.end(), uint8_t{0}));
    std::string second;
    // A shorter first text proves a zero byte was found, so stepping past it goes no further than
    // the data's end.
    if (first.size() < data.size()) {
        const auto from = data.begin() + static_cast<ptrdiff_t>(first.size()) + 1;
        second.assign(from, std::find(from, data.end(), uint8_t{0}));
    }
    // For "ok" and "body", status 0 gives resultString "body" and description "ok"; a positive
    // status gives resultString "ok"; a negative one puts "ok" in errorString. The pointers borrow
    // from first and second, which must live until the map is made.
    const char* result = status == 0 ? second.c_str() : status > 0 ? first.c_str() : nullptr;
    const SMapPair pairs[] = {{"id", double(requestId), nullptr},
                              {"errorString", 0, status < 0 ? first.c_str() : nullptr},
                              {"resultString", 0, result},
                              {"status", double(status), nullptr},
                              {"description", 0, status == 0 ? first.c_str() : nullptr}};
    return DS_CreateMapFromPairs(5, pairs);
}
