// What the Steam files share among themselves: the backend in use and the halves that the
// statistics and the remote storage keep.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"
#include "engine/steam/steam_backend.h"

// The running backend; null unless Steam is initialised.
ISteamBackend* Steam_Backend();

// Every steam_* builtin first answers -1, then runs only when its call matches the pattern
// (Builtin_CheckArgs) and Steam runs.
bool Steam_BuiltinReady(VMValue* result, int argc, const VMValue* args, const char* pattern);

// statistics, achievements and leaderboards
void SteamStats_Create();
void SteamStats_Destroy();
void SteamStats_StoreIfChanged();
void SteamStats_OnStatsReceived(uint64_t gameId, int result);
void SteamStats_OnStatsStored(uint64_t gameId, int result);
void SteamStats_OnAchievementStored(uint64_t gameId);
void SteamLeaderboard_OnFound(SteamCall call, bool ioFailure, bool found, SteamHandle handle);
void SteamLeaderboard_OnUploaded(SteamCall call, bool ioFailure, bool success, bool changed,
                                 int32_t score, SteamHandle handle);
void SteamLeaderboard_OnDownloaded(SteamCall call, bool ioFailure, SteamHandle handle,
                                   SteamHandle entries, int32_t count);
void SteamStats_RegisterFunctions();

// remote storage and the workshop
void SteamStorage_CreatePublishHandler();
void SteamStorage_DestroyPublishHandler();
void SteamStorage_OnFileShared(SteamCall call, bool ioFailure, int result);
void SteamStorage_OnPublished(SteamCall call, bool ioFailure, int result);
void SteamStorage_RegisterFunctions();
