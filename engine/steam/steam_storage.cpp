// Steam remote storage: cloud switches and quota, remote files written, read, deleted and
// shared, and publishing a remote file with its preview to the workshop. Outcomes are told on
// the console only.
#include <map>
#include <string>
#include <vector>

#include "engine/code/builtin_check.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/platform/console_log.h"
#include "engine/steam/steam.h"
#include "engine/steam/steam_internal.h"
#include "engine/support/load_save_files.h"

namespace {

// Script calls work on Steam's remote files, most of them answered at once by the backend. Sharing
// is asynchronous: Share notes each call in g_publish.shares, and SteamStorage_OnFileShared uses
// that note to tell a plain share from one made for a publish. A publish runs in stages, first
// sharing the file and any preview, then sending the workshop request when the last share has
// answered, and ending in SteamStorage_OnPublished. The inProgress flag spans these stages and
// admits one publish at a time.
constexpr uint32_t kAllPlatforms = 4294967295u;

// The strings are copies, because the workshop request is sent from a later callback, after the
// script's call has returned.
struct SPublishState {
    bool inProgress = false;
    bool shareFailed = false;
    int pendingShares = 0;
    std::string file, preview, title, description;
    SteamCall publishCall = 0;
    std::map<SteamCall, bool> shares;  // call -> started by a publish
};
SPublishState g_publish;

ISteamBackend& Backend() {
    return *Steam_Backend();
}

bool WriteData(const char* name, const void* data, int32_t size) {
    // The name is forgotten before the write, whatever the write's outcome; the sync platforms are
    // set only for a file that was written.
    Backend().FileForget(name);
    if (!Backend().FileWrite(name, data, size)) return false;
    Backend().SetSyncPlatforms(name, kAllPlatforms);
    return true;
}

bool WriteFile(const char* remote, const char* local) {
    const std::string path = LoadSave_ExistingPath(local);
    if (path.empty()) {
        RunnerConsole().Output("Failed to find local file %s\n", local);
        return false;
    }
    const auto bytes = LoadSave_ReadWholeFile(path);
    if (!bytes) {
        RunnerConsole().Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return false;
    }
    return WriteData(remote, bytes->data(), static_cast<int32_t>(bytes->size()));
}

std::string ReadFile(const char* name) {
    if (!Backend().FileExists(name)) {
        RunnerConsole().Output("File read failed: file does not exist\n");
        return "";
    }
    const int32_t size = Backend().GetFileSize(name);
    if (size <= 0) return "";
    // The extra zero byte ends the text even if the file holds none: a 5-byte file gets a block of
    // 6. A read that returns fewer bytes than the size gives an empty text, the same answer as for
    // an absent file.
    std::vector<char> block(static_cast<size_t>(size) + 1, 0);
    if (Backend().FileRead(name, block.data(), size) != size) return "";
    return std::string(block.data());  // cut at the first zero byte
}

// The flag stored with the call is what later routes the answer, either to the publish in progress
// or just to the console.
SteamCall Share(const char* name, bool forPublish) {
    const SteamCall call = Backend().FileShare(name);
    if (call) g_publish.shares[call] = forPublish;
    return call;
}

bool ShareFile(const char* name) {
    if (!Backend().LoggedOn()) {
        RunnerConsole().Output("File share failed: must be logged on\n");
        return false;
    }
    if (!Backend().FileExists(name)) {
        RunnerConsole().Output("File share failed: \"%s\" does not exist, must write first\n",
                               name);
        return false;
    }
    RunnerConsole().Output("Uploading %s to cloud...\n", name);
    // The true that follows means the share was requested; its outcome comes later through
    // SteamStorage_OnFileShared.
    Share(name, false);
    return true;
}

bool PublishWorkshopFile(const char* file, const char* preview, const char* title,
                         const char* description) {
    if (g_publish.inProgress) {
        RunnerConsole().Output("Workshop publish already in progress...\n");
        return false;
    }
    for (const char* name : {file, preview}) {
        // The preview is optional: an empty name is not looked up here and not shared below.
        if (name == preview && !*preview) continue;
        if (!Backend().FileExists(name)) {
            RunnerConsole().Output("Write file \"%s\" to remote storage first\n", name);
            return false;
        }
    }
    if (!Backend().LoggedOn()) {
        RunnerConsole().Output("Workshop publish error - user must be logged on\n");
        return false;
    }
    RunnerConsole().Output("workshop publish - uploading to cloud...\n");
    Share(file, true);
    // Must match the number of answers to come, one for the file and a second for a preview, since
    // OnWorkshopShareResult counts down to zero before it goes on.
    g_publish.pendingShares = 1;
    if (*preview) {
        Share(preview, true);
        g_publish.pendingShares = 2;
    }
    g_publish.inProgress = true;
    g_publish.shareFailed = false;
    g_publish.file = file;
    g_publish.preview = preview;
    g_publish.title = title;
    g_publish.description = description;
    return true;
}

void OnWorkshopShareResult(bool ioFailure, int result) {
    if (ioFailure) {
        RunnerConsole().Output("File share failed: IO Failure\n");
        g_publish.shareFailed = true;
    } else if (result != 1) {
        RunnerConsole().Output("File share failed with error: %d\n", result);
        g_publish.shareFailed = true;
    } else {
        RunnerConsole().Output("File share success\n");
    }
    // With a preview, the first answer takes the count from 2 to 1 and returns here, and the
    // second reaches 0. Waiting for both, even after a failure, keeps a late answer from being
    // counted in the next publish.
    if (--g_publish.pendingShares > 0) return;
    // One failed share is enough to give up the publish; clearing inProgress lets the script try
    // again.
    if (g_publish.shareFailed) {
        g_publish.inProgress = false;
        return;
    }
    g_publish.publishCall = Backend().PublishWorkshopFile(
        g_publish.file.c_str(), g_publish.preview.c_str(), Backend().AppId(),
        g_publish.title.c_str(), g_publish.description.c_str(), 0, 0);
}

// ---- builtins

constexpr auto Ready = Steam_BuiltinReady;

// A null string argument is read as an empty one, so the code behind the builtins gets a valid
// pointer.
const char* Text(const VMValue* args, int index) {
    return args[index].str ? args[index].str : "";
}

void Flag(VMValue* result, bool value) {
    VMValue_SetReal(result, value ? 1 : 0);
}

CODE_BUILTIN(F_CloudEnabledForApp) {
    if (Ready(result, argc, args, "")) Flag(result, Backend().IsCloudEnabledForApp());
}

CODE_BUILTIN(F_CloudEnabledForAccount) {
    if (Ready(result, argc, args, "")) Flag(result, Backend().IsCloudEnabledForAccount());
}

CODE_BUILTIN(F_FilePersisted) {
    if (Ready(result, argc, args, "s")) Flag(result, Backend().FilePersisted(Text(args, 0)));
}

template <bool kFree>
CODE_BUILTIN(F_Quota) {
    if (!Ready(result, argc, args, "")) return;
    uint64_t total = 0, available = 0;
    Backend().GetQuota(&total, &available);
    // Script numbers are doubles, which hold byte counts exactly up to 2^53.
    VMValue_SetReal(result, static_cast<double>(kFree ? available : total));
}

CODE_BUILTIN(F_FileWrite) {
    if (!Ready(result, argc, args, "ssr")) return;
    const char* data = Text(args, 1);
    int32_t size = Real_RoundToInt32(args[2].real);
    // The data text's own bytes bound the size: nothing past it is read.
    const int32_t length = static_cast<int32_t>(std::string(data).size());
    // For the text "hello", a size of 10 becomes 5, 3 writes "hel", and -1 becomes 0. The length
    // ends at the first zero byte, as the text is a C string.
    if (size > length) size = length;
    if (size < 0) size = 0;
    Flag(result, WriteData(Text(args, 0), data, size));
}

CODE_BUILTIN(F_FileWriteFile) {
    if (Ready(result, argc, args, "ss")) Flag(result, WriteFile(Text(args, 0), Text(args, 1)));
}

CODE_BUILTIN(F_FileRead) {
    // Does its own checks instead of calling Ready, because this builtin answers with a string: a
    // bad call gives an empty text and not -1.
    if (!Builtin_CheckArgs(argc, args, "s") || !Steam_IsInitialised()) {
        VMValue_SetString(result, "");
        return;
    }
    VMValue_SetString(result, ReadFile(Text(args, 0)).c_str());
}

CODE_BUILTIN(F_FileDelete) {
    if (Ready(result, argc, args, "s")) Flag(result, Backend().FileDelete(Text(args, 0)));
}

CODE_BUILTIN(F_FileExists) {
    if (Ready(result, argc, args, "s")) Flag(result, Backend().FileExists(Text(args, 0)));
}

CODE_BUILTIN(F_FileSize) {
    if (Ready(result, argc, args, "s"))
        VMValue_SetReal(result, Backend().GetFileSize(Text(args, 0)));
}

CODE_BUILTIN(F_FileShare) {
    if (Ready(result, argc, args, "s")) Flag(result, ShareFile(Text(args, 0)));
}

CODE_BUILTIN(F_PublishWorkshopFile) {
    if (!Ready(result, argc, args, "ssss")) return;
    Flag(result, PublishWorkshopFile(Text(args, 0), Text(args, 1), Text(args, 2), Text(args, 3)));
}

}  // namespace

// Starts with no publish and no known shares.
void SteamStorage_CreatePublishHandler() {
    g_publish = SPublishState{};
}

// Also forgets the pending calls, so an answer that still arrives for one of them matches nothing
// and is ignored.
void SteamStorage_DestroyPublishHandler() {
    g_publish = SPublishState{};
}

void SteamStorage_OnFileShared(SteamCall call, bool ioFailure, int result) {
    auto it = g_publish.shares.find(call);
    if (it == g_publish.shares.end()) return;
    const bool forPublish = it->second;
    // Erased before the answer is handled, so each call is counted once.
    g_publish.shares.erase(it);
    if (forPublish) {
        OnWorkshopShareResult(ioFailure, result);
        return;
    }
    if (ioFailure)
        RunnerConsole().Output("File share failed : IO Failure\n");
    else if (result != 1)
        RunnerConsole().Output("File share failed with error: %d\n", result);
    else
        RunnerConsole().Output("File share success\n");
}

void SteamStorage_OnPublished(SteamCall call, bool ioFailure, int result) {
    // 0 in publishCall means that no publish request is waiting, so a call of 0 must be turned
    // away first or it would match that idle state.
    if (call == 0 || call != g_publish.publishCall) return;
    g_publish.publishCall = 0;
    if (result != 1 || ioFailure)
        RunnerConsole().Output("Error publishing to workshop - error code %d\n", result);
    else
        RunnerConsole().Output("workshop publish success\n");
    // Cleared after success and failure alike, which opens the way for the next publish.
    g_publish.inProgress = false;
}

void SteamStorage_RegisterFunctions() {
    Code_Function_Register("steam_is_cloud_enabled_for_app", F_CloudEnabledForApp, 0);
    Code_Function_Register("steam_is_cloud_enabled_for_account", F_CloudEnabledForAccount, 0);
    Code_Function_Register("steam_file_persisted", F_FilePersisted, 1);
    Code_Function_Register("steam_get_quota_total", F_Quota<false>, 0);
    Code_Function_Register("steam_get_quota_free", F_Quota<true>, 0);
    Code_Function_Register("steam_file_write", F_FileWrite, 3);
    Code_Function_Register("steam_file_write_file", F_FileWriteFile, 2);
    Code_Function_Register("steam_file_read", F_FileRead, 1);
    Code_Function_Register("steam_file_delete", F_FileDelete, 1);
    Code_Function_Register("steam_file_exists", F_FileExists, 1);
    Code_Function_Register("steam_file_size", F_FileSize, 1);
    Code_Function_Register("steam_file_share", F_FileShare, 1);
    Code_Function_Register("steam_publish_workshop_file", F_PublishWorkshopFile, 4);
}
