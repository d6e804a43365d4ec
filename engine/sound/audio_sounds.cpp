// The sound table: sounds made from the game data's records, their audio data bound from
// AUDO entries, their preparation into OpenAL buffers, and the lookups by id and name.
#include <AL/alut.h>

#include <cstring>
#include <filesystem>

#include "engine/loader/game_data.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_groups.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/ogg_decoder.h"
#include "engine/support/load_save_paths.h"

namespace {

// Turns a record's kind into at most one storage choice, except for kinds 1 to 99, which set both
// streamed and compressed. Kind 0, negative kinds, 101 and those above 103 leave the three flags
// false, and Audio_PrepareSound then treats the data as a WAV image for an OpenAL buffer.
void FlagsFromKind(SAudioSound& s, int32_t kind) {
    s.streamed = s.compressed = s.decompressAtLoad = false;
    if (kind < 100) {
        // The old kinds set both switches; streaming wins over keeping the data compressed.
        s.streamed = s.compressed = kind > 0;
    } else if (kind == 100) {
        s.streamed = true;
    } else if (kind == 102) {
        s.compressed = true;
    } else if (kind == 103) {
        s.decompressAtLoad = true;
    }
}

// Copied with memcpy because a chunk field may lie at an address not aligned for a 32-bit load.
// The bytes are taken in the host's order, and RIFF numbers are little-endian.
uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t ReadU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

}  // namespace

// The record is built on the first call, so code that runs early can reach it without depending on
// the order in which globals are constructed.
SAudioEngine& Audio_State() {
    static SAudioEngine engine;
    return engine;
}

void Audio_Load() {
    // A pass that ended without its shut-down may still stream the old sounds.
    Audio_Shutdown();
    SAudioEngine& a = Audio_State();
    const RecordList<SSoundRecord>& records = GameData().sounds;
    // Clearing before resizing destroys the old sounds and leaves each slot null. A resize alone
    // would keep old sounds at indexes both tables have.
    a.sounds.clear();
    a.sounds.resize(records.size());
    a.names.assign(records.size(), std::string());
    a.named.assign(records.size(), false);
    for (size_t k = 0; k < records.size(); ++k) {
        // An absent record keeps its empty slot, so that a sound's id stays equal to its record
        // index.
        if (!records[k].present) continue;
        const SSoundRecord& r = records[k].record;
        auto sound = std::make_unique<SAudioSound>();
        sound->fileName = r.fileName;
        sound->gain = r.volume;
        sound->audioIndex = r.audioIndex;
        sound->alBuffer = 0;
        sound->group = r.groupOrPreload;
        FlagsFromKind(*sound, r.kind);
        a.sounds[k] = std::move(sound);
        a.names[k] = r.name;
        // Tells a sound whose name is empty from a slot without a sound; both have an empty string
        // in names.
        a.named[k] = true;
    }
}

// Points the sounds of one group at their data by audioIndex. When no groups are in use each sound
// is first moved to group 0, so a call with group 0 reaches them all. The pointers refer to the
// caller's data and nothing is copied, so that memory must outlive the binding.
void Audio_WAVs(const std::vector<SAudioEntryView>& entries, int32_t group) {
    const bool groups = AudioGroup_InUse();
    for (auto& sound : Audio_State().sounds) {
        if (!sound) continue;
        if (!groups) sound->group = 0;
        if (sound->group != group) continue;
        const int32_t index = sound->audioIndex;
        // A negative index, one past the end or an empty entry clears the old binding;
        // Audio_PrepareSound passes over a sound with a null entry.
        if (index < 0 || size_t(index) >= entries.size() || !entries[size_t(index)].data) {
            sound->entry = nullptr;
            sound->entrySize = 0;
            continue;
        }
        sound->entry = entries[size_t(index)].data;
        sound->entrySize = entries[size_t(index)].size;
    }
}

void Audio_BindGameEntries() {
    const SGameData& d = GameData();
    std::vector<SAudioEntryView> entries(d.audio.size());
    for (size_t k = 0; k < d.audio.size(); ++k) {
        // The empty view stays in the list, so the entries behind it keep the indexes that the
        // sounds refer to.
        if (d.audio[k].offset == 0 || !d.base) continue;
        // The sound image begins 4 bytes past the entry's offset: with offset 1000 the data starts
        // at base + 1004. The length is taken as it stands, without subtracting those 4.
        entries[k] = {d.base + d.audio[k].offset + 4, d.audio[k].length};
    }
    Audio_WAVs(entries, 0);
}

// One id space covers four tables. The bases are tested from the highest down, so each test needs
// just a lower bound, and the base is subtracted to get the slot: kAudioQueueBase + 2 is
// queues[2]. Voice ids and negative ids give null, as does an empty slot.
SAudioSound* Audio_GetSound(int32_t id) {
    SAudioEngine& a = Audio_State();
    auto slot = [](std::vector<std::unique_ptr<SAudioSound>>& table, int32_t n) -> SAudioSound* {
        if (n < 0 || size_t(n) >= table.size()) return nullptr;
        return table[size_t(n)].get();
    };
    if (id < 0 || id >= kAudioFirstVoiceId) return nullptr;
    if (id >= kAudioStreamBase) return slot(a.streams, id - kAudioStreamBase);
    if (id >= kAudioQueueBase) return slot(a.queues, id - kAudioQueueBase);
    if (id >= kAudioBufferSoundBase) return slot(a.bufferSounds, id - kAudioBufferSoundBase);
    return slot(a.sounds, id);
}

bool Audio_IsQueueId(int32_t id) {
    return id >= kAudioQueueBase && id < kAudioStreamBase;
}

int Audio_SoundCount() {
    return int(Audio_State().sounds.size());
}

int32_t Audio_FindSound(const char* name) {
    const SAudioEngine& a = Audio_State();
    if (!name) return -1;
    // Runs from the end, so the last of several sounds with the same name is found. Testing before
    // the decrement keeps the unsigned counter right for an empty table too.
    for (size_t k = a.names.size(); k-- > 0;) {
        if (a.named[k] && a.names[k] == name) return int32_t(k);
    }
    return -1;
}

// A voice id is first replaced by the id of the sound it plays. Names exist for the game data's
// sounds, so ids beyond that table give the "<undefined>" text.
std::string Audio_GetName(int32_t id) {
    const SAudioEngine& a = Audio_State();
    if (!Audio_Active()) return "<undefined>";
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return "<undefined>";
        id = voice->soundId;
    }
    if (id >= 0 && size_t(id) < a.names.size() && a.named[size_t(id)]) return a.names[size_t(id)];
    return "<undefined>";
}

int Audio_GetType(int32_t id) {
    if (Audio_IsOff()) return -1;
    const SAudioSound* sound = Audio_GetSound(id);
    if (!sound) return -1;
    return sound->streamed ? 1 : 0;
}

// Looks at voices and the main sound table; ids of buffer sounds, queues and streams are not
// looked up in their own tables here.
bool Audio_SoundExists(int32_t id) {
    if (Audio_IsOff()) return false;
    if (id >= kAudioFirstVoiceId) return Audio_Exists(id);
    const SAudioEngine& a = Audio_State();
    return id >= 0 && size_t(id) < a.sounds.size() && a.sounds[size_t(id)];
}

// A path that was found is kept and not looked up again, but a missing file leaves it empty, so
// the next call tries once more. The error_code form makes a file system failure count as "not a
// file" without throwing.
void Audio_ResolveStreamPath(SAudioSound* sound) {
    if (!sound->streamed || !sound->resolvedPath.empty() || sound->fileName.empty()) return;
    const std::string path = LoadSave_MakeProgramPath(sound->fileName.c_str());
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) sound->resolvedPath = path;
}

double Audio_SoundLength(int32_t id) {
    if (!Audio_Active()) return -1.0;
    if (id >= kAudioFirstVoiceId) {
        const SAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return -1.0;
        id = voice->soundId;
    }
    SAudioSound* sound = Audio_GetSound(id);
    if (!sound) return -1.0;
    // A length of 0 or more is a cached answer; a negative one means it is not known yet and is
    // worked out below.
    if (sound->length >= 0.0f) return sound->length;
    // A group's loader may still be writing the data of its sounds.
    if (!sound->streamed && !AudioGroup_IsLoaded(sound->group)) return -1.0;
    if (sound->UsesOgg()) {
        Audio_ResolveStreamPath(sound);
        Ogg_ReadSoundInfo(sound);
    } else if (sound->alBuffer.load() != -1) {
        ALint size = 0, bits = 0, channels = 0, frequency = 0;
        const ALuint buffer = ALuint(sound->alBuffer.load());
        // Drops an older pending error, so that the check below speaks for these four queries.
        alGetError();
        alGetBufferi(buffer, AL_SIZE, &size);
        alGetBufferi(buffer, AL_BITS, &bits);
        alGetBufferi(buffer, AL_CHANNELS, &channels);
        alGetBufferi(buffer, AL_FREQUENCY, &frequency);
        // Besides errors this guards the division: fewer than 8 bits would make bits / 8 zero.
        if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0;
        // Bytes become frames, then seconds: 176400 bytes, 2 channels and 16 bits give 176400 / 2
        // / 2 = 44100 frames, which at 44100 Hz is 1 second.
        sound->length = float(size / channels / (bits / 8)) / float(frequency);
    }
    return sound->length;
}

// Walks the chunks without decoding samples and accepts mono or stereo data of 8 or 16 bits. The
// reason is written on failure only, and must not be null.
bool Audio_CheckWave(const uint8_t* data, uint32_t size, std::string* reason) {
    auto fail = [&](const char* why) {
        *reason = why;
        return false;
    };
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    // Added in 64 bits because a size field of 0xFFFFFFFF plus 8 would wrap to 7 in 32 bits and
    // pass. Bytes after the RIFF's end are tolerated.
    if (uint64_t(ReadU32(data + 4)) + 8 > size) return fail("RIFF size runs past the data");
    bool haveFormat = false, haveData = false;
    uint64_t at = 12;
    while (at + 8 <= size) {
        const uint32_t length = ReadU32(data + at + 4);
        const uint64_t body = at + 8;
        if (body + length > size) return fail("a chunk runs past the data");
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            // The bit depth is read from bytes 14 and 15 of the chunk, so 16 bytes must be there.
            if (length < 16) return fail("format chunk too short");
            const uint16_t channels = ReadU16(data + body + 2);
            const uint32_t rate = ReadU32(data + body + 4);
            const uint16_t bits = ReadU16(data + body + 14);
            if (channels < 1 || channels > 2 || rate == 0 || (bits != 8 && bits != 16))
                return fail("unsupported sample format");
            haveFormat = true;
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            haveData = true;
        }
        // Chunks are padded to an even length: a body at 20 with length 5 puts the next chunk at
        // 26. The position grows by at least 8 each time, so the loop ends.
        at = body + length + (length & 1u);
    }
    if (!haveFormat || !haveData) return fail("format or data chunk missing");
    return true;
}

void Audio_PrepareSound(SAudioSound* sound, int32_t group) {
    if (Audio_IsOff() || !sound || !sound->entry) return;
    if (!AudioGroup_InUse()) {
        sound->group = 0;
    } else if (sound->group != group) {
        return;
    }
    if (sound->streamed) {
        // Forgetting the path makes the next Audio_ResolveStreamPath look for the file again.
        sound->resolvedPath.clear();
        return;
    }
    if (sound->decompressAtLoad || sound->compressed) {
        // The Ogg pointer shares the entry's memory, so the entry must stay valid while the sound
        // can be decoded. It is set before Ogg_Decompress, which is given nothing but the sound.
        sound->oggData = sound->entry;
        sound->oggSize = int32_t(sound->entrySize);
        if (sound->decompressAtLoad) sound->alBuffer = int32_t(Ogg_Decompress(sound));
        return;
    }
    std::string reason;
    if (!Audio_CheckWave(sound->entry, sound->entrySize, &reason)) {
        RunnerConsole().Output("Audio: sound %s refused: %s\n", sound->fileName.c_str(),
                               reason.c_str());
        return;
    }
    // Clears an older ALUT error that would otherwise be blamed on this sound.
    alutGetError();
    const ALuint buffer = alutCreateBufferFromFileImage(sound->entry, ALsizei(sound->entrySize));
    const ALenum alutError = alutGetError();
    if (alutError != ALUT_ERROR_NO_ERROR) {
        RunnerConsole().Output("Audio: sound %s refused: %s\n", sound->fileName.c_str(),
                               alutGetErrorString(alutError));
        return;
    }
    if (alGetError() == AL_NO_ERROR) sound->alBuffer = int32_t(buffer);
}

// Groups are assigned first because the loop prepares only sounds whose group is 0 when groups are
// in use; the others are passed over here.
void Audio_Prepare() {
    if (!Audio_Active()) return;
    AudioGroup_AssignSounds();
    for (auto& sound : Audio_State().sounds) {
        if (sound) Audio_PrepareSound(sound.get(), 0);
    }
}
