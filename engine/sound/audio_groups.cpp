// Audio groups: the AGRP names, a group's "audiogroup%d.dat" file read and checked, its
// sounds prepared on a loader thread, the "audiogroup_load" event posted by the main thread
// in the frame after the loader ends, and unloading once no sound of the group plays.
#include <AL/al.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/async_requests.h"
#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_groups.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/audio_sync_groups.h"
#include "engine/support/ds_map.h"
#include "engine/support/load_save_paths.h"
#include "engine/support/worker_thread.h"

namespace {

// The states run in a circle: unloaded, loading, loaded, unloading, unloaded. A loader that cannot
// start goes straight back to unloaded. The values index kNames in SetState, so both must keep the
// same order.
enum EGroupState { kUnloaded = 0, kLoading = 1, kLoaded = 2, kUnloading = 3 };

// One group with its file and loader. The data vector must outlive the sounds' use of it, because
// their entry pointers lead into its bytes.
struct SAudioGroup {
    std::atomic<int> state{kUnloaded};  // the main thread reads it while a load runs
    int32_t index = 0;
    // Counted by AudioGroup_AssignSounds. It is the divisor for the progress, so Audio_GroupLoad
    // refuses a group where it is 0.
    int soundCount = 0;
    int prepared = 0;  // the loader's own
    int progress = 0;  // under the loader's lock
    std::vector<uint8_t> data;
    std::string name;
    std::unique_ptr<CWorkerThread> loader;
    // Not owned: the sounds belong to the sound table in Audio_State.
    std::vector<SAudioSound*> sounds;

    void SetState(int next) {
        static const char* const kNames[] = {"Unloaded", "Loading...", "Loaded", "Unloading..."};
        if (state.load() == next) return;
        state = next;
        RunnerConsole().Output("Audio group %d -> %s\n", index, kNames[next]);
    }
};

struct SGroupTable {
    // Held by pointer so that a group keeps its address while the vector grows; a loader thread
    // works through that address.
    std::vector<std::unique_ptr<SAudioGroup>> groups;
};

SGroupTable& Groups() {
    static SGroupTable table;
    return table;
}

// Null for any index outside the table, so callers can pass ids from scripts or sound data
// directly.
SAudioGroup* GroupAt(int32_t g) {
    auto& groups = Groups().groups;
    if (g < 0 || size_t(g) >= groups.size()) return nullptr;
    return groups[size_t(g)].get();
}

// Copied with memcpy because the offset need not be aligned to 4. The caller must first make sure
// that at + 4 lies within the data.
uint32_t WordAt(const std::vector<uint8_t>& data, size_t at) {
    uint32_t v;
    std::memcpy(&v, data.data() + at, 4);
    return v;
}

// The entries of a group file, every count, offset and size checked against the file.
bool ParseGroupFile(const std::vector<uint8_t>& data, std::vector<SAudioEntryView>* entries) {
    // 20 bytes cover the header up to and including the entry count, so the size test has to come
    // before the tag and the words are read.
    if (data.size() < 20 || std::memcmp(data.data() + 8, "AUDO", 4) != 0) return false;
    // Held in 64 bits so that the sums below cannot wrap around for huge 32-bit values and slip
    // past the size checks.
    const uint64_t chunkSize = WordAt(data, 12);
    if (chunkSize == 0 || chunkSize + 16 > data.size()) return false;
    const uint64_t count = WordAt(data, 16);
    // The offset table starts at byte 20 with 4 bytes per entry: 3 entries need a file of at least
    // 32 bytes. Checking it here also bounds the allocation below.
    if (20 + count * 4 > data.size()) return false;
    entries->assign(size_t(count), {});
    for (size_t k = 0; k < count; ++k) {
        const uint64_t at = WordAt(data, 20 + k * 4);
        // An offset of 0 leaves an empty view in place, so the later entries keep their index.
        if (at == 0) continue;
        if (at + 4 > data.size()) return false;
        // Each entry is a 4-byte size followed by that many bytes, and the view begins after the
        // size.
        const uint64_t size = WordAt(data, size_t(at));
        if (at + 4 + size > data.size()) return false;
        (*entries)[k] = {data.data() + at + 4, uint32_t(size)};
    }
    return true;
}

// Runs on the worker thread. Only the progress is shared with the main thread during the load, so
// the lock is held just for that write and not while a sound is prepared.
uint32_t LoaderThread(CWorkerThread* worker) {
    auto& group = *static_cast<SAudioGroup*>(worker->Argument());
    for (SAudioSound* sound : group.sounds) {
        Audio_PrepareSound(sound, group.index);
        ++group.prepared;
        worker->Lock().Lock();
        // Whole percent: with 3 sounds it reads 33, 66 and 100.
        group.progress = group.prepared * 100 / group.soundCount;
        worker->Lock().Unlock();
    }
    return 0;
}

// Call it only when nothing plays from the group, since OpenAL refuses to delete a buffer still
// attached to a source. It must also come before the group's data is freed, as it clears the
// pointers into it.
void DeleteBuffers(SAudioGroup& group) {
    for (SAudioSound* sound : group.sounds) {
        const int32_t buffer = sound->alBuffer.load();
        if (buffer > 0 && alIsBuffer(ALuint(buffer))) {
            const ALuint name = ALuint(buffer);
            alDeleteBuffers(1, &name);
        }
        sound->alBuffer = -1;
        // The data they pointed into goes with the group file.
        sound->entry = nullptr;
        sound->entrySize = 0;
        sound->oggData = nullptr;
        sound->oggSize = 0;
        // A length that is not positive counts as unknown; Audio_GetTrackPos then neither wraps
        // nor caps the position.
        sound->length = -1.0f;
    }
}

}  // namespace

void AudioGroup_Load() {
    SGroupTable& t = Groups();
    t.groups.clear();
    const auto& names = GameData().audioGroups;
    for (size_t k = 0; k < names.size(); ++k) {
        auto group = std::make_unique<SAudioGroup>();
        // The position in the name list is the group's id everywhere: in the file name, the
        // sounds' group field and the event.
        group->index = int32_t(k);
        group->name = names[k];
        t.groups.push_back(std::move(group));
    }
}

bool AudioGroup_InUse() {
    return !Groups().groups.empty();
}

void AudioGroup_AssignSounds() {
    if (!AudioGroup_InUse()) return;
    for (auto& group : Groups().groups) {
        group->sounds.clear();
        group->soundCount = 0;
    }
    // The first pass counts and the second fills, so each list is reserved once at its full size.
    // Sounds whose group is not in the table are left out.
    for (auto& sound : Audio_State().sounds) {
        if (sound && GroupAt(sound->group)) ++GroupAt(sound->group)->soundCount;
    }
    for (auto& sound : Audio_State().sounds) {
        if (!sound) continue;
        if (SAudioGroup* group = GroupAt(sound->group)) {
            if (group->sounds.empty()) group->sounds.reserve(size_t(group->soundCount));
            group->sounds.push_back(sound.get());
        }
    }
}

bool AudioGroup_IsLoaded(int32_t g) {
    // Group 0 counts as loaded even when there is no table; it has no file of its own here.
    if (g == 0) return true;
    const SAudioGroup* group = GroupAt(g);
    return group && group->state.load() == kLoaded;
}

bool Audio_GroupIsLoaded(int32_t g) {
    return AudioGroup_IsLoaded(g);
}

// Reads and checks the whole file on the calling thread, then leaves the preparing of sounds to
// the loader. True means only that the load has begun; AudioGroup_Update makes the group loaded.
bool Audio_GroupLoad(int32_t g) {
    if (!Audio_Active()) return false;
    SAudioGroup* group = g > 0 ? GroupAt(g) : nullptr;
    // Only an unloaded group can start, so a second call during a load, or while an unload waits,
    // returns false and changes nothing.
    if (!group || group->soundCount == 0 || group->state.load() != kUnloaded) return false;
    char name[128];
    std::snprintf(name, sizeof name, "audiogroup%d.dat", g);
    const std::string path = LoadSave_MakeProgramPath(name);
    std::ifstream file(path, std::ios::binary);
    if (path.empty() || !file) {
        RunnerConsole().Output("Failed to load %s\n", name);
        return false;
    }
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    std::vector<SAudioEntryView> entries;
    if (!ParseGroupFile(data, &entries)) {
        RunnerConsole().Output("Format error loading %s\n", name);
        return false;
    }
    // The views point into the vector's storage, which moving keeps in place.
    group->data = std::move(data);
    group->SetState(kLoading);
    group->prepared = 0;
    group->progress = 0;
    RunnerConsole().Output("Audio_WAVs()\n");
    // The entries are handed over before the loader starts, because LoaderThread goes on to
    // prepare this group's sounds.
    Audio_WAVs(entries, g);
    // The worker object is reused from load to load, so its earlier thread has to be finished
    // before Start is called again.
    if (group->loader) group->loader->WaitForExit();
    if (!group->loader) group->loader = std::make_unique<CWorkerThread>();
    if (!group->loader->Start(LoaderThread, group)) {
        RunnerConsole().Output("Failed to load %s\n", name);
        // Undoes the steps above, clearing the sounds' pointers before the bytes go. The group
        // ends up unloaded and can be tried again.
        DeleteBuffers(*group);
        group->data.clear();
        group->SetState(kUnloaded);
        return false;
    }
    return true;
}

// Only marks the group and stops its voices. The memory stays until AudioGroup_Update finds the
// group idle, since voices may take some frames to end.
bool Audio_GroupUnload(int32_t g) {
    SAudioGroup* group = g > 0 ? GroupAt(g) : nullptr;
    if (!group || group->state.load() != kLoaded) return false;
    group->SetState(kUnloading);
    Audio_StopGroup(g);
    return true;
}

// Can already read 100 while the group is still loading, because the state changes only at the
// next AudioGroup_Update. A group being unloaded reads 0.
double Audio_GroupLoadProgress(int32_t g) {
    if (g == 0) return 100.0;
    SAudioGroup* group = GroupAt(g);
    if (!group) return 0.0;
    if (group->state.load() == kLoaded) return 100.0;
    if (group->state.load() != kLoading || !group->loader) return 0.0;
    group->loader->Lock().Lock();
    const int progress = group->progress;
    group->loader->Lock().Unlock();
    return progress;
}

std::string Audio_GroupName(int32_t g) {
    const SAudioGroup* group = GroupAt(g);
    return group ? group->name : "<undefined>";
}

// Changes the voices active at this moment, each fading from its own gain. Sounds of the group
// started later are not affected.
void Audio_GroupSetGain(int32_t g, double gain, double milliseconds) {
    if (!Audio_Active()) return;
    for (auto& voice : Audio_State().voices) {
        const SAudioSound* sound = Audio_GetSound(voice->soundId);
        if (voice->active && sound && sound->group == g)
            Audio_SetVoiceGain(voice.get(), gain, milliseconds);
    }
}

bool Audio_GroupIsIdle(int32_t g) {
    for (auto& voice : Audio_State().voices) {
        const SAudioSound* sound = Audio_GetSound(voice->soundId);
        if (voice->active && sound && sound->group == g) return false;
    }
    // A sync group decodes its members' data on its own thread until it is destroyed.
    return !SyncGroup_UsesAudioGroup(g);
}

bool AudioGroup_LoaderBusy(int32_t g) {
    const SAudioGroup* group = GroupAt(g);
    return group && group->loader && group->loader->Running();
}

void AudioGroup_Update() {
    SGroupTable& t = Groups();
    // Starts at 1 because group 0 is never loaded or unloaded.
    for (size_t g = 1; g < t.groups.size(); ++g) {
        SAudioGroup& group = *t.groups[g];
        const int state = group.state.load();
        // Checked again each frame until the last voice and sync group are done; only then can
        // buffers and data go, in that order.
        if (state == kUnloading && Audio_GroupIsIdle(int32_t(g))) {
            DeleteBuffers(group);
            group.data.clear();
            // Clearing alone keeps the vector's capacity, so this asks for the memory back.
            group.data.shrink_to_fit();
            group.SetState(kUnloaded);
        } else if (state == kLoading && group.loader && !group.loader->Running()) {
            // Waits for the thread to be fully finished before the group is declared loaded and
            // scripts hear of it.
            group.loader->WaitForExit();
            group.SetState(kLoaded);
            const SMapPair pairs[] = {{"type", 0, "audiogroup_load"},
                                      {"group_id", double(g), nullptr}};
            Async_PostEvent(DS_CreateMapFromPairs(2, pairs), kAsyncEventSaveLoad);
        }
    }
}

void AudioGroup_Clear() {
    SGroupTable& t = Groups();
    for (auto& group : t.groups) {
        // The loader holds a pointer to its group and writes to it, so every thread must end
        // before the groups are destroyed.
        if (group->loader) group->loader->WaitForExit();
    }
    t.groups.clear();
}
