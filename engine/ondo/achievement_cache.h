// The achievement cache: pending achievement updates kept in arrival order in a file of the
// save area between runs, and the per-step state machine that hands the oldest to the
// platform's achievement service while that service is available.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SAchievementCacheEntry {
    int32_t kind = 0;
    std::string name;
    int32_t value = 0;
    bool operator==(const SAchievementCacheEntry&) const = default;
};

inline constexpr int kAchievementCacheLimit = 2048;  // a new entry is refused above this count
inline constexpr int kAchievementRetrySteps = 600;

// "player" + "achievementcache.dat", resolved in the save area.
const char* AchievementCache_FileName();

// Appends a copy (refused once the count is above the limit) and saves the file.
void AchievementCache_Add(int32_t kind, const std::string& name, int32_t value);
// Reads the whole file when the list is empty: every complete entry is added in file order
// and the file is written once after that.
void AchievementCache_Load();
// Writes the list as the file (an empty list as an empty file).
void AchievementCache_Save();
void AchievementCache_Clear();
const std::vector<SAchievementCacheEntry>& AchievementCache_Entries();
bool AchievementCache_Dirty();

// The file's bytes for the list: per entry the kind (4 bytes little-endian), the name and a
// zero byte, the value (4 bytes little-endian).
std::vector<uint8_t> AchievementCache_Encode(const std::vector<SAchievementCacheEntry>& entries);
// Every complete entry of the bytes; an incomplete last entry is ignored.
std::vector<SAchievementCacheEntry> AchievementCache_Decode(const std::vector<uint8_t>& bytes);

// The platform's achievement service: answers the entry being sent with success or failure.
// None on this platform, where achievements are never available.
enum class EAchievementState { kIdle, kWaiting, kSucceeded, kFailed, kPausing };
void Achievements_SetAvailable(bool available);
bool Achievements_Available();
// Called once per step; runs only while achievements are available and the list holds
// entries. sendEntry (null: nothing to send to) gets the kind, name and value.
void AchievementCache_Tick();
void AchievementCache_SetSender(void (*sendEntry)(const SAchievementCacheEntry& entry));
// The service's answer to the entry being sent.
void AchievementCache_Answer(bool success);
EAchievementState AchievementCache_State();

// The map a platform's cloud answer is delivered in (subtype 67): "id", "errorString",
// "resultString", "status", "description". The data holds one or two texts, each ended by a
// zero byte; a missing text reads as empty. Answers the map's index.
int Cloud_MakeResultMap(int32_t requestId, int status, const std::vector<uint8_t>& data);
