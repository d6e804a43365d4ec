// The legacy sound table: resources from the game data's records and AUDO entries or from
// sound files at run time, and their preparation into playback slots.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/loader/game_data.h"
#include "engine/sound/legacy_sound.h"
#include "engine/support/load_save_paths.h"

namespace {

// Three parallel vectors, indexed by sound number, that must grow and be cleared together. A null
// sound is a gap: a record absent from the game data or a deleted sound. Gaps are kept so that the
// other numbers do not shift.
struct SLegacyTable {
    std::vector<std::unique_ptr<CSound>> sounds;
    std::vector<std::string> names;
    std::vector<bool> named;
};

SLegacyTable& Table() {
    static SLegacyTable table;
    return table;
}

}  // namespace

void CSound::Clear() {
    kind = -1;
    extension.clear();
    fileName.clear();
    volume = 1.0;
    effects = 0;
    pan = 0.0;
    preload = true;
    fileBytes.clear();
    // Sound_FreeHandle leaves the slot taken; Discard is the call that gives it back.
    if (handle >= 0) Sound_FreeHandle(handle);
    handle = -1;
}

// Takes a new slot on each call that finds something to prepare, so GetHandle calls it only while
// the handle is -1. Embedded data wins over file bytes, and a sound with neither keeps handle -1.
void CSound::Prepare() {
    // An MP3 of a kind other than 0 gets a slot without a sample, because Sound_Play sends it to
    // the music player by file name.
    if (kind != 0 && extension.compare(0, 4, ".mp3") == 0) {
        handle = Sound_AllocSlot(kind);
        return;
    }
    if (kind >= 0 && kind <= 2) {
        if (embedded) {
            handle = Sound_LoadFromMemory(embedded, embeddedSize, kind);
        } else if (!fileBytes.empty()) {
            handle = Sound_LoadFromStream(fileBytes.data(), uint32_t(fileBytes.size()), kind);
        } else {
            return;
        }
    } else if (kind == 3) {
        handle = Sound_AllocSlot(3);
    }
    // Reached with -1 for kinds outside 0 to 3, which get no slot.
    if (handle < 0) return;
    if (effects > 0) Sound_SetEffect(handle, effects);
    // Zero milliseconds still goes through the fade step, so the volume is applied by
    // SoundHardware_Tick, not by this call.
    Sound_SetVolume(handle, volume, 0);
    Sound_SetPan(handle, pan);
}

void CSound::Discard() {
    Sound_ReleaseSlot(handle);
    handle = -1;
}

int32_t CSound::GetHandle() {
    if (handle < 0) Prepare();
    return handle;
}

void Sound_Clear() {
    SLegacyTable& t = Table();
    t.sounds.clear();
    t.names.clear();
    t.named.clear();
}

// First of three steps: this fills the table, Wave_Init then finds the sound data through
// audioIndex, and Sound_PrepareSounds loads it. Preparing before Wave_Init would find no data for
// these sounds.
void Sound_Init() {
    Sound_Clear();
    SLegacyTable& t = Table();
    const auto& records = GameData().sounds;
    t.sounds.resize(records.size());
    t.names.assign(records.size(), std::string());
    t.named.assign(records.size(), false);
    for (size_t k = 0; k < records.size(); ++k) {
        // The entry stays null, so table numbers equal record numbers in the game data.
        if (!records[k].present) continue;
        const SSoundRecord& r = records[k].record;
        auto sound = std::make_unique<CSound>();
        sound->kind = r.kind;
        sound->extension = r.fileType;
        sound->fileName = r.fileName;
        sound->effects = r.effects;
        sound->volume = r.volume;
        sound->pan = r.pan;
        sound->preload = r.groupOrPreload != 0;
        sound->audioIndex = r.audioIndex;
        t.sounds[k] = std::move(sound);
        t.names[k] = r.name;
        t.named[k] = true;
    }
}

void Wave_Init() {
    const SGameData& d = GameData();
    // The pointers set here go into the game data image and are not copies, so the image must stay
    // loaded while these sounds can be prepared.
    for (auto& sound : Table().sounds) {
        if (!sound) continue;
        sound->embedded = nullptr;
        sound->embeddedSize = 0;
        const int32_t index = sound->audioIndex;
        if (index < 0 || size_t(index) >= d.audio.size() || !d.base) continue;
        // Offset 0 counts as no entry.
        if (d.audio[size_t(index)].offset == 0) continue;
        // The sound file begins four bytes after the entry's offset: with offset 1000 it starts at
        // base + 1004.
        sound->embedded = d.base + d.audio[size_t(index)].offset + 4;
        sound->embeddedSize = d.audio[size_t(index)].length;
    }
}

void Sound_PrepareSounds() {
    for (auto& sound : Table().sounds) {
        // The others are loaded by GetHandle when they are first used.
        if (sound && sound->preload) sound->Prepare();
    }
}

int Sound_Count() {
    return int(Table().sounds.size());
}

bool Sound_Exists(int32_t index) {
    return Sound_Data(index) != nullptr;
}

CSound* Sound_Data(int32_t index) {
    SLegacyTable& t = Table();
    if (index < 0 || size_t(index) >= t.sounds.size()) return nullptr;
    return t.sounds[size_t(index)].get();
}

// Exact case, and the lowest number wins when names repeat.
int32_t Sound_Find(const char* name) {
    SLegacyTable& t = Table();
    if (!name) return -1;
    for (size_t k = 0; k < t.sounds.size(); ++k) {
        if (t.sounds[k] && t.named[k] && t.names[k] == name) return int32_t(k);
    }
    return -1;
}

// Numbers out of range and entries without a name, such as deleted ones, give the placeholder
// text.
std::string Sound_GetName(int32_t index) {
    SLegacyTable& t = Table();
    if (index < 0 || size_t(index) >= t.sounds.size() || !t.named[size_t(index)])
        return "<undefined>";
    return t.names[size_t(index)];
}

namespace {

// A script's file name: the save area's copy when there is one, else the program folder's;
// empty for a name that resolves to neither (never a path outside them).
std::string Resolve(const char* name) {
    // Passing an error code makes is_regular_file report a missing file or bad path as false and
    // not throw.
    std::error_code error;
    if (!name || !*name) return {};
    const std::string save = LoadSave_MakeSavePath(name);
    if (!save.empty() && std::filesystem::is_regular_file(save, error)) return save;
    const std::string program = LoadSave_MakeProgramPath(name);
    if (!program.empty() && std::filesystem::is_regular_file(program, error)) return program;
    return {};
}

bool LoadFromFile(CSound& sound, const char* name, int32_t kind, bool preload) {
    // A failed load therefore leaves an empty sound of kind -1, not a half-filled one.
    sound.Clear();
    const std::string resolved = Resolve(name);
    // Also stops a null name, which must not reach the path and string built below.
    if (resolved.empty()) return false;
    const char* path = name;
    const std::filesystem::path p(path);
    sound.extension = p.extension().string();
    const std::string text(path);
    const size_t cut = text.find_last_of("/\\");
    // Taken from the name the script gave, with either slash as separator: "sfx/hit.wav" gives
    // "hit.wav".
    sound.fileName = cut == std::string::npos ? text : text.substr(cut + 1);
    std::ifstream in(resolved, std::ios::binary);
    // The bytes are kept after preparing, so the sound can be loaded again after Discard.
    sound.fileBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    sound.kind = kind;
    sound.preload = preload;
    // Comes last because Prepare reads the kind, extension and bytes set above.
    if (preload) sound.Prepare();
    return true;
}

}  // namespace

int32_t Sound_Add(const char* path, int32_t kind, bool preload) {
    SLegacyTable& t = Table();
    t.sounds.push_back(std::make_unique<CSound>());
    // The path as given becomes the name that Sound_Find looks for.
    t.names.emplace_back(path ? path : "");
    t.named.push_back(true);
    const int32_t index = int32_t(t.sounds.size() - 1);
    return LoadFromFile(*t.sounds.back(), path, kind, preload) ? index : -1;
}

bool Sound_Replace(int32_t index, const char* path, int32_t kind, bool preload) {
    SLegacyTable& t = Table();
    if (index < 0 || size_t(index) >= t.sounds.size()) return false;
    // A new object takes the place of the old one, so pointers from Sound_Data to this number
    // become invalid. The table name is not changed by a replace.
    t.sounds[size_t(index)] = std::make_unique<CSound>();
    return LoadFromFile(*t.sounds[size_t(index)], path, kind, preload);
}

bool Sound_Delete(int32_t index) {
    SLegacyTable& t = Table();
    if (index < 0 || size_t(index) >= t.sounds.size() || !t.sounds[size_t(index)]) return false;
    // The entry is emptied and not erased, so higher numbers keep their meaning.
    t.sounds[size_t(index)].reset();
    t.names[size_t(index)].clear();
    t.named[size_t(index)] = false;
    return true;
}

void Sound_Shutdown() {
    // Only the table goes; slots and samples belong to the playback side, where Sound_ResetSlots
    // frees them.
    Sound_Clear();
}
