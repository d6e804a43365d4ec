// The sound sheet: every synthesised sound's waveform and spectrogram under its name, one image,
// so a person sees at a glance what each sounds like.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/formpack/pack_game.h"

struct SSheetSound {
    std::string name;
    std::vector<int16_t> samples;
};

// Each sound's cell: its name and length, its waveform above its spectrogram (time across, the
// pitch up on a log scale from 40 Hz to half the rate), each stretched over the sound's length.
SPackImage SoundSheet_Make(const std::vector<SSheetSound>& sounds, int rate);
