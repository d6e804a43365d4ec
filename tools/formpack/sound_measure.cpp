// Measures of how a sound is heard: peak, A-weighted level, integrated loudness, spectrum shape.
#include "tools/formpack/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "tools/formpack/sound_synth.h"

namespace {

// Turns buffers of samples into figures for how loud or bright they sound. Levels, loudness and
// energy shares go through WeightedPower, which transforms one stretch of samples and sums its
// bins under a weighting curve passed in as a function; Db makes decibels of the result. The band
// spectrum runs its own windowed frames through Synth_Fft, and the distance function compares two
// such spectra.
constexpr double kPi = 3.14159265358979323846;
constexpr double kSilence = -200;

// Takes a power, not an amplitude, hence 10 and not 20. NaN fails the test too and gives the
// floor, which covers the 0 / 0 of an empty window.
double Db(double power) {
    return power > 0 ? 10 * std::log10(power) : kSilence;
}

size_t PowerOfTwoAtLeast(size_t n) {
    size_t size = 1;
    while (size < n)
        size <<= 1;
    return size;
}

// The A-weighting curve's power gain at a frequency, 1 at 1 kHz.
double AWeight(double f) {
    const auto r = [](double f2) {
        const double c1 = 20.6 * 20.6, c2 = 107.7 * 107.7, c3 = 737.9 * 737.9,
                     c4 = 12194.0 * 12194.0;
        return c4 * f2 * f2 / ((f2 + c1) * std::sqrt((f2 + c2) * (f2 + c3)) * (f2 + c4));
    };
    const double gain = r(f * f) / r(1000.0 * 1000.0);
    return gain * gain;
}

// The loudness meter's pre-filter and high-pass, as their 48 kHz forms answer at a frequency.
double KWeight(double f) {
    const auto response = [](const double b[3], const double a[3], double w) {
        const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
        return std::norm((b[0] + b[1] * z1 + b[2] * z2) / (a[0] + a[1] * z1 + a[2] * z2));
    };
    static constexpr double shelfB[3] = {1.53512485958697, -2.69169618940638, 1.19839281085285};
    static constexpr double shelfA[3] = {1, -1.69065929318241, 0.73248077421585};
    static constexpr double highB[3] = {1, -2, 1};
    static constexpr double highA[3] = {1, -1.99004745483398, 0.99007225036621};
    // The coefficients hold for 48000 Hz alone, but the curve is read off at a frequency in hertz,
    // so it serves sounds of other rates as well.
    const double w = 2 * kPi * f / 48000;
    return response(shelfB, shelfA, w) * response(highB, highA, w);
}

// The weighted mean square of samples [from, from + count), zero beyond the end: by Parseval,
// the weighted power of the zero-padded transform over the window's length.
template <class Weight>
double WeightedPower(const std::vector<double>& s, int rate, size_t from, size_t count,
                     Weight weight) {
    const size_t size = PowerOfTwoAtLeast(count);
    std::vector<std::complex<double>> x(size);
    for (size_t k = 0; k < count && from + k < s.size(); ++k)
        x[k] = s[from + k];
    Synth_Fft(x);
    double sum = 0;
    for (size_t b = 0; b < size; ++b) {
        // Bins past the middle mirror the negative frequencies: with size 8, bin 7 is weighed as
        // bin 1. Both halves are needed for the full power.
        const size_t folded = b <= size / 2 ? b : size - b;
        sum += std::norm(x[b]) * weight(double(folded) * rate / double(size));
    }
    // Synth_Fft is unscaled, so dividing by size gives the sum of squares; dividing by count then
    // keeps the padding out of the mean.
    return sum / double(size) / double(count);
}

}  // namespace

double Measure_PeakDb(const std::vector<double>& samples) {
    double peak = 0;
    for (double v : samples)
        peak = std::max(peak, std::abs(v));
    return peak > 0 ? 20 * std::log10(peak) : kSilence;
}

double Measure_LevelAt(const std::vector<double>& samples, int rate, size_t from, size_t count) {
    return Db(WeightedPower(samples, rate, from, count, AWeight));
}

double Measure_LoudestLevel(const std::vector<double>& samples, int rate, double seconds) {
    // At 44100 Hz a tenth of a second gives a window of 4410 and a hop of 1103. The hop is at
    // least 1, so the loop moves on.
    const size_t window = std::max<size_t>(1, size_t(seconds * rate)), hop = (window + 3) / 4;
    double loudest = 0;
    // The first window is measured however short the sound is; later ones may overhang the end by
    // up to a hop, to take in the tail.
    for (size_t from = 0; from == 0 || from + window <= samples.size() + hop; from += hop)
        loudest = std::max(loudest, WeightedPower(samples, rate, from, window, AWeight));
    return Db(loudest);
}

double Measure_Loudness(const std::vector<std::vector<double>>& channels, int rate) {
    if (channels.empty()) return kSilence;
    // A block's power is the mean of its four quarters' powers, each quarter weighed once.
    const size_t quarter = size_t(0.1 * rate), length = channels[0].size();
    std::vector<double> quarters;
    // A remainder shorter than a quarter is dropped. Channel powers are added, so one signal in
    // two channels reads about 3 dB higher.
    for (size_t from = 0; from + quarter <= length; from += quarter) {
        double power = 0;
        for (const std::vector<double>& c : channels)
            power += WeightedPower(c, rate, from, quarter, KWeight);
        quarters.push_back(power);
    }
    std::vector<double> powers;
    // Blocks slide by one quarter: 10 quarters make 7 blocks. Fewer than 4 make none, and the
    // result is silence.
    for (size_t k = 0; k + 4 <= quarters.size(); ++k)
        powers.push_back((quarters[k] + quarters[k + 1] + quarters[k + 2] + quarters[k + 3]) / 4);
    const auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double p : powers)
            if (-0.691 + Db(p) > gateLufs) sum += p, ++n;
        return n ? sum / double(n) : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0) return kSilence;
    // The second gate follows the first mean: at -20 LUFS it sits at -30. The loudest block is
    // never under that mean, so something passes.
    return -0.691 + Db(gatedMean(-0.691 + Db(ungated) - 10));
}

std::vector<double> Measure_BandSpectrum(const std::vector<double>& s, int rate) {
    constexpr size_t kFrame = 512, kBands = 32;
    std::vector<double> bands(kBands, 0);
    std::vector<std::complex<double>> x(kFrame);
    for (size_t start = 0; start < s.size(); start += kFrame / 2) {
        for (size_t k = 0; k < kFrame; ++k) {
            const double v = start + k < s.size() ? s[start + k] : 0;
            x[k] = v * (0.5 - 0.5 * std::cos(2 * kPi * double(k) / (kFrame - 1)));
        }
        Synth_Fft(x);
        for (size_t b = 1; b < kFrame / 2; ++b) {
            const double hertz = double(b) * rate / kFrame;
            if (hertz < 50) continue;
            // Equal steps in log frequency. At 22050 Hz bin 2 (86 Hz) falls in band 3 and bin 3
            // (129 Hz) in band 5, so band 4 stays at the floor. Anything above 11025 Hz joins the
            // last band.
            const size_t band = std::min(
                kBands - 1, size_t(kBands * std::log(hertz / 50) / std::log(11025.0 / 50)));
            bands[band] += std::norm(x[b]);
        }
    }
    double total = 0;
    for (double b : bands)
        total += b;
    double mean = 0;
    for (double& b : bands) {
        b = std::log10(std::max(total > 0 ? b / total : 0, 1e-6));
        mean += b / kBands;
    }
    for (double& b : bands)
        b -= mean;
    return bands;
}

// With the means removed the cosine can be negative, so results run from 0 to 2. A spectrum of
// zeros gives 1, even against itself.
double Measure_SpectrumDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0, aa = 0, bb = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); ++k)
        ab += a[k] * b[k], aa += a[k] * a[k], bb += b[k] * b[k];
    return aa > 0 && bb > 0 ? 1 - ab / std::sqrt(aa * bb) : 1;
}

double Measure_EnergyBelow(const std::vector<double>& samples, int rate, double hertz) {
    // Both calls share one window, so its scaling cancels in the ratio. With no samples both are
    // NaN, which fails the test below and gives 0.
    const double all = WeightedPower(samples, rate, 0, samples.size(), [](double) { return 1.0; });
    const double low = WeightedPower(samples, rate, 0, samples.size(),
                                     [hertz](double f) { return f < hertz ? 1.0 : 0.0; });
    return all > 0 ? low / all : 0;
}

std::vector<double> Measure_FromInt16(const std::vector<int16_t>& samples) {
    std::vector<double> out(samples.size());
    for (size_t k = 0; k < samples.size(); ++k)
        out[k] = samples[k] / 32768.0;
    return out;
}
