// The sound records as the newer audio engine takes them: the kind word's playback mode, and
// the group word, which decides whether a sound takes its data from the game file.
#include "engine/sound/audio_state.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

// Each test edits a copy of the two-sound game, loads it and reads the resulting records back
// through Audio_GetSound.
class AudioSounds : public ::testing::Test {
protected:
    CFileAreas areas_;
};

TEST_F(AudioSounds, TheKindWordGivesThePlaybackMode) {
    struct SCase {
        int32_t kind;
        bool streamed, compressed, decompressAtLoad;
    };
    // Kinds 1 and 99 share one result, while 100 to 103 each have their own. The outer values -1
    // and 104 must fall back to all three flags off.
    const SCase cases[] = {
        {-1, false, false, false}, {0, false, false, false},  {1, true, true, false},
        {99, true, true, false},   {100, true, false, false}, {101, false, false, false},
        {102, false, true, false}, {103, false, false, true}, {104, false, false, false},
    };
    SPackGame g = TwoSoundGame();
    // The stock sounds are dropped so that a record's index equals its row in the table, which the
    // second loop relies on.
    g.sounds.clear();
    int32_t index = 0;
    for (const SCase& c : cases) {
        g.sounds.push_back(
            {index, "snd_" + std::to_string(index), c.kind, ".wav", "snd.wav", 0, 1.0f, 0, 0, 0});
        ++index;
    }
    // The second argument turns audio off; the records are read all the same, so no device is
    // needed to check them.
    CAudioGame game(g, true);
    ASSERT_TRUE(game.Walked());
    index = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const SAudioSound* sound = Audio_GetSound(index++);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->streamed, c.streamed);
        EXPECT_EQ(sound->compressed, c.compressed);
        EXPECT_EQ(sound->decompressAtLoad, c.decompressAtLoad);
        EXPECT_FLOAT_EQ(sound->pitch, 1.0f) << "the pan word is not read";
    }
}

TEST_F(AudioSounds, TheGroupWordCountsOnlyWhileAudioGroupsAreInUse) {
    for (const bool groups : {false, true}) {
        SCOPED_TRACE(groups);
        SPackGame g = TwoSoundGame();
        if (groups) g.audioGroups = {"audiogroup_default", "audiogroup_sfx", "audiogroup_music"};
        // The record carries group word 2 in both passes and points at audio entry 0, which
        // exists. A null entry can therefore only come from the group rule, not from absent data.
        g.sounds.push_back({2, "snd_far", 101, ".wav", "snd_far.wav", 0, 1.0f, 0, 2, 0});
        CAudioGame game(g, true);
        ASSERT_TRUE(game.Walked());
        const SAudioSound* far = Audio_GetSound(2);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(far->group, groups ? 2 : 0);
        EXPECT_EQ(far->entry == nullptr, groups) << "group 2 takes no data from the game file";
        EXPECT_NE(Audio_GetSound(0)->entry, nullptr) << "group 0 does";
    }
}

}  // namespace
