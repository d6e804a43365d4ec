// The mix as the data ships it: every effect's peak, its level (the loudest tenth of a second,
// A-weighted) beside its kind's median and its nearest neighbour by the shape of its spectrum,
// printed as a table; the tunes' loudness; and the busiest moment (a death, a blast and a
// pickup at once over the loudest second of a tune) under full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "tests/test_paths.h"
#include "tests/tools/ogg_decode.h"
#include "tests/tools/shipped_sounds.h"
#include "tools/formpack/sound_measure.h"
#include "tools/formpack/sound_mix.h"

namespace sound_table_test {
namespace {

constexpr int kRate = shipped_sounds::kEffectRate;
// Two effects closer than this in the shape of their spectra are heard as one.
constexpr double kNearest = 0.025;
// OpenAL Soft sends a mono source ahead of the listener to each of two speakers at -4.5 dB (as
// its wave-file output shows).
constexpr double kCentreGain = 0.596;

struct SEffect {
    std::string name, kind;
    std::vector<double> samples;
    double peak = 0, level = 0;
};

std::vector<SEffect> ShippedEffects() {
    std::vector<SEffect> effects;
    for (shipped_sounds::SShippedSound& s : shipped_sounds::ShippedSounds()) {
        const double peak = Measure_PeakDb(s.samples),
                     level = Measure_LoudestLevel(s.samples, kRate);
        effects.push_back(
            {std::move(s.name), std::move(s.kind), std::move(s.samples), peak, level});
    }
    return effects;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> DecodeTune(const std::filesystem::path& path) {
    const std::vector<float> samples = ogg_test::DecodeOgg(path).samples;
    return std::vector<double>(samples.begin(), samples.end());
}

TEST(SoundTable, EveryEffectSitsAtItsKindsLevelUnderTheCeilingAndApart) {
    const std::vector<SEffect> effects = ShippedEffects();
    ASSERT_EQ(effects.size(), 59u);
    std::map<std::string, std::vector<double>> levels;
    for (const SEffect& e : effects) {
        EXPECT_TRUE(SoundMix_KindLevel(e.kind)) << e.name << " has no kind: " << e.kind;
        levels[e.kind].push_back(e.level);
    }
    std::vector<std::vector<double>> spectra;
    for (const SEffect& e : effects)
        spectra.push_back(Measure_BandSpectrum(e.samples, kRate));

    std::printf("%-17s %-9s %7s %7s %6s %6s  %s\n", "effect", "kind", "peak", "level", "off",
                "<150Hz", "nearest");
    for (size_t i = 0; i < effects.size(); ++i) {
        const SEffect& e = effects[i];
        SCOPED_TRACE(e.name);
        size_t nearest = i;
        double distance = 2;
        for (size_t j = 0; j < effects.size(); ++j) {
            const double d = Measure_SpectrumDistance(spectra[i], spectra[j]);
            if (j != i && d < distance) distance = d, nearest = j;
        }
        const double off = e.level - Median(levels[e.kind]);
        std::printf("%-17s %-9s %7.1f %7.1f %+6.1f %6.2f  %s %.3f\n", e.name.c_str(),
                    e.kind.c_str(), e.peak, e.level, off,
                    Measure_EnergyBelow(e.samples, kRate, 150), effects[nearest].name.c_str(),
                    distance);
        EXPECT_LE(e.peak, -3.0) << "no headroom";
        EXPECT_LE(std::abs(off), 3.0) << "off its kind's level";
        EXPECT_GE(distance, kNearest) << "heard as " << effects[nearest].name;
    }
}

// The music at its loudness, and the busiest moment of play still under full scale at the
// speakers: a death, an explosion and a pickup started together over each tune's loudest second.
TEST(SoundTable, TheMusicIsAtItsLoudnessAndTheBusiestMomentStaysUnderFullScale) {
    std::map<std::string, std::vector<double>> effects;
    for (SEffect& e : ShippedEffects())
        effects[e.name] = std::move(e.samples);
    std::vector<double> busiest;
    for (const char* name : {"snd_die", "snd_explosion", "snd_coin"}) {
        const std::vector<double>& s = effects[name];
        busiest.resize(std::max(busiest.size(), s.size()));
        for (size_t k = 0; k < s.size(); ++k)
            busiest[k] += s[k];
    }
    const std::filesystem::path programs = std::filesystem::path(DELVANIX_EMBEDDED).parent_path();
    int tunes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(programs)) {
        if (entry.path().extension() != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++tunes;
        const std::vector<double> tune = DecodeTune(entry.path());
        ASSERT_GT(tune.size(), size_t(kRate));
        const double loudness = Measure_Loudness({tune}, kRate);
        EXPECT_NEAR(loudness, -18.0, 1.0);
        // The tune's loudest second by its peak.
        size_t loudest = 0;
        double peak = 0;
        for (size_t k = 0; k < tune.size(); ++k)
            if (std::abs(tune[k]) > peak) peak = std::abs(tune[k]), loudest = k;
        const size_t from = loudest > size_t(kRate) / 2 ? loudest - size_t(kRate) / 2 : 0;
        double worst = 0;
        // Every start of the three within that second, 5 ms apart.
        for (size_t start = from; start < from + size_t(kRate) && start < tune.size();
             start += kRate / 200) {
            for (size_t k = 0; k < busiest.size(); ++k) {
                const double music = tune[(start + k) % tune.size()];
                worst = std::max(worst, kCentreGain * std::abs(music + busiest[k]));
            }
        }
        std::printf("%-12s %.1f LUFS, peak %.1f dBFS, with a death, a blast and a coin %.1f dBFS\n",
                    entry.path().filename().c_str(), loudness, 20 * std::log10(peak),
                    20 * std::log10(worst));
        EXPECT_LT(worst, 1.0) << "over full scale";
    }
    EXPECT_EQ(tunes, 8);
}

}  // namespace
}  // namespace sound_table_test
