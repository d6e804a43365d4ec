// An in-memory Steam client for tests: statistics, achievements, leaderboards with their
// entries, remote files, and call results that arrive at the next callback pump.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/steam/steam_backend.h"

// Calls that return a SteamCall hand out a number at once and queue a closure that reports the
// outcome under it. RunCallbacks delivers the queue, so the caller can note the number before its
// result arrives. Statistics, achievements and files change at once, in public maps that a test
// can read or fill directly.
class CFakeSteam : public ISteamBackend {
public:
    static constexpr uint32_t kAppId = 480;

    // What a test sets up.
    bool initSucceeds = true;
    bool loggedOn = true;
    bool statsArrive = true;  // RequestCurrentStats answers with success at the next pump
    // A board exists as soon as its key does, even with no entries, so a test makes one just by
    // writing leaderboards["best"].
    std::map<std::string, std::vector<SSteamLeaderboardEntry>> leaderboards;  // known boards
    std::map<uint64_t, std::string> personaNames;
    int entryDetailCount = 0;  // the detail count every downloaded entry reports
    bool shareFails = false;

    // What a test reads.
    int findCalls = 0;
    struct SUpload {
        std::string board;
        int32_t score;
        std::vector<int32_t> details;
    };
    // In the order the upload calls were made, which is how a test sees the order in which a queue
    // was sent.
    std::vector<SUpload> uploads;
    int publishCalls = 0;
    std::map<std::string, int32_t> intStats;
    std::map<std::string, bool> achievements;
    std::map<std::string, std::string> files;
    int storeCalls = 0;

    bool Init() override { return initSucceeds; }
    void RunCallbacks(ISteamCallbacks& callbacks) override {
        std::vector<std::function<void(ISteamCallbacks&)>> pending;
        // The queue is emptied before anything is delivered, because a callback may make a new
        // call and so push to pending_. That would break the loop over the same vector. It also
        // sets the timing: an upload sent from a found callback gets its own result at the next
        // pump, not this one.
        pending.swap(pending_);
        for (auto& deliver : pending)
            deliver(callbacks);
    }
    void Shutdown() override {}
    void SetWarningHook(void (*)(int, const char*)) override {}

    bool HasFriends() override { return true; }
    void ActivateGameOverlay(const char* dialog) override { overlays.push_back(dialog); }
    bool HasUtils() override { return true; }
    bool IsOverlayEnabled() override { return true; }
    std::string PersonaName() override { return "Tester"; }
    std::string FriendPersonaName(uint64_t id) override {
        auto it = personaNames.find(id);
        // An id without a set name still gets a distinct one, such as "player7" for 7.
        return it == personaNames.end() ? "player" + std::to_string(id) : it->second;
    }
    bool LoggedOn() override { return loggedOn; }
    uint64_t SteamId() override { return 76561197960265728ull; }
    uint32_t AppId() override { return kAppId; }
    void HookScreenshots(bool) override {}
    uint32_t AddScreenshotToLibrary(const std::string&, int, int) override { return 7; }

    bool RequestCurrentStats() override {
        // The return value is true either way. With statsArrive off the request looks accepted,
        // but no answer follows.
        if (statsArrive) Later([](ISteamCallbacks& c) { c.OnStatsReceived(kAppId, 1); });
        return true;
    }
    // The assignment's own value is returned, so one expression both records the achievement and
    // reports success.
    bool SetAchievement(const char* name) override { return achievements[name] = true; }
    bool ClearAchievement(const char* name) override {
        achievements[name] = false;
        return true;
    }
    bool GetAchievement(const char* name, bool* achieved) override {
        auto it = achievements.find(name);
        // A name never set or cleared gives false and leaves the output untouched. A cleared one
        // is known: it gives true, with false in the output.
        if (it == achievements.end()) return false;
        *achieved = it->second;
        return true;
    }
    bool SetStat(const char* name, int32_t value) override {
        intStats[name] = value;
        return true;
    }
    bool SetStat(const char*, float) override { return true; }
    bool UpdateAvgRateStat(const char*, float, double) override { return true; }
    bool GetStat(const char* name, int32_t* value) override {
        auto it = intStats.find(name);
        if (it == intStats.end()) return false;
        *value = it->second;
        return true;
    }
    // Float statistics are accepted by SetStat but not kept, so reading one back reports failure.
    bool GetStat(const char*, float*) override { return false; }
    bool ResetAllStats(bool) override { return true; }
    bool StoreStats() override {
        ++storeCalls;
        return true;
    }

    SteamCall FindLeaderboard(const char* name) override {
        ++findCalls;
        // Incremented before use, so the first call gets 1 and 0 is not handed out as a call
        // number.
        const SteamCall call = ++lastCall_;
        // The closure runs after this method has returned, when the caller's text may be gone, so
        // it holds a copy.
        const std::string board = name;
        Later([this, call, board](ISteamCallbacks& c) {
            // Looked up when the result is delivered, not when the call is made, so a board added
            // before the pump is still found. An unknown board reports handle 0 and takes up no
            // handle.
            const bool found = leaderboards.count(board) != 0;
            c.OnLeaderboardFound(call, false, found, found ? HandleOf(board) : 0);
        });
        return call;
    }
    SteamCall FindOrCreateLeaderboard(const char* name, int, int) override {
        // Naming the key creates the board without entries and leaves an existing one as it is, so
        // the find below succeeds. It counts in findCalls too.
        leaderboards[name];
        return FindLeaderboard(name);
    }
    std::string LeaderboardName(SteamHandle handle) override {
        // Handles count from 1, so handle 1 is handles_[0]. Handle 0 or one past the list gives an
        // empty name.
        return handle >= 1 && handle <= handles_.size() ? handles_[handle - 1] : "";
    }
    SteamCall UploadLeaderboardScore(SteamHandle handle, int, int32_t score, const int32_t* details,
                                     int count) override {
        const SteamCall call = ++lastCall_;
        // The details are copied here, so the caller's array has to last only for the call.
        uploads.push_back({LeaderboardName(handle), score, {details, details + count}});
        Later([call, score, handle](ISteamCallbacks& c) {
            // The outcome is the same whatever was uploaded before, since no best score is kept.
            c.OnScoreUploaded(call, false, true, true, score, handle);
        });
        return call;
    }
    SteamCall DownloadLeaderboardEntries(SteamHandle handle, int, int, int) override {
        const SteamCall call = ++lastCall_;
        // The requested range is ignored and all rows of the board are counted, so it is up to the
        // caller to limit how many it takes.
        const auto count = static_cast<int32_t>(leaderboards[LeaderboardName(handle)].size());
        Later([call, handle, count](ISteamCallbacks& c) {
            // The board's handle doubles as the handle of the downloaded entries.
            // GetDownloadedLeaderboardEntry can therefore turn it back into a board name and read
            // the rows.
            c.OnScoresDownloaded(call, false, handle, handle, count);
        });
        return call;
    }
    bool GetDownloadedLeaderboardEntry(SteamHandle entries, int index,
                                       SSteamLeaderboardEntry* entry, int32_t* details,
                                       int maxDetails) override {
        const auto& rows = leaderboards[LeaderboardName(entries)];
        if (index < 0 || index >= static_cast<int>(rows.size())) return false;
        *entry = rows[static_cast<size_t>(index)];
        // Replaces the count stored in the row. It may exceed maxDetails: with 70 against room for
        // 64, the loop writes 1 to 64 but the entry still reports 70, so the caller has to bound
        // its own reads.
        entry->detailCount = entryDetailCount;
        for (int i = 0; i < maxDetails && i < entryDetailCount; ++i)
            details[i] = i + 1;
        return true;
    }

    bool IsCloudEnabledForApp() override { return true; }
    bool IsCloudEnabledForAccount() override { return true; }
    bool FilePersisted(const char* name) override { return files.count(name) != 0; }
    bool GetQuota(uint64_t* total, uint64_t* available) override {
        *total = 1000;
        *available = 600;
        return true;
    }
    bool FileForget(const char*) override { return true; }
    bool FileWrite(const char* name, const void* data, int32_t size) override {
        // Exactly size bytes are taken, zeros included, and replace the old content. The caller
        // must not pass a size beyond its data.
        files[name].assign(static_cast<const char*>(data), static_cast<size_t>(size));
        return true;
    }
    bool SetSyncPlatforms(const char*, uint32_t) override { return true; }
    int32_t FileRead(const char* name, void* data, int32_t size) override {
        const std::string& bytes = files[name];
        // The smaller of the room and the file is copied: 5 stored bytes read into 1024 give 5. No
        // terminating zero is added.
        const int32_t n = std::min<int32_t>(size, static_cast<int32_t>(bytes.size()));
        std::memcpy(data, bytes.data(), static_cast<size_t>(n));
        return n;
    }
    bool FileDelete(const char* name) override { return files.erase(name) != 0; }
    bool FileExists(const char* name) override { return files.count(name) != 0; }
    int32_t GetFileSize(const char* name) override {
        auto it = files.find(name);
        return it == files.end() ? 0 : static_cast<int32_t>(it->second.size());
    }
    SteamCall FileShare(const char*) override {
        const SteamCall call = ++lastCall_;
        // Fixed when the call is made, so changing shareFails afterwards does not alter a share
        // already queued. The name is not checked.
        const int result = shareFails ? 2 : 1;
        Later([call, result](ISteamCallbacks& c) { c.OnFileShared(call, false, result); });
        return call;
    }
    SteamCall PublishWorkshopFile(const char*, const char*, uint32_t, const char*, const char*, int,
                                  int) override {
        ++publishCalls;
        const SteamCall call = ++lastCall_;
        Later([call](ISteamCallbacks& c) { c.OnWorkshopPublished(call, false, 1); });
        return call;
    }

    std::vector<std::string> overlays;

private:
    // What a closure needs must be captured by value, as the arguments are gone by the pump. One
    // that captures this needs the fake to be alive then.
    void Later(std::function<void(ISteamCallbacks&)> deliver) {
        pending_.push_back(std::move(deliver));
    }
    // Gives a board the same handle each time: "best" asked first is 1, "seed" then is 2, and
    // "best" again is 1.
    SteamHandle HandleOf(const std::string& board) {
        for (size_t i = 0; i < handles_.size(); ++i)
            if (handles_[i] == board) return i + 1;
        handles_.push_back(board);
        return handles_.size();
    }
    std::vector<std::function<void(ISteamCallbacks&)>> pending_;
    std::vector<std::string> handles_;
    // Shared by all kinds of call, so a find and an upload do not get the same number.
    SteamCall lastCall_ = 0;
};
