// The synthesised effects as the game data ships them: read from the sound manifest and rendered
// through the mix as formpack renders them, in [-1, 1] at the effects' rate.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"
#include "tools/formpack/sound_measure.h"
#include "tools/formpack/sound_mix.h"
#include "tools/formpack/sound_synth.h"

namespace shipped_sounds {

inline constexpr int kEffectRate = 22050;

struct SShippedSound {
    std::string name, kind;
    std::vector<double> samples;
};

inline std::vector<SShippedSound> ShippedSounds() {
    std::ifstream in(std::string(DELVANIX_DATA_DIR) + "/sounds.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const SManifestFile file = Manifest_Parse("sounds.txt", text.str(), errors);
    EXPECT_TRUE(errors.empty());
    std::vector<SShippedSound> sounds;
    for (const SManifestRecord& r : file.records) {
        SShippedSound s{r.name, "", {}};
        std::string line;
        for (const SManifestKey& k : r.keys) {
            if (k.key == "synth") line = k.value;
            if (k.key == "mix") s.kind = k.value;
        }
        if (line.empty()) continue;
        SSynthSound sound;
        std::string error;
        EXPECT_TRUE(Synth_Parse(line, sound, error)) << r.name << ": " << error;
        s.samples = Measure_FromInt16(SoundMix_Render(sound, s.kind, kEffectRate));
        sounds.push_back(std::move(s));
    }
    return sounds;
}

}  // namespace shipped_sounds
