// Steam statistics, achievements and leaderboards: the leaderboard table by name, finds on
// first use, uploads and downloads queued until their leaderboard is known, upload events and
// download results as asynchronous events of subtype 69.
#include <cstdio>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/builtin_check.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/steam/steam.h"
#include "engine/steam/steam_internal.h"
#include "engine/support/base64.h"
#include "engine/support/ds_map.h"

namespace {

// Script calls become Steam requests here, and Steam's later callbacks are matched to them through
// maps in g_stats keyed by call handle. An upload or download first goes through FindLeaderboard:
// with a known handle it is sent at once, otherwise it waits in the queue until
// SteamLeaderboard_OnFound sends or drops it. Uploads end in a posted event, while downloads fill
// a result that an asynchronous record polls and turns into a map. Statistics run apart from this:
// writes need the ready flag from SteamStats_OnStatsReceived and mark a change for
// SteamStats_StoreIfChanged. SteamStats_Create must come first, with a backend running.
constexpr size_t kNameBytes = 128;
constexpr int kMaxEntries = 100;
constexpr int kMaxDetails = 64;
// Four bytes for each detail word: 64 * 4 = 256 bytes, the limit named in the truncation message
// of BufferDetails.
constexpr int kDetailBytes = kMaxDetails * 4;
constexpr int kUploadKeepBest = 1;

// Names are kept and compared over at most 128 bytes.
std::string BoundedName(const char* name) {
    // A null name becomes an empty one. Rows, finds and queued requests all hold this cut form, so
    // two names that differ only after byte 128 share one row.
    return std::string(name ? name : "").substr(0, kNameBytes);
}

// Exists from the first request for a name, before Steam has answered. The handle is meaningful
// once found is true, and createRequested keeps a repeated create call from sending a second
// request.
struct SLeaderboardRow {
    SteamHandle handle = 0;
    std::string name;
    bool found = false;
    bool createRequested = false;
};

// What is needed to repeat a find after an I/O failure. The sort method and display type count
// only when create is set; a plain find stores zeros there.
struct SFindRequest {
    std::string name;
    bool create = false;
    int sortMethod = 0, displayType = 0;
};

// The details hold just the words kept for this entry; when there are none, EntriesJson leaves out
// the data field.
struct SDownloadedEntry {
    SSteamLeaderboardEntry entry;
    std::vector<int32_t> details;
};

// The result a download's request record carries to its completion.
struct SDownloadResult {
    // Polled by the record's Step, so it is set last, after the status and the entries are in
    // place.
    bool complete = false;
    // Starts at 0 and becomes 1 on success or -1 on failure. The script's map shows -1 for a
    // failure and 0 otherwise.
    int status = 0;
    SteamHandle handle = 0;
    std::string name;
    std::vector<SDownloadedEntry> entries;
};

// Serves both kinds of request. An upload uses score, postId and details; a download uses
// requestType, the range, recordId and download, through which DropQueued can fail it directly.
struct SQueuedRequest {
    std::string name;
    bool upload = true;
    int requestType = 0;
    int32_t score = 0;
    int rangeStart = 0, rangeEnd = 0;
    int32_t recordId = -1;
    std::shared_ptr<SDownloadResult> download;
    int32_t postId = 0;
    std::vector<int32_t> details;
};

struct SStatsState {
    bool ready = false;
    bool changed = false;
    std::vector<SLeaderboardRow> rows;
    std::map<SteamCall, SFindRequest> finds;
    std::list<SQueuedRequest> queue;         // newest first
    std::map<SteamCall, int32_t> uploads;    // call -> post id
    std::map<SteamCall, int32_t> downloads;  // call -> request record id
    // Weak, so that this map does not keep a result alive: once the record and any queue entry are
    // gone, lock() gives null and a late answer is discarded.
    std::map<int32_t, std::weak_ptr<SDownloadResult>> records;
};
SStatsState g_stats;
// Kept outside g_stats, so resetting that state does not restart the numbering of posts.
int32_t g_nextPostId = 1;  // process-wide

// Dereferences without a check, so Steam must be running: the builtins test Ready first, and
// EntriesJson tests Steam_Backend() itself.
ISteamBackend& Backend() {
    return *Steam_Backend();
}

// The pointer leads into the rows vector and holds only until a row is added or removed; look the
// row up again after that.
SLeaderboardRow* FindRow(const std::string& name) {
    for (SLeaderboardRow& row : g_stats.rows)
        if (row.name == name) return &row;
    return nullptr;
}

// Fills the gap with the last row instead of shifting the rest, so the order changes: removing A
// from A, B, C leaves C, B. One removal is enough, because rows are added only after FindRow has
// found none of that name.
void RemoveRow(const std::string& name) {
    for (size_t i = 0; i < g_stats.rows.size(); ++i) {
        if (g_stats.rows[i].name != name) continue;
        g_stats.rows[i] = std::move(g_stats.rows.back());
        g_stats.rows.pop_back();
        return;
    }
}

// The upper 32 bits must be zero and the lower 32 must equal the app id. With app id 1000, the id
// 1000 passes, but (1 << 32) + 1000 does not, although its lower half agrees.
bool ForThisGame(uint64_t gameId) {
    return (gameId >> 32) == 0 && static_cast<uint32_t>(gameId) == Backend().AppId();
}

// The handle of a found leaderboard; starts a find for an unknown one.
bool FindLeaderboard(const std::string& name, SteamHandle* handle) {
    // A row that is known but not yet found answers false without starting another find, so
    // further requests during the wait just join the queue.
    if (SLeaderboardRow* row = FindRow(name)) {
        *handle = row->handle;
        return row->found;
    }
    // The row must be there before Steam answers, because SteamLeaderboard_OnFound looks it up by
    // name and gives up when it is absent.
    g_stats.rows.push_back({0, name, false, false});
    const SteamCall call = Backend().FindLeaderboard(name.c_str());
    if (call) g_stats.finds[call] = SFindRequest{name, false, 0, 0};
    return false;
}

// The settings are stored with the call so that an I/O failure can be followed by an identical
// request. Nothing here adds or removes rows, so the reference stays valid throughout.
void StartFindOrCreate(SLeaderboardRow& row, int sortMethod, int displayType) {
    row.createRequested = true;
    const SteamCall call =
        Backend().FindOrCreateLeaderboard(row.name.c_str(), sortMethod, displayType);
    if (call) g_stats.finds[call] = SFindRequest{row.name, true, sortMethod, displayType};
}

// Files the post id under the call handle, which is how SteamLeaderboard_OnUploaded learns which
// of the script's posts an answer belongs to.
void SendUpload(SteamHandle handle, int32_t score, const std::vector<int32_t>& details,
                int32_t postId) {
    const SteamCall call = Backend().UploadLeaderboardScore(
        handle, kUploadKeepBest, score, details.data(), static_cast<int>(details.size()));
    if (call) g_stats.uploads[call] = postId;
}

// Files the record id under the call handle. SteamLeaderboard_OnDownloaded goes from the call to
// this id, and from the id to the result.
void SendDownload(SteamHandle handle, int type, int start, int end, int32_t recordId) {
    const SteamCall call = Backend().DownloadLeaderboardEntries(handle, type, start, end);
    if (call) g_stats.downloads[call] = recordId;
}

// Walks the whole queue, not just the requests of the leaderboard that was found last, and leaves
// those whose row is missing or not found yet. Requests are pushed at the front, so the newest
// goes out first.
void SendAllQueued() {
    for (auto it = g_stats.queue.begin(); it != g_stats.queue.end();) {
        SLeaderboardRow* row = FindRow(it->name);
        if (!row || !row->found) {
            ++it;
            continue;
        }
        const std::string name = Backend().LeaderboardName(row->handle);
        if (it->upload) {
            RunnerConsole().Output("Sending queued LB post: %s, %d \n", name.c_str(), it->score);
            SendUpload(row->handle, it->score, it->details, it->postId);
        } else {
            RunnerConsole().Output("Sending queued LB get: %s, %d, %d, %d, %d \n", name.c_str(),
                                   it->recordId, it->requestType, it->rangeStart, it->rangeEnd);
            SendDownload(row->handle, it->requestType, it->rangeStart, it->rangeEnd, it->recordId);
        }
        // erase gives the next element, which is why the loop header has no increment.
        it = g_stats.queue.erase(it);
    }
}

// Queued requests of a leaderboard Steam does not know: downloads complete as failures.
void DropQueued(const std::string& name) {
    for (auto it = g_stats.queue.begin(); it != g_stats.queue.end();) {
        if (it->name != name) {
            ++it;
            continue;
        }
        // Only downloads carry a result. Marking it complete lets the record finish at its next
        // Step, with status -1 in the script's map.
        if (it->download) {
            it->download->status = -1;
            it->download->complete = true;
        }
        it = g_stats.queue.erase(it);
    }
}

// A backslash before each double quote and backslash, and control characters escaped, so
// that any user name keeps the text valid JSON.
std::string EscapeName(const std::string& name) {
    std::string out;
    // Bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 names, pass unchanged;
    // as negative chars they would count as below 0x20.
    for (unsigned char c : name) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            // A backslash, the u, four hex digits and the closing zero need 7 bytes, so 8 are
            // enough.
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Writes one entry per line: score 120 at rank 3 for Ann, without details, gives { "name":"Ann" ,
// "score":120 , "rank":3 }. The Base64 text of the details is appended outside the fixed line
// buffer, so its up to 344 characters for 256 bytes take no room there.
std::string EntriesJson(const SDownloadResult& result) {
    std::string json = "{\n\"entries\": [\n";
    char line[512];
    for (size_t i = 0; i < result.entries.size(); ++i) {
        const SDownloadedEntry& e = result.entries[i];
        // A download record can complete after Steam was shut down; names are then empty, as there
        // is no backend to ask.
        const std::string name =
            Steam_Backend() ? EscapeName(Backend().FriendPersonaName(e.entry.steamId)) : "";
        if (e.details.empty()) {
            std::snprintf(line, sizeof line, "{ \"name\":\"%s\" , \"score\":%d , \"rank\":%d }",
                          name.c_str(), e.entry.score, e.entry.globalRank);
            json += line;
        } else {
            std::vector<uint8_t> bytes;
            // Each word goes out low byte first, whatever the machine's own byte order: 0x04030201
            // gives 01 02 03 04.
            for (int32_t word : e.details)
                for (int shift = 0; shift < 32; shift += 8)
                    bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(word) >> shift));
            std::snprintf(line, sizeof line,
                          "{ \"name\":\"%s\" , \"score\":%d , \"rank\":%d, \"data\":\"",
                          name.c_str(), e.entry.score, e.entry.globalRank);
            json += line;
            json += Base64_Encode(bytes.data(), bytes.size());
            json += "\" }";
        }
        json += i + 1 < result.entries.size() ? ",\n" : "\n";
    }
    return json + "]}";
}

// Represents one download in the request list and shares its result with
// SteamLeaderboard_OnDownloaded. It stays pending while the request is queued or at Steam, and
// Complete builds the event's map once the flag is set.
class CLeaderboardDownloadRecord : public CAsyncRecord {
public:
    explicit CLeaderboardDownloadRecord(std::shared_ptr<SDownloadResult> result)
        : result_(std::move(result)) {}
    void Step() override {
        if (result_->complete) state = kAsyncStateComplete;
    }
    int Complete(int* map) override {
        const SDownloadResult& r = *result_;
        // Both maps have the same six keys, so a script can read them all whatever the status.
        if (r.status < 0) {
            const SMapPair pairs[] = {{"event_type", 0, "leaderboard_download"},
                                      {"id", double(id), nullptr},
                                      {"status", -1, nullptr},
                                      {"lb_name", 0, nullptr},
                                      {"num_entries", 0, nullptr},
                                      {"entries", 0, nullptr}};
            *map = DS_CreateMapFromPairs(6, pairs);
        } else {
            // The pairs point into this string, so it must live until the map has been made.
            const std::string json = EntriesJson(r);
            const SMapPair pairs[] = {{"event_type", 0, "leaderboard_download"},
                                      {"id", double(id), nullptr},
                                      {"status", 0, nullptr},
                                      {"lb_name", 0, r.name.c_str()},
                                      {"num_entries", double(r.entries.size()), nullptr},
                                      {"entries", 0, json.c_str()}};
            *map = DS_CreateMapFromPairs(6, pairs);
        }
        return kAsyncEventSteam;
    }

private:
    std::shared_ptr<SDownloadResult> result_;
};

// The score's detail words from the buffer's bytes up to its position (at most 256).
std::vector<int32_t> BufferDetails(int32_t bufferId) {
    std::vector<int32_t> details;
    // steam_upload_score passes -1 for "no buffer", which gives no details and no message.
    if (bufferId < 0) return details;
    CBuffer* buffer = Buffer_Get(bufferId);
    if (!buffer) {
        RunnerConsole().Output("buffer index %d does not exist - no data will be uploaded\n",
                               bufferId);
        return details;
    }
    // The position, not the buffer's size, decides how much is sent: at position 0 the score goes
    // up without details.
    int32_t bytes = buffer->Position();
    if (bytes > kDetailBytes) {
        RunnerConsole().Output(
            "steam_upload_score_buffer: requested upload of %d bytes was truncated to max of 256 "
            "bytes\n",
            bytes);
        bytes = kDetailBytes;
    }
    if (bytes <= 0) return details;
    // The zeroed area pads the last word: 5 bytes become (5 + 3) / 4 = 2 words, the last three
    // bytes being zero. Copying whole words straight from the buffer could read past its data.
    uint8_t area[kDetailBytes] = {};
    std::memcpy(area, buffer->GetData(), static_cast<size_t>(bytes));
    details.resize(static_cast<size_t>((bytes + 3) / 4));
    std::memcpy(details.data(), area, details.size() * 4);
    return details;
}

double UploadScore(const std::string& name, int32_t score, int32_t bufferId) {
    if (!Backend().LoggedOn()) {
        RunnerConsole().Output("Upload score failed: must be logged on\n");
        return -1;
    }
    std::vector<int32_t> details = BufferDetails(bufferId);
    // Taken before the leaderboard is known, so the script has the number at once, even for a
    // queued score, and can match it with post_id in the later event. A call refused for want of a
    // logon uses up no number.
    const int32_t postId = g_nextPostId++;
    SteamHandle handle = 0;
    if (FindLeaderboard(name, &handle)) {
        SendUpload(handle, score, details, postId);
    } else {
        SQueuedRequest request;
        request.name = name;
        request.score = score;
        request.postId = postId;
        request.details = std::move(details);
        g_stats.queue.push_front(std::move(request));
    }
    return postId;
}

double DownloadScores(const std::string& name, int type, int start, int end) {
    if (!Backend().LoggedOn()) {
        RunnerConsole().Output("Download scores failed: must be logged on\n");
        return -1;
    }
    auto result = std::make_shared<SDownloadResult>();
    // The record is added before anything is sent or queued, because its id ties Steam's answer to
    // the result and is also what the script gets back. From here the record owns the result,
    // together with the queue entry while there is one.
    const int32_t id = Async_Add(std::make_unique<CLeaderboardDownloadRecord>(result));
    g_stats.records[id] = result;
    SteamHandle handle = 0;
    if (FindLeaderboard(name, &handle)) {
        SendDownload(handle, type, start, end, id);
    } else {
        SQueuedRequest request;
        request.name = name;
        request.upload = false;
        request.requestType = type;
        request.rangeStart = start;
        request.rangeEnd = end;
        request.recordId = id;
        request.download = result;
        g_stats.queue.push_front(std::move(request));
    }
    return id;
}

// ---- builtins: each answers -1 unless its call is right and Steam runs

constexpr auto Ready = Steam_BuiltinReady;

const char* Name(const VMValue* args) {
    return args[0].str ? args[0].str : "";
}

// A write accepted by Steam marks the statistics changed.
void Accepted(VMValue* result, bool accepted) {
    if (accepted) g_stats.changed = true;
    VMValue_SetReal(result, accepted ? 1 : 0);
}

CODE_BUILTIN(F_SetAchievement) {
    if (!Ready(result, argc, args, "s")) return;
    // Until the statistics have arrived, the && stops before the backend is asked and the answer
    // is 0. The other getters and setters of achievements and statistics do the same.
    Accepted(result, g_stats.ready && Backend().SetAchievement(Name(args)));
}

CODE_BUILTIN(F_ClearAchievement) {
    if (!Ready(result, argc, args, "s")) return;
    Accepted(result, g_stats.ready && Backend().ClearAchievement(Name(args)));
}

CODE_BUILTIN(F_GetAchievement) {
    if (!Ready(result, argc, args, "s")) return;
    bool achieved = false;
    const bool ok = g_stats.ready && Backend().GetAchievement(Name(args), &achieved);
    VMValue_SetReal(result, ok && achieved ? 1 : 0);
}

CODE_BUILTIN(F_SetStatInt) {
    if (!Ready(result, argc, args, "sr")) return;
    // The rounded int32_t picks the integer form of SetStat, so 2.6 is sent as 3; the cast to
    // float in F_SetStatFloat picks the other form.
    Accepted(result,
             g_stats.ready && Backend().SetStat(Name(args), Real_RoundToInt32(args[1].real)));
}

CODE_BUILTIN(F_SetStatFloat) {
    if (!Ready(result, argc, args, "sr")) return;
    Accepted(result, g_stats.ready && Backend().SetStat(Name(args), float(args[1].real)));
}

CODE_BUILTIN(F_SetStatAvgRate) {
    if (!Ready(result, argc, args, "srr")) return;
    Accepted(result, g_stats.ready && Backend().UpdateAvgRateStat(Name(args), float(args[1].real),
                                                                  args[2].real));
}

CODE_BUILTIN(F_GetStatInt) {
    if (!Ready(result, argc, args, "s")) return;
    int32_t value = 0;
    const bool ok = g_stats.ready && Backend().GetStat(Name(args), &value);
    VMValue_SetReal(result, ok ? value : 0);
}

CODE_BUILTIN(F_GetStatFloat) {
    if (!Ready(result, argc, args, "s")) return;
    float value = 0;
    const bool ok = g_stats.ready && Backend().GetStat(Name(args), &value);
    VMValue_SetReal(result, ok ? value : 0);
}

template <bool kAchievementsToo>
CODE_BUILTIN(F_ResetAllStats) {
    // Nothing below writes the result, so the -1 set by Ready stands even after a reset was sent.
    if (!Ready(result, argc, args, "") || !g_stats.ready) return;
    Backend().ResetAllStats(kAchievementsToo);
    g_stats.changed = true;
}

CODE_BUILTIN(F_StatsReady) {
    if (Ready(result, argc, args, "")) VMValue_SetReal(result, g_stats.ready ? 1 : 0);
}

CODE_BUILTIN(F_CreateLeaderboard) {
    if (!Ready(result, argc, args, "srr")) return;
    if (!Backend().LoggedOn()) {
        RunnerConsole().Output("Create leaderboard failed: must be logged on\n");
        VMValue_SetReal(result, 0);
        return;
    }
    const std::string name = BoundedName(Name(args));
    const int sort = Real_RoundToInt32(args[1].real);
    const int display = Real_RoundToInt32(args[2].real);
    // A row that is found, or has a create under way, sends nothing; a row known just from an
    // upload or download gets its create request; an unknown name gets a row and a request. The
    // answer 1 means accepted, not that the leaderboard exists yet.
    if (SLeaderboardRow* row = FindRow(name)) {
        if (!row->found && !row->createRequested) StartFindOrCreate(*row, sort, display);
    } else {
        g_stats.rows.push_back({0, name, false, false});
        StartFindOrCreate(g_stats.rows.back(), sort, display);
    }
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_UploadScore) {
    if (!Ready(result, argc, args, "sr")) return;
    VMValue_SetReal(result,
                    UploadScore(BoundedName(Name(args)), Real_RoundToInt32(args[1].real), -1));
}

CODE_BUILTIN(F_UploadScoreBuffer) {
    if (!Ready(result, argc, args, "srr")) return;
    VMValue_SetReal(result, UploadScore(BoundedName(Name(args)), Real_RoundToInt32(args[1].real),
                                        Real_RoundToInt32(args[2].real)));
}

// kType is Steam's kind of request: 0 reads a range of global ranks, 1 a range relative to the
// user's own rank.
template <int kType>
CODE_BUILTIN(F_DownloadScores) {
    if (!Ready(result, argc, args, "srr")) return;
    VMValue_SetReal(result,
                    DownloadScores(BoundedName(Name(args)), kType, Real_RoundToInt32(args[1].real),
                                   Real_RoundToInt32(args[2].real)));
}

CODE_BUILTIN(F_DownloadFriendsScores) {
    if (!Ready(result, argc, args, "s")) return;
    // Type 2 asks for the user's friends, where Steam ignores the range, so zeros do.
    VMValue_SetReal(result, DownloadScores(BoundedName(Name(args)), 2, 0, 0));
}

}  // namespace

// Forgets earlier calls and queued requests, and leaves ready false until Steam answers the
// request made here.
void SteamStats_Create() {
    g_stats = SStatsState{};
    // Saves reallocations for the first 64 rows; it is not a limit.
    g_stats.rows.reserve(64);
    Backend().RequestCurrentStats();
}

void SteamStats_Destroy() {
    // Queued downloads' records stay with the request list.
    g_stats = SStatsState{};
}

void SteamStats_StoreIfChanged() {
    if (!g_stats.ready || !g_stats.changed) return;
    RunnerConsole().Output("StoreStats called\n");
    // The mark is cleared only if Steam takes the store, so a refused one is tried again at the
    // next call.
    if (Backend().StoreStats()) g_stats.changed = false;
}

void SteamStats_OnStatsReceived(uint64_t gameId, int result) {
    if (!ForThisGame(gameId)) return;
    // 1 is Steam's success code. Any other leaves ready as it was.
    if (result != 1) {
        RunnerConsole().Output("RequestStats - failed: %d\n", result);
        return;
    }
    RunnerConsole().Output("Received stats and achievements from Steam\n");
    g_stats.ready = true;
}

void SteamStats_OnStatsStored(uint64_t gameId, int result) {
    if (!ForThisGame(gameId)) return;
    if (result == 1)
        RunnerConsole().Output("StoreStats - success\n");
    else if (result == 8)
        RunnerConsole().Output("StoreStats - some failed to validate\n");
    else
        RunnerConsole().Output("Error storing stats\n");
}

void SteamStats_OnAchievementStored(uint64_t gameId) {
    if (ForThisGame(gameId)) RunnerConsole().Output("achievement store SUCCESS\n");
}

void SteamLeaderboard_OnFound(SteamCall call, bool ioFailure, bool found, SteamHandle handle) {
    auto it = g_stats.finds.find(call);
    if (it == g_stats.finds.end()) return;
    // Moved out and erased first, because a retry files the same request under a new call handle.
    SFindRequest request = std::move(it->second);
    g_stats.finds.erase(it);
    SLeaderboardRow* row = FindRow(request.name);
    if (!row) {
        RunnerConsole().Output("ERROR: failed to find entry for leaderboard: %s\n",
                               request.name.c_str());
        return;
    }
    // The row and the queued requests stay untouched while the same find is sent again, with its
    // recorded settings if it was a create.
    if (ioFailure) {
        RunnerConsole().Output("IO Error finding leaderboard \"%s\" - retrying\n",
                               request.name.c_str());
        const SteamCall again =
            request.create ? Backend().FindOrCreateLeaderboard(
                                 request.name.c_str(), request.sortMethod, request.displayType)
                           : Backend().FindLeaderboard(request.name.c_str());
        if (again) g_stats.finds[again] = std::move(request);
        return;
    }
    if (found) {
        RunnerConsole().Output("found leaderboard: %s\n", request.name.c_str());
        // Both fields must be set before SendAllQueued, which skips rows not marked found and
        // sends with the row's handle.
        row->found = true;
        row->handle = handle;
        SendAllQueued();
        return;
    }
    RunnerConsole().Output("Failed to find leaderboard \"%s\"\n", request.name.c_str());
    DropQueued(request.name);
    // With the row gone, the next request for this name starts a fresh find instead of waiting for
    // one that has ended.
    RemoveRow(request.name);
}

void SteamLeaderboard_OnUploaded(SteamCall call, bool ioFailure, bool success, bool changed,
                                 int32_t score, SteamHandle handle) {
    auto it = g_stats.uploads.find(call);
    if (it == g_stats.uploads.end()) return;
    const int32_t postId = it->second;
    g_stats.uploads.erase(it);
    const std::string name = Backend().LeaderboardName(handle);
    bool ok = false, updated = false;
    if (ioFailure) {
        RunnerConsole().Output("IO Error uploading score %d to \"%s\"\n", score, name.c_str());
    } else if (success) {
        ok = true;
        updated = changed;
        RunnerConsole().Output(changed ? "uploaded score %d to lb %s - score was updated\n"
                                       : "uploaded score %d to lb %s - score was not updated\n",
                               score, name.c_str());
    } else {
        RunnerConsole().Output("Failed to upload score %d to \"%s\"\n", score, name.c_str());
    }
    // Failures reach the script too, with success 0. A score that Steam took but that did not
    // replace the stored one gives success 1 and updated 0.
    const SMapPair pairs[] = {
        {"event_type", 0, "leaderboard_upload"}, {"lb_name", 0, name.c_str()},
        {"success", ok ? 1.0 : 0.0, nullptr},    {"updated", updated ? 1.0 : 0.0, nullptr},
        {"post_id", double(postId), nullptr},    {"score", double(score), nullptr}};
    Async_PostEvent(DS_CreateMapFromPairs(6, pairs), kAsyncEventSteam);
}

void SteamLeaderboard_OnDownloaded(SteamCall call, bool ioFailure, SteamHandle handle,
                                   SteamHandle entries, int32_t count) {
    auto it = g_stats.downloads.find(call);
    const int32_t recordId = it == g_stats.downloads.end() ? -1 : it->second;
    if (it != g_stats.downloads.end()) g_stats.downloads.erase(it);
    auto record = g_stats.records.find(recordId);
    std::shared_ptr<SDownloadResult> result =
        record == g_stats.records.end() ? nullptr : record->second.lock();
    if (!result) {
        RunnerConsole().Output(
            "ERROR: failed to identify context for leaderboard download result\n");
        return;
    }
    // A result that is not null proves that the lookup found an entry, so the iterator can be
    // erased.
    g_stats.records.erase(record);
    if (ioFailure) {
        result->status = -1;
        RunnerConsole().Output("Download leaderboard scores: IO Failure\n");
    } else {
        result->status = 1;
        result->handle = handle;
        result->name = Backend().LeaderboardName(handle);
        // Bounds the count to 0 to 100: 250 and 100 give 100, 99 stays 99, and -1 gives 0.
        const int kept = count > kMaxEntries - 1 ? kMaxEntries : (count < 0 ? 0 : count);
        RunnerConsole().Output("got scores for lb:%s %d entries\n", result->name.c_str(), kept);
        for (int i = 0; i < kept; ++i) {
            SDownloadedEntry e;
            int32_t details[kMaxDetails] = {};
            Backend().GetDownloadedLeaderboardEntry(entries, i, &e.entry, details, kMaxDetails);
            // Keeps the copy inside the array of 64 words: a reported count of 70 gives 64, and -2
            // gives 0.
            const int n =
                e.entry.detailCount > kMaxDetails ? kMaxDetails : std::max(0, e.entry.detailCount);
            e.details.assign(details, details + n);
            result->entries.push_back(std::move(e));
        }
    }
    result->complete = true;
}

void SteamStats_RegisterFunctions() {
    Code_Function_Register("steam_set_achievement", F_SetAchievement, 1);
    Code_Function_Register("steam_get_achievement", F_GetAchievement, 1);
    Code_Function_Register("steam_clear_achievement", F_ClearAchievement, 1);
    Code_Function_Register("steam_set_stat_int", F_SetStatInt, 2);
    Code_Function_Register("steam_set_stat_float", F_SetStatFloat, 2);
    Code_Function_Register("steam_set_stat_avg_rate", F_SetStatAvgRate, 3);
    Code_Function_Register("steam_get_stat_int", F_GetStatInt, 1);
    Code_Function_Register("steam_get_stat_float", F_GetStatFloat, 1);
    // An average rate is read back as a float, so the plain float reader serves this name as well.
    Code_Function_Register("steam_get_stat_avg_rate", F_GetStatFloat, 1);
    Code_Function_Register("steam_reset_all_stats", F_ResetAllStats<false>, 0);
    Code_Function_Register("steam_reset_all_stats_achievements", F_ResetAllStats<true>, 0);
    Code_Function_Register("steam_stats_ready", F_StatsReady, 0);
    Code_Function_Register("steam_create_leaderboard", F_CreateLeaderboard, 3);
    Code_Function_Register("steam_upload_score", F_UploadScore, 2);
    Code_Function_Register("steam_upload_score_buffer", F_UploadScoreBuffer, 3);
    Code_Function_Register("steam_download_scores", F_DownloadScores<0>, 3);
    Code_Function_Register("steam_download_scores_around_user", F_DownloadScores<1>, 3);
    Code_Function_Register("steam_download_friends_scores", F_DownloadFriendsScores, 1);
}
