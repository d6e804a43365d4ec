// The effects synthesiser: a line always gives the same bytes, each parameter moves the sound
// the way its name says, and the game's effects fit their events and are told apart by ear.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <sstream>

#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"
#include "tools/formpack/sound_measure.h"
#include "tools/formpack/sound_synth.h"

namespace {

constexpr int kRate = 22050;

std::vector<int16_t> Render(const std::string& line) {
    SSynthSound sound;
    std::string error;
    EXPECT_TRUE(Synth_Parse(line, sound, error)) << line << ": " << error;
    return Synth_Render(sound, kRate);
}

TEST(SoundSynth, SameLineSameBytes) {
    const std::string line =
        "wave=noise freq=6000 to=900 lp=4000 lpto=300 attack=0.003 sustain=0.05 decay=0.3 + "
        "wave=pulse duty=0.3 freq=220 arp=0,7 vib=1 times=2 gap=0.1 decay=0.1 vol=0.5";
    SSynthSound a, b;
    std::string error;
    ASSERT_TRUE(Synth_Parse(line, a, error)) << error;
    ASSERT_TRUE(Synth_Parse(line, b, error)) << error;
    EXPECT_EQ(Synth_Wav(Synth_Render(a, kRate), kRate), Synth_Wav(Synth_Render(b, kRate), kRate));
    EXPECT_NE(Render(line), Render("seed=2 " + line));  // the noise layer's generator
}

TEST(SoundSynth, RefusesAWordItCannotRead) {
    for (const char* line : {"wave=square", "freq=0", "decay", "lp=abc", "colour=3", "arp=",
                             "times=1.5", "attack=0 sustain=0 decay=0", "decay=6 times=3"}) {
        SSynthSound sound;
        std::string error;
        EXPECT_FALSE(Synth_Parse(line, sound, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

// What a case measures on the samples.
double ZeroCrossings(const std::vector<int16_t>& s) {
    double n = 0;
    for (size_t k = 1; k < s.size(); ++k)
        n += (s[k - 1] < 0) != (s[k] < 0);
    return n;
}
double Seconds(const std::vector<int16_t>& s) {
    return double(s.size()) / kRate;
}
double Peak(const std::vector<int16_t>& s) {
    double p = 0;
    for (int16_t v : s)
        p = std::max(p, std::abs(double(v)));
    return p;
}
double PeakTime(const std::vector<int16_t>& s) {
    size_t at = 0;
    for (size_t k = 0; k < s.size(); ++k)
        if (std::abs(int(s[k])) > std::abs(int(s[at]))) at = k;
    return double(at) / kRate;
}
// The spectral centroid: the mean frequency of the sound's frames weighted by their power.
double Centroid(const std::vector<int16_t>& s) {
    constexpr size_t kFrame = 1024;
    std::vector<std::complex<double>> x(kFrame);
    double weighted = 0, total = 0;
    for (size_t start = 0; start + kFrame <= s.size(); start += kFrame) {
        for (size_t k = 0; k < kFrame; ++k)
            x[k] = s[start + k] * (0.5 - 0.5 * std::cos(2 * M_PI * double(k) / (kFrame - 1)));
        Synth_Fft(x);
        for (size_t b = 1; b < kFrame / 2; ++b) {
            weighted += std::norm(x[b]) * double(b) * kRate / kFrame;
            total += std::norm(x[b]);
        }
    }
    return total > 0 ? weighted / total : 0;
}
// How unevenly the zero crossings are spaced: a steady pitch gives even gaps.
double PitchSpread(const std::vector<int16_t>& s) {
    std::vector<double> gaps;
    size_t last = 0;
    for (size_t k = 1; k < s.size(); ++k)
        if (s[k - 1] < 0 && s[k] >= 0) {
            if (last > 0) gaps.push_back(double(k - last));
            last = k;
        }
    double mean = 0, spread = 0;
    for (double g : gaps)
        mean += g / double(gaps.size());
    for (double g : gaps)
        spread += (g - mean) * (g - mean) / double(gaps.size());
    return std::sqrt(spread) / mean;
}
// How many separate bursts: rises of the 5 ms level through half the peak.
double Bursts(const std::vector<int16_t>& s) {
    const size_t window = kRate / 200;
    const double half = Peak(s) / 2;
    double count = 0;
    bool loud = false;
    for (size_t k = 0; k + window <= s.size(); k += window) {
        double p = 0;
        for (size_t i = k; i < k + window; ++i)
            p = std::max(p, std::abs(double(s[i])));
        if (p > half && !loud) ++count;
        loud = p > half;
    }
    return count;
}

struct SParameterCase {
    const char* what;
    std::string base, moved;
    double (*measure)(const std::vector<int16_t>&);
    const char* measureName;
};

TEST(SoundSynth, EachParameterChangesTheSound) {
    const std::string tone = "wave=pulse freq=440 attack=0.01 sustain=0.2 decay=0.2";
    const std::string sine = "wave=sine freq=440 attack=0.01 sustain=0.2 decay=0.2";
    const std::string noise = "wave=noise freq=11000 attack=0.01 sustain=0.2 decay=0.2";
    // Each moved line should measure more than its base.
    const SParameterCase cases[] = {
        {"a higher start frequency", tone, tone + " freq=880", ZeroCrossings, "zero crossings"},
        {"a slide up", sine, sine + " to=1760", ZeroCrossings, "zero crossings"},
        {"an arpeggio up", sine, sine + " arp=0,12", ZeroCrossings, "zero crossings"},
        {"vibrato", sine, sine + " vib=3 vibhz=8", PitchSpread, "spread of the pitch"},
        {"a longer attack", tone, tone + " attack=0.15", PeakTime, "time of the peak"},
        {"a longer sustain", tone, tone + " sustain=0.5", Seconds, "seconds"},
        {"a longer decay", tone, tone + " decay=0.8", Seconds, "seconds"},
        {"a later start", tone, tone + " at=0.2", Seconds, "seconds"},
        {"repeats", tone, tone + " times=3 gap=0.5", Bursts, "bursts"},
        {"a louder layer", tone + " vol=0.3", tone + " vol=0.9", Peak, "peak"},
        {"a saw for a sine", sine, sine + " wave=saw", Centroid, "brightness"},
        {"a narrower pulse", tone, tone + " duty=0.08", Centroid, "brightness"},
        {"a low-pass left out", tone + " lp=800", tone, Centroid, "brightness"},
        {"a low-pass that opens", tone + " lp=800", tone + " lp=800 lpto=6000", Centroid,
         "brightness"},
        {"a resonance at a high cut-off", tone + " lp=2500", tone + " lp=2500 res=8", Centroid,
         "brightness"},
        {"a high-pass", tone, tone + " hp=3000", Centroid, "brightness"},
        {"faster noise", noise + " freq=1500", noise, Centroid, "brightness"},
        {"a bright layer added", sine, sine + " + wave=noise freq=11000 decay=0.4", Centroid,
         "brightness"},
    };
    for (const SParameterCase& c : cases) {
        const double before = c.measure(Render(c.base)), after = c.measure(Render(c.moved));
        EXPECT_GT(after, before * 1.1) << c.what << " should raise the " << c.measureName << ": "
                                       << c.base << " -> " << c.moved;
    }
}

// The power between the harmonics of a steady tone against the power on them, in dB: what a
// wave's steps fold back from past the top of the band.
double AliasDb(const std::vector<int16_t>& s, double hertz) {
    constexpr size_t kCount = 8192, kFrom = 2000;
    std::vector<std::complex<double>> x(kCount);
    for (size_t k = 0; k < kCount && kFrom + k < s.size(); ++k)
        x[k] = s[kFrom + k] / 32768.0 * (0.5 - 0.5 * std::cos(2 * M_PI * double(k) / (kCount - 1)));
    Synth_Fft(x);
    double on = 0, between = 0;
    for (size_t b = 1; b < kCount / 2; ++b) {
        const double f = double(b) * kRate / kCount, harmonic = std::round(f / hertz) * hertz;
        (harmonic > 0 && std::abs(f - harmonic) < 4.0 * kRate / kCount ? on : between) +=
            std::norm(x[b]);
    }
    return 10 * std::log10(between / on);
}

// Pulses, squares and saws are band-limited: high notes fold back 25 dB under their harmonics
// or more (drawn naively they fold back 10 to 15 dB under).
TEST(SoundSynth, StepsOfTheWavesAreBandLimited) {
    for (const char* wave : {"wave=pulse", "wave=pulse duty=0.25", "wave=saw"})
        for (double hertz : {880.0, 1760.0, 2637.0}) {
            const std::vector<int16_t> s =
                Render(std::string(wave) + " freq=" + std::to_string(hertz) +
                       " attack=0.001 sustain=0.6 decay=0.01");
            EXPECT_LT(AliasDb(s, hertz), -25.0) << wave << " at " << hertz << " Hz";
        }
}

TEST(SoundSynth, EveryEffectFitsItsEventAndStandsApart) {
    std::ifstream in(std::string(DELVANIX_DATA_DIR) + "/sounds.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const SManifestFile file = Manifest_Parse("sounds.txt", text.str(), errors);
    ASSERT_TRUE(errors.empty());
    std::vector<std::string> names;
    std::vector<std::vector<double>> spectra;
    for (const SManifestRecord& r : file.records)
        for (const SManifestKey& k : r.keys) {
            if (k.key != "synth") continue;
            SCOPED_TRACE(r.name);
            const std::vector<int16_t> s = Render(k.value);
            // Sounds of the player's own actions stay well under half a second; those over a
            // second ring out on purpose: the explosion's rumble, the ghost's fade in and out,
            // the falls of the ending whistling down, the yeti king's roar and the laser's
            // charge building before the shot.
            EXPECT_GE(Seconds(s), 0.03);
            EXPECT_LE(Seconds(s), 3.0);
            EXPECT_LT(Peak(s), 32767.0) << "clips";
            EXPECT_GT(Peak(s), 3000.0) << "barely heard";
            names.push_back(r.name);
            spectra.push_back(Measure_BandSpectrum(Measure_FromInt16(s), kRate));
        }
    EXPECT_EQ(names.size(), 59u);
    std::string close;
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j) {
            const double d = Measure_SpectrumDistance(spectra[i], spectra[j]);
            if (d < 0.05) close += names[i] + " ~ " + names[j] + " (" + std::to_string(d) + ")\n";
        }
    EXPECT_TRUE(close.empty()) << "effects too alike:\n" << close;
}

}  // namespace
