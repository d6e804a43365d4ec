// The mix: every effect brought to the level of its kind, heard by its loudest tenth of a second
// A-weighted, with its peak held under -6 dBFS so that a death, a blast and a pickup over the
// music still leave the summed output under full scale.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/formpack/sound_synth.h"

// The highest peak an effect may have, in dBFS.
inline constexpr double kSoundMixCeilingDb = -6.0;

// The level an effect of a kind is brought to (Measure_LoudestLevel's dB), or none for a name
// that is no kind: moves, hurts, pickups, creatures, blasts, interface.
std::optional<double> SoundMix_KindLevel(std::string_view kind);

// The samples brought to `target` by the measure `level`, their peaks rounded off under the
// ceiling (with up to 9 dB of drive) and the level made up again, over at most `passes` tries.
std::vector<double> SoundMix_Fit(const std::vector<double>& samples, double target,
                                 const std::function<double(const std::vector<double>&)>& level,
                                 int passes = 24);

// The sound rendered at its kind's level. Peaks that would pass the ceiling are rounded off
// under it (up to 9 dB of drive) and the level made up again; an unknown kind leaves the
// rendered sound as the synthesiser makes it.
std::vector<int16_t> SoundMix_Render(const SSynthSound& sound, std::string_view kind, int rate);
