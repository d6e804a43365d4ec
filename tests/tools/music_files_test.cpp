// The streamed music: every kind-100 sound of the data names an Ogg file that the build wrote
// beside the programs, and the engine's decoder reads it as a whole number of beats, so the
// track loops without a seam.
#include <gtest/gtest.h>
#include <tremor/ivorbisfile.h>

#include <cstdio>
#include <filesystem>

#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

namespace {

TEST(MusicFiles, EveryTrackDecodesBesideThePrograms) {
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
        std::FILE* file = std::fopen((programs / sound.fileName).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        OggVorbis_File ogg;
        ASSERT_EQ(ov_open(file, &ogg, nullptr, 0), 0);  // the decoder owns the file now
        const vorbis_info* info = ov_info(&ogg, -1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->rate, 22050);
        EXPECT_EQ(ov_pcm_total(&ogg, -1), 32 * (22050 / 4));
        ov_clear(&ogg);
    }
    EXPECT_EQ(tracks, 8);
}

}  // namespace
