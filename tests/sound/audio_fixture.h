// Shared by the audio tests: a small game built in memory with one WAV sound (index 0) and one
// Ogg sound kept compressed (index 1), walked by the loader and started on the null device,
// with the program folder and the console of CFileAreas.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/code/vm_value.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/sound/audio_engine.h"
#include "engine/sound/legacy_sound.h"
#include "engine/sound/sound.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"
#include "tests/support/file_area_fixture.h"
#include "tests/test_paths.h"
#include "tools/formpack/pack_game.h"

namespace audio_test {

inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(v >> (8 * k)));
}

inline void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A RIFF WAVE file of a 16-bit mono sine.
inline std::vector<uint8_t> SineWave(double seconds, double amplitude = 0.5, int rate = 22050) {
    const uint32_t frames = uint32_t(seconds * rate);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutU32(out, 36 + frames * 2);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU32(out, 1 | (1u << 16));  // PCM, one channel
    PutU32(out, uint32_t(rate));
    PutU32(out, uint32_t(rate * 2));
    PutU32(out, 2 | (16u << 16));  // block align, bits
    PutTag(out, "data");
    PutU32(out, frames * 2);
    for (uint32_t k = 0; k < frames; ++k) {
        const int16_t s = int16_t(amplitude * 32767.0 * std::sin(2.0 * M_PI * 440.0 * k / rate));
        out.push_back(uint8_t(s & 0xff));
        out.push_back(uint8_t((s >> 8) & 0xff));
    }
    return out;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(DELVANIX_TEST_FIXTURES) + "/sound/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sound 0: a WAV of half a second; sound 1: one second of Ogg kept compressed (kind 102).
inline SPackGame TwoSoundGame() {
    SPackGame g;
    g.header.fileName = "AudioFixture";
    g.header.gameName = "AudioFixture";
    g.header.displayName = "Audio Fixture";
    g.options.flags = 0x4;  // the newer audio engine
    g.sounds.push_back({0, "snd_tone", 101, ".wav", "snd_tone.wav", 0, 1.0f, 0, 0, 0});
    g.sounds.push_back({1, "mus_tone", 102, ".ogg", "mus_tone.ogg", 0, 1.0f, 0, 0, 1});
    g.audio.push_back(SineWave(0.5));
    g.audio.push_back(ReadFixture("tone.ogg"));
    return g;
}

// Walks the game, opens the device and prepares the sounds, as the loader's sound steps do.
class CAudioGame {
public:
    explicit CAudioGame(const SPackGame& game, bool noAudio = false) {
        Loader_ResetServices();
        Loader_Services().showMessage = [](const char*) {};
        Sound_InstallLoaderServices();
        CommandLine_Options().noAudio = noAudio;
        image_ = FormPack_Write(game);
        ReadGameHeader(image_.data(), image_.size());
        walked_ = ReadGameChunks(image_.data(), image_.size());
        Loader_Services().soundPrepare();
        Loader_Services().audioPrepare();
    }
    ~CAudioGame() {
        Sound_QuitHardware();
        Sound_Shutdown();
        CommandLine_Options().noAudio = false;
        GameData_Clear();
        Loader_ResetServices();
    }
    CAudioGame(const CAudioGame&) = delete;
    CAudioGame& operator=(const CAudioGame&) = delete;

    bool Walked() const { return walked_; }

private:
    std::vector<uint8_t> image_;
    bool walked_ = false;
};

// Ticks the engine until the condition holds or the time runs out (the stream threads and
// the mixer work in real time).
template <class Condition>
bool TickUntil(Condition condition, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Audio_Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A map's pairs as text, numbers printed as %g.
inline std::string MapText(int index) {
    CDS_KeyMap* map = DS_GetMap(index);
    if (!map) return "<no map>";
    std::vector<std::string> pairs;
    for (SMapEntry* e = map->FindFirst(); e; e = map->FindNext(&e->key)) {
        char number[64];
        std::snprintf(number, sizeof number, "%g", e->value.real);
        const std::string value =
            e->value.Kind() == KIND_STRING ? std::string("\"") + e->value.str + "\"" : number;
        pairs.push_back(std::string(e->key.str) + "=" + value);
    }
    std::sort(pairs.begin(), pairs.end());
    std::string text;
    for (const auto& p : pairs)
        text += (text.empty() ? "" : " ") + p;
    return text;
}

}  // namespace audio_test
