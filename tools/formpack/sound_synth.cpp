// The effects synthesiser: parsing a sound's line and rendering its layers.
#include "tools/formpack/sound_synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// Turns a line of key=value words into layers, and layers into samples. Synth_Parse fills the
// sound and checks the ranges that rendering relies on; RenderOnce runs a layer's oscillator
// through filters and envelope, Synth_RenderLayer repeats that play and Synth_Mix adds the layers
// up. Synth_Render scales the sum to 16 bits, and the WAV pair packs and unpacks such samples.
// Synth_Fft stands apart from this path and works in place.
constexpr double kPi = 3.14159265358979323846;

// The whole text must be one finite number: "5x", "inf" and an empty text fail. Use `out` only on
// true, since "5x" still writes 5 to it.
bool Number(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// A two-pole filter whose cut-off may move sample by sample; a resonance above 0.707 peaks at
// the cut-off.
class CBiquad {
public:
    CBiquad(bool highPass, double resonance, int rate)
        : highPass_(highPass), resonance_(resonance), rate_(rate) {}
    // Changes the coefficients and leaves the past samples alone, so a sweep runs on without a
    // break. Before the first call the filter passes its input unchanged.
    void Tune(double hertz) {
        // Stays below half the rate, the highest frequency the samples can hold: at 22050 Hz a
        // cut-off of 11000 becomes 9922.5.
        hertz = std::clamp(hertz, 10.0, 0.45 * rate_);
        const double w = 2 * kPi * hertz / rate_;
        const double c = std::cos(w), alpha = std::sin(w) / (2 * resonance_);
        const double a0 = 1 + alpha;
        const double edge = highPass_ ? (1 + c) / 2 : (1 - c) / 2;
        b0_ = edge / a0;
        b1_ = (highPass_ ? -2 * edge : 2 * edge) / a0;
        b2_ = edge / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    bool highPass_;
    double resonance_;
    int rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// An attack of 0 fails the first test, so it is never divided by. Halfway through the decay the
// gain is 0.25.
double Envelope(const SSynthLayer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.sustain) return 1;
    t -= l.sustain;
    if (l.decay <= 0 || t >= l.decay) return 0;
    const double left = 1 - t / l.decay;
    return left * left;  // a fall that slows as it goes, as struck things ring out
}

// The correction that takes a step's corner off over the sample on either side of it, so that a
// jump in the wave carries no harmonics past the top of the band to fold back down as aliases:
// `t` is the phase past the step, `dt` the phase a sample moves.
double StepCorrection(double t, double dt) {
    // Climbs from -1 at the step to 0 a sample later; the branch below climbs from 0 to 1 over the
    // sample before it. Callers add it for a rise of 2 and subtract it for a fall of 2.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Pitch(const SSynthLayer& l, double t) {
    double hertz = l.hertz;
    const double length = l.Seconds();
    // Glides evenly in pitch, not in hertz: 880 to 220 passes 440 halfway. Arpeggio and vibrato,
    // both in semitones, multiply the result.
    if (l.toHertz > 0 && length > 0) hertz *= std::pow(l.toHertz / l.hertz, t / length);
    if (!l.arpeggio.empty()) {
        const size_t step =
            std::min(size_t(t / l.arpeggioStep), l.arpeggio.size() - 1);  // holds the last
        hertz *= std::pow(2.0, l.arpeggio[step] / 12);
    }
    if (l.vibrato > 0)
        hertz *= std::pow(2.0, l.vibrato * std::sin(2 * kPi * l.vibratoHertz * t) / 12);
    return hertz;
}

// One play of the layer, from its attack to the end of its decay.
std::vector<double> RenderOnce(const SSynthLayer& l, int rate) {
    const size_t count = size_t(std::lround(l.Seconds() * rate));
    std::vector<double> out(count);
    // One seed gives one noise, so renders repeat exactly. The added constant keeps seed 0 from
    // starting the xorshift at 0, a state it could never leave.
    uint32_t noise = l.seed * 2654435761u + 0x9e3779b9u;
    const auto nextNoise = [&] {
        noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
        return double(int32_t(noise)) / 2147483648.0;
    };
    double held = nextNoise();
    CBiquad low(false, l.resonance, rate), high(true, 0.70710678, rate);
    double phase = 0;
    for (size_t k = 0; k < count; ++k) {
        const double t = double(k) / rate;
        // Half a cycle a sample is the limit, which also keeps StepCorrection's two ranges from
        // overlapping.
        const double dt = std::min(0.5, Pitch(l, t) / rate);
        // The phase is summed, not computed from t, so a moving pitch bends the wave without
        // jumps. The wrap has to be noted before the phase is folded back.
        phase += dt;
        const bool wrapped = phase >= 1;
        phase -= std::floor(phase);
        double v = 0;
        switch (l.wave) {
            // Less its mean, so a narrow pulse carries no offset to click at the ends; its rise
            // at the start of the cycle and its fall at the duty both band-limited.
            case ESynthWave::kPulse: {
                // The phase past the falling edge: with duty 0.25 and phase 0.3 it is 0.05. That
                // duty's levels are 1.5 and -0.5, which average to 0 over a cycle.
                const double fall = phase + 1 - l.duty;
                v = (phase < l.duty ? 1 : -1) + 1 - 2 * l.duty + StepCorrection(phase, dt) -
                    StepCorrection(fall - std::floor(fall), dt);
                break;
            }
            case ESynthWave::kSaw:
                // The saw drops where the cycle wraps, so the correction is subtracted.
                v = 2 * phase - 1 - StepCorrection(phase, dt);
                break;
            case ESynthWave::kSine:
                v = std::sin(2 * kPi * phase);
                break;
            case ESynthWave::kTriangle:
                v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
                break;
            case ESynthWave::kNoise:
                // A new random level each cycle: the pitch sets how bright the noise is.
                if (wrapped) held = nextNoise();
                v = held;
                break;
        }
        if (l.lowpass > 0) {
            // The cut-off glides evenly in pitch: 8000 to 500 stands at 2000 halfway through the
            // play. Retuning on every 16th sample spares most of Tune's trigonometry.
            if (k % 16 == 0 || k == 0) {
                const double along = count > 1 ? double(k) / double(count - 1) : 0;
                low.Tune(l.lowpassTo > 0 ? l.lowpass * std::pow(l.lowpassTo / l.lowpass, along)
                                         : l.lowpass);
            }
            v = low.Step(v);
        }
        if (l.highpass > 0) {
            if (k == 0) high.Tune(l.highpass);
            v = high.Step(v);
        }
        // The envelope comes after the filters, so it shapes their ringing too.
        out[k] = v * Envelope(l, t) * l.volume;
    }
    return out;
}

struct SKey {
    const char* name;
    double lowest, highest;
    double SSynthLayer::*field;
};

// ParseWord accepts values from lowest to highest, both included. Some lower bounds protect
// divisions made later: arpstep in Pitch, res in CBiquad::Tune.
const SKey kKeys[] = {
    {"duty", 0.01, 0.99, &SSynthLayer::duty},
    {"freq", 1, 20000, &SSynthLayer::hertz},
    {"to", 1, 20000, &SSynthLayer::toHertz},
    {"vib", 0, 24, &SSynthLayer::vibrato},
    {"vibhz", 0.1, 100, &SSynthLayer::vibratoHertz},
    {"arpstep", 0.005, 10, &SSynthLayer::arpeggioStep},
    {"attack", 0, 10, &SSynthLayer::attack},
    {"sustain", 0, 10, &SSynthLayer::sustain},
    {"decay", 0, 10, &SSynthLayer::decay},
    {"lp", 10, 11000, &SSynthLayer::lowpass},
    {"lpto", 10, 11000, &SSynthLayer::lowpassTo},
    {"res", 0.5, 20, &SSynthLayer::resonance},
    {"hp", 10, 11000, &SSynthLayer::highpass},
    {"vol", 0.001, 1, &SSynthLayer::volume},
    {"at", 0, 10, &SSynthLayer::at},
    {"gap", 0, 10, &SSynthLayer::gap},
};

bool ParseWord(const std::string& word, SSynthLayer& l, std::string& error) {
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
        error = "'" + word + "' is not key=value";
        return false;
    }
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    const auto bad = [&](const std::string& why) {
        error = "'" + word + "': " + why;
        return false;
    };
    if (key == "wave") {
        static const std::pair<const char*, ESynthWave> kWaves[] = {
            {"pulse", ESynthWave::kPulse},
            {"saw", ESynthWave::kSaw},
            {"sine", ESynthWave::kSine},
            {"triangle", ESynthWave::kTriangle},
            {"noise", ESynthWave::kNoise}};
        for (const auto& [name, wave] : kWaves)
            if (value == name) return l.wave = wave, true;
        return bad("the wave is pulse, saw, sine, triangle or noise");
    }
    if (key == "arp") {
        // A second arp replaces the first. "0,,7" fails on its empty step, while "0,7," passes as
        // two steps.
        l.arpeggio.clear();
        std::istringstream in(value);
        for (std::string step; std::getline(in, step, ',');) {
            double semitones = 0;
            if (!Number(step, semitones) || std::abs(semitones) > 48)
                return bad("arp is semitone steps between -48 and 48, comma-separated");
            l.arpeggio.push_back(semitones);
        }
        return l.arpeggio.empty() ? bad("arp needs a step") : true;
    }
    double v = 0;
    if (key == "times" || key == "seed") {
        // The upper limit on seed is the largest 32-bit value, so the cast below keeps it exactly.
        if (!Number(value, v) || v != std::floor(v) || v < (key == "times" ? 1 : 0) ||
            v > (key == "times" ? 32 : 4294967295.0))
            return bad(key == "times" ? "times is a whole number from 1 to 32"
                                      : "seed is a whole number");
        if (key == "times")
            l.times = int(v);
        else
            l.seed = uint32_t(v);
        return true;
    }
    for (const SKey& k : kKeys) {
        if (key != k.name) continue;
        if (!Number(value, v) || v < k.lowest || v > k.highest) {
            std::ostringstream why;
            why << key << " is a number from " << k.lowest << " to " << k.highest;
            return bad(why.str());
        }
        l.*k.field = v;
        return true;
    }
    return bad("unknown key " + key);
}

}  // namespace

bool Synth_Parse(std::string_view line, SSynthSound& sound, std::string& error) {
    // A "+" standing as its own word starts a layer from the defaults, with nothing carried over
    // from the one before. On failure the sound is left partly filled.
    sound.layers.assign(1, SSynthLayer{});
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) {
        if (word == "+") {
            sound.layers.emplace_back();
            continue;
        }
        if (!ParseWord(word, sound.layers.back(), error)) return false;
    }
    // Waits until all words are read, as they may come in any order. A layer of 0.2 seconds played
    // 3 times with a gap of 0.5 ends at 1.2 seconds.
    for (const SSynthLayer& l : sound.layers) {
        if (l.Seconds() <= 0)
            return error = "a layer lasts no time: give attack, sustain or decay", false;
        if (l.at + (l.times - 1) * (l.gap > 0 ? l.gap : l.Seconds()) + l.Seconds() > 10)
            return error = "a sound lasts at most 10 seconds", false;
    }
    return true;
}

std::vector<double> Synth_RenderLayer(const SSynthLayer& layer, int rate) {
    const std::vector<double> once = RenderOnce(layer, rate);
    // The gap runs from start to start, so one shorter than the play makes plays overlap and add
    // up; with none they follow end to end.
    const double every = layer.gap > 0 ? layer.gap : layer.Seconds();
    std::vector<double> out;
    for (int n = 0; n < layer.times; ++n) {
        // Worked out afresh from n, so rounding to whole samples does not build up over the
        // repeats.
        const size_t start = size_t(std::lround((layer.at + n * every) * rate));
        out.resize(std::max(out.size(), start + once.size()));
        for (size_t k = 0; k < once.size(); ++k)
            out[start + k] += once[k];
    }
    return out;
}

// The sum may pass 1 in magnitude; Synth_Render and SoundMix_Fit bring it to level afterwards.
std::vector<double> Synth_Mix(const SSynthSound& sound, int rate) {
    std::vector<double> mix;
    for (const SSynthLayer& l : sound.layers) {
        const std::vector<double> layer = Synth_RenderLayer(l, rate);
        mix.resize(std::max(mix.size(), layer.size()));
        for (size_t k = 0; k < layer.size(); ++k)
            mix[k] += layer[k];
    }
    return mix;
}

std::vector<int16_t> Synth_Render(const SSynthSound& sound, int rate) {
    const std::vector<double> mix = Synth_Mix(sound, rate);
    double loudest = 0;
    for (const SSynthLayer& l : sound.layers)
        loudest = std::max(loudest, l.volume);
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    // The largest layer volume sets the peak, however many layers add up: a lone layer at 0.5
    // peaks at 15892. Silence takes 0 instead of a division by zero.
    const double scale = peak > 0 ? 0.97 * loudest * 32767 / peak : 0;
    std::vector<int16_t> out(mix.size());
    for (size_t k = 0; k < mix.size(); ++k)
        out[k] = int16_t(std::lround(mix[k] * scale));
    return out;
}

std::vector<uint8_t> Synth_Wav(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> wav;
    wav.reserve(44 + samples.size() * 2);
    const auto word = [&](uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            wav.push_back(uint8_t(v >> (8 * k)));
    };
    const auto tag = [&](const char* t) {
        for (int k = 0; k < 4; ++k)
            wav.push_back(uint8_t(t[k]));
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    tag("RIFF");
    // Counts the bytes after this field: 3 samples make 6 bytes of data, 42 here and a file of 50.
    word(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(uint32_t(rate), 4);
    word(uint32_t(rate) * 2, 4);
    word(2, 2);
    word(16, 2);
    tag("data");
    word(bytes, 4);
    for (int16_t s : samples)
        word(uint16_t(s), 2);
    return wav;
}

std::vector<int16_t> Synth_WavSamples(const std::vector<uint8_t>& wav) {
    // Takes the layout Synth_Wav writes, with the data tag at byte 36; a file with other chunks
    // before it gives an empty result.
    if (wav.size() < 44 ||
        std::string_view(reinterpret_cast<const char*>(wav.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(wav.data()) + 36, 4) != "data")
        return {};
    // A stated size beyond the bytes present is cut down to them. The cast on the top byte keeps
    // its shift out of an int's sign bit.
    const size_t bytes = std::min(
        size_t(wav[40] | wav[41] << 8 | wav[42] << 16 | uint32_t(wav[43]) << 24), wav.size() - 44);
    std::vector<int16_t> out(bytes / 2);
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = int16_t(uint16_t(wav[44 + 2 * k] | wav[45 + 2 * k] << 8));
    return out;
}

// The size must be a power of two; 0 and 1 come back unchanged. The result is unscaled: its
// squared magnitudes add up to n times the input's, which WeightedPower divides out.
void Synth_Fft(std::vector<std::complex<double>>& values) {
    const size_t n = values.size();
    // Reorders by mirrored index bits, j being the mirror of i: with n = 8, i = 1, 2, 3 meet j =
    // 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    // Joins neighbouring transforms of len / 2 into one of len, which works only on the reordered
    // values. Both inputs are read before either slot is overwritten.
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * kPi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= turn) {
                const std::complex<double> a = values[i + k], b = values[i + k + len / 2] * w;
                values[i + k] = a + b;
                values[i + k + len / 2] = a - b;
            }
        }
    }
}
