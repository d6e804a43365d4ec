// The Steam client library as the runner uses it: one interface over the user, friends,
// utilities, screenshots, statistics and remote storage services, the results that arrive
// later through the callback pump, and the loader that finds the library. The client library
// is not shipped here, so the default loader always reports it missing; tests install a fake.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using SteamCall = uint64_t;  // an API call handle; 0 is no call
using SteamHandle = uint64_t;

struct SSteamLeaderboardEntry {
    uint64_t steamId = 0;
    int32_t globalRank = 0;
    int32_t score = 0;
    int32_t detailCount = 0;
};

// What the callback pump delivers, on the main thread, inside RunCallbacks.
class ISteamCallbacks {
public:
    virtual ~ISteamCallbacks() = default;
    virtual void OnOverlayActivated(bool active) = 0;
    virtual void OnScreenshotRequested() = 0;
    virtual void OnStatsReceived(uint64_t gameId, int result) = 0;
    virtual void OnStatsStored(uint64_t gameId, int result) = 0;
    virtual void OnAchievementStored(uint64_t gameId) = 0;
    virtual void OnLeaderboardFound(SteamCall call, bool ioFailure, bool found,
                                    SteamHandle leaderboard) = 0;
    virtual void OnScoreUploaded(SteamCall call, bool ioFailure, bool success, bool changed,
                                 int32_t score, SteamHandle leaderboard) = 0;
    virtual void OnScoresDownloaded(SteamCall call, bool ioFailure, SteamHandle leaderboard,
                                    SteamHandle entries, int32_t count) = 0;
    virtual void OnFileShared(SteamCall call, bool ioFailure, int result) = 0;
    virtual void OnWorkshopPublished(SteamCall call, bool ioFailure, int result) = 0;
};

class ISteamBackend {
public:
    virtual ~ISteamBackend() = default;
    virtual bool Init() = 0;  // SteamAPI_Init
    virtual void RunCallbacks(ISteamCallbacks& callbacks) = 0;
    virtual void Shutdown() = 0;
    // Warnings of the client, each written as plain text.
    virtual void SetWarningHook(void (*hook)(int severity, const char* text)) = 0;

    // user, friends, utilities, screenshots
    virtual bool HasFriends() = 0;
    virtual void ActivateGameOverlay(const char* dialog) = 0;
    virtual bool HasUtils() = 0;
    virtual bool IsOverlayEnabled() = 0;
    virtual std::string PersonaName() = 0;
    virtual std::string FriendPersonaName(uint64_t steamId) = 0;
    virtual bool LoggedOn() = 0;
    virtual uint64_t SteamId() = 0;
    virtual uint32_t AppId() = 0;
    virtual void HookScreenshots(bool hook) = 0;
    virtual uint32_t AddScreenshotToLibrary(const std::string& path, int width, int height) = 0;

    // statistics and achievements
    virtual bool RequestCurrentStats() = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool ClearAchievement(const char* name) = 0;
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual bool SetStat(const char* name, int32_t value) = 0;
    virtual bool SetStat(const char* name, float value) = 0;
    virtual bool UpdateAvgRateStat(const char* name, float count, double length) = 0;
    virtual bool GetStat(const char* name, int32_t* value) = 0;
    virtual bool GetStat(const char* name, float* value) = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;
    virtual bool StoreStats() = 0;

    // leaderboards
    virtual SteamCall FindLeaderboard(const char* name) = 0;
    virtual SteamCall FindOrCreateLeaderboard(const char* name, int sortMethod,
                                              int displayType) = 0;
    virtual std::string LeaderboardName(SteamHandle leaderboard) = 0;
    virtual SteamCall UploadLeaderboardScore(SteamHandle leaderboard, int method, int32_t score,
                                             const int32_t* details, int detailCount) = 0;
    virtual SteamCall DownloadLeaderboardEntries(SteamHandle leaderboard, int requestType,
                                                 int rangeStart, int rangeEnd) = 0;
    virtual bool GetDownloadedLeaderboardEntry(SteamHandle entries, int index,
                                               SSteamLeaderboardEntry* entry, int32_t* details,
                                               int maxDetails) = 0;

    // remote storage and the workshop
    virtual bool IsCloudEnabledForApp() = 0;
    virtual bool IsCloudEnabledForAccount() = 0;
    virtual bool FilePersisted(const char* name) = 0;
    virtual bool GetQuota(uint64_t* total, uint64_t* available) = 0;
    virtual bool FileForget(const char* name) = 0;
    virtual bool FileWrite(const char* name, const void* data, int32_t size) = 0;
    virtual bool SetSyncPlatforms(const char* name, uint32_t platforms) = 0;
    virtual int32_t FileRead(const char* name, void* data, int32_t size) = 0;
    virtual bool FileDelete(const char* name) = 0;
    virtual bool FileExists(const char* name) = 0;
    virtual int32_t GetFileSize(const char* name) = 0;
    virtual SteamCall FileShare(const char* name) = 0;
    virtual SteamCall PublishWorkshopFile(const char* file, const char* preview, uint32_t appId,
                                          const char* title, const char* description,
                                          int visibility, int fileType) = 0;
};

// Finding the library and its entry points.
struct SSteamLoadResult {
    std::unique_ptr<ISteamBackend> backend;   // null when loading failed
    int loadError = 0;                        // the loader's error code when nothing was found
    std::vector<std::string> missingExports;  // entry points not found in a library that was
};
using TSteamLoader = SSteamLoadResult (*)();
// The loader in use (null: back to the default, which finds no library); returns the previous.
TSteamLoader Steam_SetLoader(TSteamLoader loader);
TSteamLoader Steam_Loader();
