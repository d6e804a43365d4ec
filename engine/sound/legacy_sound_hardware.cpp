// The legacy layer's playback: slots holding samples of four OpenAL sources each, per-frame
// volume fades at the room speed, the master volume, and the music player, which sends its
// commands to a multimedia command interface this platform does not have.
#include <AL/al.h>
#include <AL/alut.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/base/command_line.h"
#include "engine/platform/console_log.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/audio_state.h"
#include "engine/sound/legacy_sound.h"
#include "engine/sound/sound.h"

// Turns sound bytes into OpenAL buffers and plays them from numbered slots, which the sound table
// holds as handles. Loading takes a slot and fills it with a sample. Playing picks one of the
// sample's sources, and a volume change only sets up a fade that SoundHardware_Tick then carries
// out frame by frame. Music names go another way: Sound_Play hands them to the command interface
// and only the name is remembered. All of it shares the one state behind Hw(), and samples must be
// freed through FreeSample, because dropping the struct leaves its OpenAL names alive.
struct SLegacySample {
    ALuint buffer = 0;
    ALuint sources[4] = {0, 0, 0, 0};
    // Round robin over the four sources, so a sound can overlap itself; a fifth play while four
    // still sound restarts the oldest one.
    int nextSource = 0;
    // Runs from 0 to 1 without the master volume, which is multiplied in when the gain is set.
    float volume = 1.0f;
    float fadeStep = 0.0f;
    int fadeFrames = 0;
};

namespace {

struct SSlot {
    // Stays true when only the sample is freed, so a handle held by the table is not given to
    // another sound.
    bool inUse = false;
    int32_t kind = 0;
    // Null for music entries, for failed loads and while audio is silent; such a slot is valid but
    // plays nothing.
    std::unique_ptr<SLegacySample> sample;
};

struct SLegacyHardware {
    float masterVolume = 1.0f;
    std::vector<SSlot> slots;
    std::string music;  // the music file playing; empty: none
    float musicVolume = 1.0f;
    float musicStep = 0.0f;
    int musicFrames = 0;
    // Goes up with each music start, so each open command uses a new alias.
    int mediaAlias = 0;
};

SLegacyHardware& Hw() {
    static SLegacyHardware hardware;
    return hardware;
}

// Checked before device calls on the loading and playing paths, so that slots are still handed out
// when there is no sound.
bool Silent() {
    return CommandLine_Options().noAudio || Audio_IsOff();
}

// Compares case as it stands: ".MP3" does not match ".mp3".
bool EndsWith(const std::string& text, const char* ending) {
    const size_t n = std::strlen(ending);
    return text.size() >= n && text.compare(text.size() - n, n, ending) == 0;
}

void CheckAL() {
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) RunnerConsole().Output("AL Error : %08x(%d)\n", error, error);
    const ALenum alut = alutGetError();
    if (alut != ALUT_ERROR_NO_ERROR)
        RunnerConsole().Output("ALUT Error : %s\n", alutGetErrorString(alut));
}

std::unique_ptr<SLegacySample> Load(const uint8_t* data, uint32_t size) {
    std::string reason;
    // The device's file-image reader trusts the header: check it first.
    if (!Audio_CheckWave(data, size, &reason)) {
        RunnerConsole().Output("ALUT error on load %08x(%d) : %s\n", 0, 0, reason.c_str());
        return nullptr;
    }
    // Both error states keep an earlier failure until they are read; emptying them here keeps an
    // old error from being blamed on this load.
    alutGetError();
    alGetError();
    const ALuint buffer = alutCreateBufferFromFileImage(data, ALsizei(size));
    const ALenum alut = alutGetError();
    if (alut != ALUT_ERROR_NO_ERROR) {
        RunnerConsole().Output("ALUT error on load %08x(%d) : %s\n", alut, alut,
                               alutGetErrorString(alut));
        return nullptr;
    }
    const ALenum al = alGetError();
    if (al != AL_NO_ERROR) {
        RunnerConsole().Output("AL error on load %08x(%d)\n", al, al);
        return nullptr;
    }
    auto sample = std::make_unique<SLegacySample>();
    sample->buffer = buffer;
    alGenSources(4, sample->sources);
    CheckAL();
    for (ALuint source : sample->sources) {
        // The four sources share one buffer, so overlapping plays cost no extra sample memory.
        alSourcei(source, AL_BUFFER, ALint(buffer));
        CheckAL();
    }
    return sample;
}

// The order matters: OpenAL refuses to delete a buffer that is still attached to a source, so the
// sources go first. The last call drops any error raised here, so that a later check does not
// report it.
void FreeSample(SLegacySample& s) {
    alSourceStopv(4, s.sources);
    alDeleteSources(4, s.sources);
    alDeleteBuffers(1, &s.buffer);
    alGetError();
}

bool Playing(const SLegacySample* s) {
    if (!s) return false;
    for (ALuint source : s->sources) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

// The pointer goes into the slot vector, so it must not be kept across Sound_AllocSlot or a
// resize, which can move the slots.
SSlot* SlotAt(int32_t slot) {
    auto& slots = Hw().slots;
    if (slot < 0 || size_t(slot) >= slots.size()) return nullptr;
    return &slots[size_t(slot)];
}

// The music player: every command fails, so the player says so and plays nothing.
void SendMusic(const char* command, const char* failure, const std::string& path) {
    char answer[1024] = {0};
    if (Mci_SendString(command, answer, int(sizeof answer)) != 0) {
        RunnerConsole().Output(failure, path.c_str(), "no multimedia command interface");
    }
}

void PlayMusic(const std::string& name, bool loop) {
    SLegacyHardware& h = Hw();
    if (!h.music.empty()) Sound_Stop(h.music, -1);
    // The cut to 255 characters keeps the quoted name and the rest of the open command within the
    // 512-byte buffer.
    h.music = name.substr(0, 255);
    ++h.mediaAlias;
    char command[512];
    std::snprintf(command, sizeof command, "open \"%s\" type mpegvideo alias MediaFile%d",
                  h.music.c_str(), h.mediaAlias);
    SendMusic(command, "error opening mp3 file %s - %s\n", h.music);
    std::snprintf(command, sizeof command, loop ? "play MediaFile%d repeat" : "play MediaFile%d",
                  h.mediaAlias);
    SendMusic(command, "error playing file for %s - %s\n", h.music);
}

}  // namespace

int32_t Sound_AllocSlot(int32_t kind) {
    auto& slots = Hw().slots;
    size_t k = 0;
    // With slots 0 and 2 taken, slot 1 is reused; with 0 to 2 all taken, the table grows and 3 is
    // returned.
    while (k < slots.size() && slots[k].inUse)
        ++k;
    if (k == slots.size()) slots.emplace_back();
    slots[k].inUse = true;
    slots[k].kind = kind == 3 ? 1 : kind;
    slots[k].sample.reset();
    return int32_t(k);
}

int32_t Sound_LoadFromMemory(const uint8_t* data, uint32_t size, int32_t kind) {
    const int32_t slot = Sound_AllocSlot(kind);
    SSlot& s = Hw().slots[size_t(slot)];
    // The slot is returned even when Load fails, so the caller gets a handle of 0 or more that
    // stays mute.
    if (s.kind != 1 && !Silent()) s.sample = Load(data, size);
    return slot;
}

// A sound read from a file becomes a sample whatever its kind: only the game data's kind 1
// entries are left to the music player.
int32_t Sound_LoadFromStream(const uint8_t* data, uint32_t size, int32_t kind) {
    const int32_t slot = Sound_AllocSlot(kind);
    if (!Silent()) Hw().slots[size_t(slot)].sample = Load(data, size);
    return slot;
}

void Sound_ReleaseSlot(int32_t slot) {
    SSlot* s = SlotAt(slot);
    // Handle -1 ends here too, which lets CSound::Discard call this for a sound that was never
    // prepared.
    if (!s || !s->inUse) return;
    if (s->sample) FreeSample(*s->sample);
    s->sample.reset();
    s->inUse = false;
}

void Sound_SetSlotCount(int32_t count) {
    auto& slots = Hw().slots;
    const size_t kept = size_t(std::max(count, 0));
    // Freed by hand before the resize, since destroying a slot does not delete its sources and
    // buffer.
    for (size_t k = kept; k < slots.size(); ++k) {
        if (slots[k].sample) FreeSample(*slots[k].sample);
    }
    slots.resize(kept);
    if (kept == 0) slots.shrink_to_fit();
}

void Sound_ResetSlots() {
    // Must come before the slots are cleared, while the samples can still be reached.
    SoundHardware_FreeSamples();
    SLegacyHardware& h = Hw();
    h.slots.clear();
    h.masterVolume = 1.0f;  // a new device starts at full volume
    h.music.clear();
    h.musicVolume = 1.0f;
    h.musicFrames = 0;
    h.mediaAlias = 0;
}

void Sound_Play(const std::string& fileName, int32_t slot, bool loop) {
    if (Silent()) return;
    // The count of letters after the dot to replace: "song.midi" loses 4 and "song.mid" loses 3,
    // and both become "song.mp3".
    const size_t midiEnding =
        EndsWith(fileName, ".mid") ? 3 : (EndsWith(fileName, ".midi") ? 4 : 0);
    if (EndsWith(fileName, ".mp3") || midiEnding != 0) {
        // A MIDI file plays as the MP3 file of the same base name.
        PlayMusic(
            midiEnding != 0 ? fileName.substr(0, fileName.size() - midiEnding) + "mp3" : fileName,
            loop);
        // PlayMusic stored the name it opened; the caller's own name replaces it, so that
        // Sound_Stop and Sound_IsPlaying match "song.mid" when asked with it.
        Hw().music = fileName;
        return;
    }
    SSlot* s = SlotAt(slot);
    if (!s || !s->sample) return;
    SLegacySample& sample = *s->sample;
    const ALuint source = sample.sources[sample.nextSource];
    sample.nextSource = (sample.nextSource + 1) % 4;
    // Gain is set at each start because a fade skips sources that are not playing; this one may
    // still have an older value.
    alSourcef(source, AL_GAIN, sample.volume * Hw().masterVolume);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
    CheckAL();
}

void Sound_Stop(const std::string& fileName, int32_t slot) {
    if (Silent()) return;
    SLegacyHardware& h = Hw();
    // Music is matched by name before the slot is looked at, so PlayMusic can pass slot -1.
    if (!h.music.empty() && h.music == fileName) {
        h.music.clear();
        return;  // the music player holds nothing open
    }
    SSlot* s = SlotAt(slot);
    if (s && s->sample) alSourceStopv(4, s->sample->sources);
}

bool Sound_IsPlaying(const std::string& fileName, int32_t slot) {
    if (Silent()) return false;
    if (!Hw().music.empty() && Hw().music == fileName) return false;  // nothing plays music
    SSlot* s = SlotAt(slot);
    return s && Playing(s->sample.get());
}

void Sound_StopAll() {
    if (Silent()) return;
    for (SSlot& s : Hw().slots) {
        if (s.sample) alSourceStopv(4, s.sample->sources);
    }
    Hw().music.clear();
}

// Nothing is heard yet: this only stores the step and the frame count. Going from 1.0 to 0.25 in
// 30 frames gives a step of -0.025, which SoundHardware_Tick adds 30 times. The frame count is a
// divisor, so it must not be 0. A new call replaces a running fade and starts from the volume
// reached so far.
void Sound_SetVolume(int32_t slot, double volume, int32_t milliseconds) {
    if (Silent()) return;
    SSlot* s = SlotAt(slot);
    if (!s) return;
    const int frames = Audio_FadeFrames(double(milliseconds));
    SLegacyHardware& h = Hw();
    if (s->kind == 1) {
        h.musicStep = (float(volume) - h.musicVolume) / float(frames);
        h.musicFrames = frames;
    } else if (s->sample) {
        s->sample->fadeStep = (float(volume) - s->sample->volume) / float(frames);
        s->sample->fadeFrames = frames;
    }
}

void Sound_SetMasterVolume(double volume) {
    // Only stored; a source picks it up when Sound_Play starts it or when a fade step sets its
    // gain.
    Hw().masterVolume = float(volume);
}

void Sound_SetPan(int32_t, double) {}
void Sound_SetEffect(int32_t, int32_t) {}
void Sound_FreeHandle(int32_t) {}
void Sound_InitPlatform() {}

void SoundHardware_Tick() {
    if (Silent()) return;
    Audio_CheckALError("SoundHardware::Tick");
    SLegacyHardware& h = Hw();
    for (SSlot& s : h.slots) {
        if (!s.inUse || !s.sample || s.sample->fadeFrames <= 0) continue;
        SLegacySample& sample = *s.sample;
        // The clamp keeps rounding in the repeated additions, or a target outside 0 to 1, from
        // leaving the valid range.
        sample.volume = std::clamp(sample.volume + sample.fadeStep, 0.0f, 1.0f);
        --sample.fadeFrames;
        for (ALuint source : sample.sources) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Idle sources are left alone, as Sound_Play sets their gain from the same volume when
            // they start.
            if (state == AL_PLAYING) alSourcef(source, AL_GAIN, sample.volume * h.masterVolume);
        }
    }
    if (h.musicFrames > 0) {
        --h.musicFrames;
        // Kept as a number only: it is the starting point of the next music fade.
        h.musicVolume += h.musicStep;
    }
}

// Slots stay in use, so old handles still resolve but find no sample; Sound_ResetSlots removes the
// slots as well.
void SoundHardware_FreeSamples() {
    for (SSlot& s : Hw().slots) {
        if (s.sample) FreeSample(*s.sample);
        s.sample.reset();
    }
}

int Mci_SendString(const char* /*command*/, char* answer, int answerSize) {
    // No command text ever reaches a command interpreter: there is none to send it to.
    if (answer && answerSize > 0) answer[0] = 0;
    // Nonzero means failure, which is what SendMusic tests for.
    return 1;
}

bool CDAudio_Present() {
    char answer[256] = {0};
    Mci_SendString("open cdaudio", answer, 20);
    Mci_SendString("status cdaudio media present", answer, 20);
    // The answer is always the empty string here, so the result is false.
    return std::strcmp(answer, "true") == 0;
}

// Only a present disc is told anything; the stand-in has none, so each command ends here.
void CDAudio_Play(int32_t, int32_t) {
    CDAudio_Present();
}

void CDAudio_Stop() {
    CDAudio_Present();
}

void CDAudio_Pause() {
    CDAudio_Present();
}

void CDAudio_Resume() {
    CDAudio_Present();
}

bool CDAudio_Playing() {
    char answer[256] = {0};
    // Ends here on this platform, since no disc is ever reported as present.
    if (!CDAudio_Present()) return false;
    Mci_SendString("status cdaudio mode", answer, 20);
    return std::strcmp(answer, "playing") == 0;
}
