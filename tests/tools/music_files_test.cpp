// The streamed music: every kind-100 sound of the data names an Ogg file that the build wrote
// beside the programs from the note file of the same name; each tune has a bass, a lead and
// drums over at least 16 different bars, plays at least a minute and does not come round again
// within half a minute.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/test_paths.h"
#include "tests/tools/ogg_decode.h"
#include "tools/formpack/manifest.h"
#include "tools/musicgen/music_score.h"

namespace {

constexpr int kRate = 22050;

std::vector<float> Decode(const std::filesystem::path& path) {
    const ogg_test::SDecoded decoded = ogg_test::DecodeOgg(path);
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.rate, kRate);
    return decoded.samples;
}

// The loudness every 50 ms, and the largest correlation of that envelope with itself shifted
// (round the loop) by 1 to 30 seconds: a tune that repeats within 30 s comes near 1.
double ShortestRepeat(const std::vector<float>& samples, double& lagSeconds) {
    const size_t frame = kRate / 20;
    std::vector<double> envelope;
    for (size_t start = 0; start + frame <= samples.size(); start += frame) {
        double power = 0;
        for (size_t k = start; k < start + frame; ++k)
            power += double(samples[k]) * samples[k];
        envelope.push_back(std::sqrt(power / double(frame)));
    }
    double mean = 0;
    for (double e : envelope)
        mean += e / double(envelope.size());
    double spread = 0;
    for (double& e : envelope)
        e -= mean, spread += e * e;
    double most = -1;
    for (size_t lag = 20; lag < 600 && lag < envelope.size(); ++lag) {
        double sum = 0;
        for (size_t k = 0; k < envelope.size(); ++k)
            sum += envelope[k] * envelope[(k + lag) % envelope.size()];
        if (sum / spread > most) most = sum / spread, lagSeconds = double(lag) / 20;
    }
    return most;
}

TEST(MusicFiles, EveryTrackIsAMinuteOfItsOwnNotes) {
    std::vector<std::string> errors;
    const SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, errors, DELVANIX_CODE_LIST);
    SPackGame game;
    ASSERT_TRUE(Manifest_Build(set, game, errors));
    const std::filesystem::path programs = std::filesystem::path(DELVANIX_EMBEDDED).parent_path();
    int tracks = 0;
    for (const SPackSound& sound : game.sounds) {
        if (sound.kind != 100) continue;
        SCOPED_TRACE(sound.fileName);
        ++tracks;
        const std::string stem = sound.fileName.substr(0, sound.fileName.size() - 4);
        std::ifstream in(std::string(DELVANIX_DATA_DIR) + "/music/" + stem + ".txt");
        std::stringstream text;
        text << in.rdbuf();
        SScore score;
        std::string error;
        ASSERT_TRUE(Score_Parse(text.str(), score, error)) << error;
        std::set<std::map<std::string, std::vector<std::string>>> distinct;
        std::set<std::string> voices;
        for (const SScoreBar& bar : score.bars) {
            distinct.insert(bar.lines);
            for (const auto& [voice, steps] : bar.lines)
                voices.insert(voice);
        }
        EXPECT_GE(distinct.size(), 16u);
        for (const char* voice : {"lead", "bass", "drums"})
            EXPECT_TRUE(voices.count(voice)) << "no " << voice;

        const std::vector<float> samples = Decode(programs / sound.fileName);
        const double seconds = double(samples.size()) / kRate;
        EXPECT_GE(seconds, 60.0);
        EXPECT_NEAR(seconds, score.Seconds(), 1.0 / kRate) << "a whole number of bars, to loop";
        double lag = 0;
        const double repeat = ShortestRepeat(samples, lag);
        EXPECT_LT(repeat, 0.9) << "comes round again after " << lag << " s";
        std::printf("%s: %.1f s, %zu bars, closest repeat %.2f at %.1f s\n", sound.fileName.c_str(),
                    seconds, distinct.size(), repeat, lag);
    }
    EXPECT_EQ(tracks, 8);
}

}  // namespace
