// Audio groups: a group file loaded on its loader thread, the "audiogroup_load" map delivered
// to scripts at the Async stage after the frame in which the loader ended, refused loads, and
// unloading.
#include "engine/sound/audio_groups.h"
#include "tests/sound/audio_async_fixture.h"

using namespace audio_test;

namespace {

// An audio group file: FORM, its size, one AUDO chunk whose offsets count from the file start.
std::vector<uint8_t> GroupFile(const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> body;  // from byte 16 on
    PutU32(body, uint32_t(entries.size()));
    // Offsets are written as zeros first and patched once each entry's place is known.
    const size_t listAt = body.size();
    for (size_t k = 0; k < entries.size(); ++k)
        PutU32(body, 0);
    for (size_t k = 0; k < entries.size(); ++k) {
        // Entry data follows the 16 header bytes, so with one entry the body holds 8 bytes here
        // and the offset is 24. It points at the entry's length word, not its samples.
        const uint32_t at = uint32_t(16 + body.size());
        std::memcpy(body.data() + listAt + 4 * k, &at, 4);
        PutU32(body, uint32_t(entries[k].size()));
        body.insert(body.end(), entries[k].begin(), entries[k].end());
    }
    std::vector<uint8_t> file;
    PutTag(file, "FORM");
    // FORM's size leaves out its own tag and size word but counts the 8 bytes of AUDO's.
    PutU32(file, uint32_t(8 + body.size()));
    PutTag(file, "AUDO");
    PutU32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sound 2 sits in group 1 as that file's entry 0, group 2 stays without sounds, and sound 3 names
// group 9, past the table of three.
SPackGame GroupGame() {
    SPackGame g = TwoSoundGame();
    g.audioGroups = {"audiogroup_default", "audiogroup_sfx", "audiogroup_empty"};
    g.sounds.push_back({2, "snd_far", 101, ".wav", "snd_far.wav", 0, 1.0f, 0, 1, 0});
    g.sounds.push_back({3, "snd_lost", 101, ".wav", "snd_lost.wav", 0, 1.0f, 0, 9, 0});
    return g;
}

using AudioGroups = AudioAsyncTest;

TEST_F(AudioGroups, ALoadDeliversItsMapOneFrameAfterTheLoaderEnds) {
    WriteFile(areas_.Program("audiogroup1.dat"), GroupFile({SineWave(0.2)}));
    CAudioGame game(GroupGame());
    ASSERT_TRUE(game.Walked());
    EXPECT_EQ(Audio_GroupName(1), "audiogroup_sfx");
    EXPECT_FALSE(Audio_GroupIsLoaded(1));
    EXPECT_EQ(Audio_PlaySimpleSound(2, 1, false), -1);
    EXPECT_TRUE(areas_.Log().find("snd_far: Audio Group 1 is not loaded\n") != std::string::npos);
    EXPECT_EQ(Audio_SoundLength(2), -1.0);

    ASSERT_TRUE(Audio_GroupLoad(1));
    EXPECT_FALSE(Audio_GroupLoad(1));  // already loading
    // Waiting without Audio_Tick is the point: a tick would let the engine pick up the finished
    // load, and the checks that nothing is delivered yet would fail.
    for (int k = 0; k < 3000 && AudioGroup_LoaderBusy(1); ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(AudioGroup_LoaderBusy(1));
    EXPECT_TRUE(Deliver().empty());  // never from the loader itself
    EXPECT_FALSE(Audio_GroupIsLoaded(1));

    // The first tick after the loader ends marks the group loaded and queues its event; the second
    // shows that the event comes once.
    Audio_Tick();
    const std::vector<SDelivered> seen = Deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].subtype, 72);
    EXPECT_EQ(seen[0].fields,
              (std::map<std::string, std::string>{{"group_id", "1"}, {"type", "audiogroup_load"}}));
    Audio_Tick();
    EXPECT_TRUE(Deliver().empty());

    EXPECT_TRUE(Audio_GroupIsLoaded(1));
    EXPECT_EQ(Audio_GroupLoadProgress(1), 100.0);
    EXPECT_FALSE(Audio_GroupLoad(1));
    EXPECT_NEAR(Audio_SoundLength(2), 0.2, 1e-3);
    const int32_t voice = Audio_PlaySimpleSound(2, 1, true);
    EXPECT_TRUE(Audio_IsPlaying(voice));

    // Unloading soft-stops the group's voices and frees the data a frame or two later.
    ASSERT_TRUE(Audio_GroupUnload(1));
    EXPECT_FALSE(Audio_IsPlaying(voice));
    for (int k = 0; k < 3; ++k)
        Audio_Tick();
    EXPECT_TRUE(areas_.Log().find("Audio group 1 -> Unloaded\n") != std::string::npos)
        << areas_.Log();
    EXPECT_EQ(Audio_PlaySimpleSound(2, 1, false), -1);
    EXPECT_EQ(Audio_GroupLoadProgress(1), 0.0);
}

TEST_F(AudioGroups, RefusedLoadsLeaveTheGroupUnloaded) {
    CAudioGame game(GroupGame());
    EXPECT_FALSE(Audio_GroupLoad(0));
    EXPECT_TRUE(Audio_GroupIsLoaded(0));
    EXPECT_EQ(Audio_GroupLoadProgress(0), 100.0);
    EXPECT_FALSE(Audio_GroupLoad(2));  // a group without sounds
    EXPECT_FALSE(Audio_GroupLoad(9));  // outside the table: its sound is never playable
    EXPECT_EQ(Audio_PlaySimpleSound(3, 1, false), -1);

    // This has to run before the loop, while no audiogroup1.dat exists: here the failure is a
    // missing file, later it is a malformed one.
    EXPECT_FALSE(Audio_GroupLoad(1));
    EXPECT_TRUE(areas_.Log().find("Failed to load audiogroup1.dat\n") != std::string::npos);

    struct SCase {
        const char* name;
        // Byte position in the file: 8 is the AUDO tag, 12 its size, 16 the entry count, 20 the
        // first entry's offset.
        size_t at;
        uint32_t word;
    };
    // The unaltered file is 2276 bytes: 28 before the WAV data, then 2248 for its header and 1102
    // frames. A count of 0x10000000 would need an offset list of 1 GiB.
    const SCase cases[] = {
        {"third word not AUDO", 8, 0x58585858u},
        {"chunk size 0", 12, 0},
        {"chunk longer than the file", 12, 0x7fffffffu},
        {"entry count past the file", 16, 0x10000000u},
        {"entry offset past the file", 20, 0x7ffffff0u},
    };
    for (const SCase& c : cases) {
        // Built afresh each round, so one word is wrong at a time.
        std::vector<uint8_t> file = GroupFile({SineWave(0.05)});
        std::memcpy(file.data() + c.at, &c.word, 4);
        WriteFile(areas_.Program("audiogroup1.dat"), file);
        // Without this, the message of the previous case would satisfy the check below.
        areas_.ClearLog();
        EXPECT_FALSE(Audio_GroupLoad(1)) << c.name;
        EXPECT_TRUE(areas_.Log().find("Format error loading audiogroup1.dat\n") !=
                    std::string::npos)
            << c.name;
        EXPECT_FALSE(Audio_GroupIsLoaded(1)) << c.name;
    }
}

}  // namespace
