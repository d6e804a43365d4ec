// What a player hears: the game program started from the top of the tree, as `make run` starts
// it, on a real X display, its sound written by OpenAL Soft's wave-file output in float samples
// (so a sample over full scale shows), played by keys through the menu, the intro, the title and
// the tutorial cave. The title's and the cave's music are heard, and F5 turns it off and on; in
// the cave the jump, the gold bar's pickup and the hurt of a long fall are found in the capture
// by matched filtering against the sounds as the game data ships them, each at least 3 dB over
// the music, and no sample passes full scale.
#include <signal.h>
#include <sys/wait.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <fstream>
#include <map>

#include "tests/test_paths.h"
#include "tests/tools/shipped_sounds.h"
#include "tests/tools/xvfb_fixture.h"
#include "tools/formpack/sound_measure.h"
#include "tools/formpack/sound_synth.h"

namespace sound_capture_test {
namespace {

using namespace xvfb_test;

constexpr int kRate = 44100;  // the device's rate, which the capture is measured at

// A float WAV as OpenAL Soft writes it: a plain or an extensible format, the data chunk's size
// written only at close (a killed writer leaves it open: the rest of the file is taken).
struct SCapture {
    int rate = 0, channels = 0;
    std::vector<std::vector<float>> samples;  // per channel
    size_t dataAt = 0;
};

bool ReadCapture(const std::string& path, SCapture& c) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
    size_t at = 12;
    bool isFloat = false;
    while (at + 8 <= b.size()) {
        uint32_t size = 0;
        std::memcpy(&size, &b[at + 4], 4);
        const uint8_t* body = &b[at + 8];
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
            uint16_t tag = 0, channels = 0, bits = 0;
            uint32_t rate = 0;
            std::memcpy(&tag, body, 2);
            std::memcpy(&channels, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            std::memcpy(&bits, body + 14, 2);
            if (tag == 0xFFFE && size >= 40) std::memcpy(&tag, body + 24, 2);  // its sub-format
            isFloat = tag == 3 && bits == 32;
            c.rate = int(rate);
            c.channels = channels;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (!isFloat || c.channels <= 0) return false;
            c.dataAt = at + 8;
            const size_t frames = (b.size() - c.dataAt) / (size_t(c.channels) * 4);
            c.samples.assign(size_t(c.channels), std::vector<float>(frames));
            for (size_t f = 0; f < frames; ++f)
                for (int ch = 0; ch < c.channels; ++ch)
                    std::memcpy(&c.samples[size_t(ch)][f],
                                &b[c.dataAt + (f * size_t(c.channels) + size_t(ch)) * 4], 4);
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

// The channels' mean.
std::vector<double> Mono(const SCapture& c) {
    std::vector<double> mono(c.samples[0].size());
    for (size_t k = 0; k < mono.size(); ++k) {
        double sum = 0;
        for (const std::vector<float>& ch : c.samples)
            sum += ch[k];
        mono[k] = sum / double(c.samples.size());
    }
    return mono;
}

// A sound at the device's rate, as the mixer resamples it: between two samples, the line
// joining them.
std::vector<double> AtDeviceRate(const std::vector<double>& sound) {
    constexpr int kFactor = kRate / shipped_sounds::kEffectRate;
    std::vector<double> out(sound.size() * kFactor);
    for (size_t k = 0; k < out.size(); ++k) {
        const size_t at = k / kFactor;
        const double next = at + 1 < sound.size() ? sound[at + 1] : 0;
        const double t = double(k % kFactor) / kFactor;
        out[k] = sound[at] * (1 - t) + next * t;
    }
    return out;
}

// Where a sound best matches the capture: the normalised cross-correlation's peak, and the
// sound's gain there.
struct SMatch {
    size_t at = 0;
    double score = 0, gain = 0;
};

SMatch MatchedFilter(const std::vector<double>& capture, const std::vector<double>& sound,
                     size_t from, size_t to) {
    SMatch best;
    if (sound.empty() || to <= from || to - from < sound.size()) return best;
    size_t size = 1;
    while (size < (to - from) + sound.size())
        size <<= 1;
    std::vector<std::complex<double>> x(size), t(size);
    for (size_t k = from; k < to; ++k)
        x[k - from] = capture[k];
    double soundEnergy = 0;
    for (size_t k = 0; k < sound.size(); ++k) {
        t[k] = sound[k];
        soundEnergy += sound[k] * sound[k];
    }
    Synth_Fft(x);
    Synth_Fft(t);
    // The correlation is the inverse transform of X times T's conjugate: transformed forward
    // again from the conjugate, and conjugated back.
    for (size_t k = 0; k < size; ++k)
        x[k] = std::conj(x[k] * std::conj(t[k]));
    Synth_Fft(x);
    std::vector<double> energy(to - from + 1, 0);
    for (size_t k = from; k < to; ++k)
        energy[k - from + 1] = energy[k - from] + capture[k] * capture[k];
    for (size_t lag = 0; lag + sound.size() <= to - from; ++lag) {
        const double window = energy[lag + sound.size()] - energy[lag];
        if (window <= 1e-12) continue;
        const double corr = x[lag].real() / double(size);
        const double score = corr / std::sqrt(window * soundEnergy);
        if (score > best.score) best = {from + lag, score, corr / soundEnergy};
    }
    return best;
}

// The sounds as the game data ships them, by name.
std::map<std::string, std::vector<double>> ShippedSounds() {
    std::map<std::string, std::vector<double>> sounds;
    for (shipped_sounds::SShippedSound& s : shipped_sounds::ShippedSounds())
        sounds[s.name] = std::move(s.samples);
    return sounds;
}

class SoundCapture : public XvfbWindow {
protected:
    // The focus first, in the same connection, so the server takes it before the keys.
    void Keys(const std::string& xdotoolArgs) const {
        std::system(
            OnDisplay("xdotool windowfocus " + window_ + " " + xdotoolArgs + " >/dev/null 2>&1")
                .c_str());
    }
    void Pause(double seconds) const {
        std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
    }
    // How far the capture has come, in frames: the writer keeps pace with
    // the clock, so its file's length tells the time in it.
    size_t Now() {
        if (!dataAt_) {
            std::ifstream in(capture_, std::ios::binary);
            char head[256] = {};
            in.read(head, sizeof head);
            const std::string text(head, size_t(in.gcount()));
            const size_t data = text.find("data");
            if (data == std::string::npos) return 0;
            dataAt_ = data + 8;
        }
        std::error_code error;
        const uintmax_t size = fs::file_size(capture_, error);
        constexpr size_t kFrameBytes = 8;  // two channels of 32-bit floats
        return error || size < dataAt_ ? 0 : size_t(size - dataAt_) / kFrameBytes;
    }
    // The program asked to end as a desktop does, so the writer closes its file.
    void Stop() {
        if (runner_ <= 0) return;
        kill(runner_, SIGTERM);
        waitpid(runner_, nullptr, 0);
        runner_ = -1;
    }
    // The share of the window's pixels that are earthy (red over blue), as the title room's
    // and the cave's walls are and the menu's and the night sky of the intro are not.
    double Earthy() const {
        SShot shot;
        if (!Shot(window_, shot) || shot.pixels.empty()) return 0;
        size_t earthy = 0;
        for (uint32_t p : shot.pixels)
            earthy += int(p >> 16 & 0xFF) > int(p & 0xFF) + 24;
        return double(earthy) / double(shot.pixels.size());
    }
    SShot Picture() const {
        SShot shot;
        Shot(window_, shot);
        return shot;
    }
    // The share of pixels two pictures of the window differ in.
    static double Changed(const SShot& a, const SShot& b) {
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 1;
        size_t n = 0;
        for (size_t k = 0; k < a.pixels.size(); ++k)
            n += a.pixels[k] != b.pixels[k];
        return double(n) / double(a.pixels.size());
    }
    bool MenuShown() {
        return Eventually([&] {
            SShot shot = Picture();
            if (shot.width < kGameWidth) return false;
            const int scale = shot.width / kGameWidth;
            int lit = 0;
            for (int y = 88 * scale; y < 96 * scale; ++y)
                for (int x = 112 * scale; x < 208 * scale; ++x)
                    lit += (shot.At(x, y) & 0xC0C0C0) != 0;
            return lit > 20;
        });
    }
    void ClickSingle() {
        const int scale = std::max(1, Picture().width / kGameWidth);
        Keys("mousemove --window " + window_ + " " + std::to_string(160 * scale) + " " +
             std::to_string(84 * scale) + " mousedown 1 sleep 0.5 mouseup 1");
    }
    // A stretch of the capture with no key pressed: the music alone.
    std::pair<size_t, size_t> Listen(double seconds) {
        const size_t from = Now();
        Pause(seconds);
        return {from, Now()};
    }
    void Save(const std::string& name) const {
        const char* keep = std::getenv("DELVANIX_SOUND_CAPTURE_DIR");
        if (!keep || !*keep) return;
        fs::create_directories(keep);
        std::system(OnDisplay("xwd -silent -id " + window_ + " | convert xwd:- '" +
                              std::string(keep) + "/" + name + ".png' 2>/dev/null")
                        .c_str());
    }

    std::string window_;
    fs::path capture_;
    size_t dataAt_ = 0;
};

// The A-weighted level of the capture over [from, to), in dB; the music's where no effect plays.
double Level(const std::vector<double>& mono, size_t from, size_t to) {
    if (to > mono.size()) to = mono.size();
    return to > from ? Measure_LevelAt(mono, kRate, from, to - from) : -200;
}

TEST_F(SoundCapture, APlayedLevelSoundsAsDesigned) {
    capture_ = dir_ / "capture.wav";
    const fs::path config = dir_ / "alsoft.conf";
    std::ofstream(config) << "[general]\nsample-type = float32\nchannels = stereo\n"
                             "frequency = 44100\noutput-limiter = false\ndither = false\n"
                             "[wave]\nfile = "
                          << capture_.string() << "\n";
    StartProgram("ALSOFT_DRIVERS=wave ALSOFT_CONF='" + config.string() + "' '" +
                     std::string(DELVANIX_EMBEDDED) + "'",
                 DELVANIX_SOURCE_DIR);
    window_ = FindWindow(kGameCaption);
    ASSERT_FALSE(window_.empty()) << Log();
    ASSERT_TRUE(MenuShown()) << Log();

    // The menu has no music of its own: the title room starts it.
    const auto menu = Listen(1);
    Save("menu");
    ClickSingle();
    // The intro: a press ends the narration, another (once the explorer walks in) the scene;
    // the title room shows its earthen walls.
    bool title = false;
    for (int k = 0; k < 40 && !title; ++k) {
        Keys("keydown x sleep 0.1 keyup x");
        Pause(1);
        title = Earthy() > 0.4;
    }
    ASSERT_TRUE(title) << "the intro did not end in the title room\n" << Log();
    Pause(1.5);  // the arrival lands
    Save("title");
    const auto titleMusic = Listen(2);
    // From the arrival by the rope, left to the wall beside the tutorial's door, then a step at
    // a time onto the door until it is taken (the window changes as the cave comes in).
    Keys("keydown Left sleep 5 keyup Left");
    const SShot inTitle = Picture();
    bool cave = false;
    for (int k = 0; k < 8 && !cave; ++k) {
        Keys("keydown Right sleep 0.12 keyup Right sleep 0.2 keydown space sleep 0.3 keyup space");
        Pause(2.5);
        cave = Changed(inTitle, Picture()) > 0.5;
    }
    ASSERT_TRUE(cave) << "the tutorial's door was not taken\n" << Log();
    Save("tutorial");
    const auto caveMusic = Listen(2);
    // Along the top of the cave: jumps over the block and up the ledge, the whip at the
    // signs, the gold bar on the way, and off the end of the top into the shaft below.
    const size_t playFrom = Now();
    Keys("keydown Right");
    for (int k = 0; k < 36; ++k) {
        Keys(k % 4 == 3 ? "keydown x sleep 0.1 keyup x" : "keydown z sleep 0.25 keyup z");
        Pause(0.2);
    }
    Keys("keyup Right");
    Save("shaft");
    const size_t playTo = Now();
    // F5 turns the music off, and on again.
    Pause(1);
    Keys("keydown F5 sleep 0.2 keyup F5");
    Pause(1);
    const auto musicOff = Listen(2);
    Keys("keydown F5 sleep 0.2 keyup F5");
    Pause(1);
    const auto musicOn = Listen(2);
    Stop();

    SCapture c;
    ASSERT_TRUE(ReadCapture(capture_.string(), c)) << "no float capture at " << capture_ << "\n"
                                                   << Log();
    ASSERT_EQ(c.rate, 44100);
    ASSERT_GE(c.samples.size(), 1u);
    EXPECT_EQ(Log().find("could not find audio file"), std::string::npos) << Log();

    // Nothing over full scale, anywhere in the run.
    size_t overs = 0;
    float peak = 0;
    for (const std::vector<float>& ch : c.samples)
        for (float v : ch) {
            overs += std::fabs(v) > 1.0f;
            peak = std::max(peak, std::fabs(v));
        }
    EXPECT_EQ(overs, 0u) << "peak " << 20 * std::log10(peak) << " dBFS";

    const std::vector<double> mono = Mono(c);
    const auto level = [&](std::pair<size_t, size_t> stretch) {
        return Level(mono, stretch.first, stretch.second);
    };
    const double music = level(caveMusic);
    std::printf(
        "music, A-weighted: menu %.1f dB, title %.1f dB, cave %.1f dB, after F5 %.1f dB, "
        "after F5 again %.1f dB; peak %.1f dBFS\n",
        level(menu), level(titleMusic), music, level(musicOff), level(musicOn),
        20 * std::log10(std::max(peak, 1e-10f)));
    EXPECT_GT(level(titleMusic), -40) << "no music in the title room";
    EXPECT_GT(music, -40) << "no music in the cave";
    EXPECT_LT(level(musicOff), -70) << "F5 left the music on";
    EXPECT_GT(level(musicOn), -40) << "F5 did not bring the music back";

    const std::map<std::string, std::vector<double>> sounds = ShippedSounds();
    // The long fall hurts with the thud of the landing (the hurt cry is for blows).
    for (const char* name : {"snd_jump", "snd_coin", "snd_thud"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sounds.count(name));
        const std::vector<double> sound = AtDeviceRate(sounds.at(name));
        const SMatch match = MatchedFilter(mono, sound, playFrom, std::min(playTo, mono.size()));
        std::vector<double> heard(sound.size());
        for (size_t k = 0; k < sound.size(); ++k)
            heard[k] = sound[k] * match.gain;
        const double heardLevel = Measure_LoudestLevel(heard, kRate);
        std::printf("%-9s match %.2f at %.2f s, %.1f dB A-weighted, %.1f dB over the music\n", name,
                    match.score, double(match.at) / kRate, heardLevel, heardLevel - music);
        // A sound that was not played matches the capture at no more than 0.3, and then at no
        // more than the music's own level.
        EXPECT_GT(match.score, 0.4) << "not heard";
        EXPECT_GE(heardLevel - music, 3.0) << "buried in the music";
    }
}

}  // namespace
}  // namespace sound_capture_test
