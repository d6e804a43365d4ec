// The mix: each effect at its kind's level, its peak under the ceiling.
#include "tools/formpack/sound_mix.h"

#include <algorithm>
#include <cmath>

#include "tools/formpack/sound_measure.h"

namespace {

struct SKind {
    std::string_view name;
    double level;
};

// The player's own moves and what he takes sit over the music; the creatures around him a
// little under them, the interface's clicks and chimes under those; blasts are the loudest.
constexpr SKind kKinds[] = {{"moves", -14},     {"hurts", -13},  {"pickups", -14},
                            {"creatures", -15}, {"blasts", -12}, {"interface", -16}};

// How far a sound may be driven into the ceiling: noise bursts take it unheard, a harder drive
// would be heard as a tone's own shape flattening into a buzz.
constexpr double kDeepestLimitDb = 9;

double FromDb(double db) {
    return std::pow(10.0, db / 20);
}

// Rounds every sample's magnitude off under `ceiling`, as a tape saturates: a dense burst's
// spikes are where its crest lies, and a gain that followed them would only turn it down.
std::vector<double> SoftClip(const std::vector<double>& in, double ceiling) {
    std::vector<double> out(in.size());
    for (size_t k = 0; k < in.size(); ++k)
        out[k] = ceiling * std::tanh(in[k] / ceiling);
    return out;
}

}  // namespace

std::optional<double> SoundMix_KindLevel(std::string_view kind) {
    for (const SKind& k : kKinds)
        if (k.name == kind) return k.level;
    return std::nullopt;
}

std::vector<double> SoundMix_Fit(const std::vector<double>& mix, double target,
                                 const std::function<double(const std::vector<double>&)>& level,
                                 int passes) {
    // Under the ceiling by a little, so rounding to 16 bits never passes it.
    const double ceilingDb = kSoundMixCeilingDb - 0.1, ceiling = FromDb(ceilingDb);
    const double unclippedDb = ceilingDb - Measure_PeakDb(mix);
    double gainDb = target - level(mix);
    std::vector<double> out;
    // Rounding the peaks off takes some level with them: made up again, step by step, for as
    // long as the drive stays within kDeepestLimitDb.
    for (int pass = 0; pass < passes; ++pass) {
        gainDb = std::min(gainDb, unclippedDb + kDeepestLimitDb);
        std::vector<double> scaled(mix.size());
        for (size_t k = 0; k < mix.size(); ++k)
            scaled[k] = mix[k] * FromDb(gainDb);
        out = Measure_PeakDb(scaled) > ceilingDb ? SoftClip(scaled, ceiling) : scaled;
        const double shortBy = target - level(out);
        if (std::abs(shortBy) < 0.1 || gainDb >= unclippedDb + kDeepestLimitDb) break;
        gainDb += 1.5 * shortBy;
    }
    return out;
}

std::vector<int16_t> SoundMix_Render(const SSynthSound& sound, std::string_view kind, int rate) {
    const std::optional<double> level = SoundMix_KindLevel(kind);
    if (!level) return Synth_Render(sound, rate);
    const std::vector<double> out = SoundMix_Fit(
        Synth_Mix(sound, rate), *level,
        [rate](const std::vector<double>& s) { return Measure_LoudestLevel(s, rate); });
    std::vector<int16_t> samples(out.size());
    for (size_t k = 0; k < out.size(); ++k)
        samples[k] = int16_t(std::lround(out[k] * 32767));
    return samples;
}
