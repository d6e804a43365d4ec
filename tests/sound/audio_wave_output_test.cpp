// What the device really mixes: the test program runs itself again on OpenAL Soft's wave-file
// output, plays a sound after a stretch of silence, and the written file's levels are compared.
#include <cstdlib>

#include "tests/sound/audio_fixture.h"
#include "tests/sound/self_process.h"

using namespace audio_test;

namespace {

constexpr const char* kWaveChildVariable = "DELVANIX_AUDIO_WAVE_CHILD";
constexpr int kSilentMs = 400;

// The root-mean-square level of 16-bit samples in [from, to) seconds of a written WAV file;
// -1 when the file holds no such stretch.
double Level(const std::vector<uint8_t>& file, double from, double to) {
    size_t at = 12;
    uint16_t channels = 0, bits = 0;
    uint32_t rate = 0;
    while (at + 8 <= file.size()) {
        uint32_t size;
        std::memcpy(&size, file.data() + at + 4, 4);
        const uint8_t* body = file.data() + at + 8;
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0) {
            std::memcpy(&channels, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            std::memcpy(&bits, body + 14, 2);
        } else if (std::memcmp(file.data() + at, "data", 4) == 0 && bits == 16 && channels > 0) {
            const size_t frameBytes = size_t(channels) * 2;
            const size_t available = (file.size() - (at + 8)) / frameBytes;
            const size_t first = size_t(from * rate), last = size_t(to * rate);
            if (last > available || first >= last) return -1;
            double sum = 0;
            for (size_t f = first; f < last; ++f) {
                int16_t s;
                std::memcpy(&s, body + f * frameBytes, 2);
                sum += double(s) * s;
            }
            return std::sqrt(sum / double(last - first));
        }
        at += 8 + size;
    }
    return -1;
}

// Runs in the child only: silence first, then half a second of the WAV sound.
TEST(AudioWaveOutputChild, PlaysAfterSilence) {
    if (!std::getenv(kWaveChildVariable)) GTEST_SKIP() << "runs inside AudioWaveOutput only";
    CFileAreas areas;
    CAudioGame game(TwoSoundGame());
    ASSERT_TRUE(Audio_System());
    std::this_thread::sleep_for(std::chrono::milliseconds(kSilentMs));
    ASSERT_GE(Audio_PlaySimpleSound(0, 1, false), 400001);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
}

TEST(AudioWaveOutput, APlayedSoundIsAudibleInTheWrittenFile) {
    const std::string dir = ::testing::TempDir() + "delvanix_wave_" + std::to_string(getpid());
    std::filesystem::create_directories(dir);
    const std::string config = dir + "/alsoft.conf", output = dir + "/out.wav";
    std::ofstream(config) << "[general]\nsample-type = int16\nchannels = stereo\n"
                             "frequency = 44100\n[wave]\nfile = "
                          << output << "\n";
    const int status = RunThisProgramsTest(
        "AudioWaveOutputChild.PlaysAfterSilence",
        {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + config, std::string(kWaveChildVariable) + "=1"});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::ifstream in(output, std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    const double silence = Level(file, 0.0, 0.1);
    // The tone (amplitude 0.5) starts after the silent stretch; the start-up time of the
    // sanitizer build only moves it later, so the loudest window is searched for.
    double loudest = 0;
    for (double t = 0.1; t + 0.1 < 2.0; t += 0.05)
        loudest = std::max(loudest, Level(file, t, t + 0.1));
    EXPECT_GE(silence, 0.0) << "no samples written";
    EXPECT_LT(silence, 100.0);
    EXPECT_GT(loudest, 4000.0);
    std::filesystem::remove_all(dir);
}

}  // namespace
