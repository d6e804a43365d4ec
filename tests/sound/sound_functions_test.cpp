// The sound_ resource builtins with the newer engine, where only sound_exists answers, and
// the sound actions as the wiring installs them.
#include "engine/sound/sound_functions.h"

#include "engine/action/action_functions.h"
#include "engine/code/code_error.h"
#include "engine/loader/resource_functions.h"
#include "engine/platform/console_log.h"
#include "engine/run/module_wiring.h"
#include "engine/sound/legacy_sound.h"

#include "tests/code/builtin_call.h"
#include "tests/code/value_test_support.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

double Exists(double id) {
    VMValue arg;
    VMValue_SetReal(&arg, id);
    return CallBuiltin("sound_exists", {&arg}).real;
}

TEST(SoundResourceFunctions, OnlySoundExistsAnswersForTheNewerEngine) {
    CFileAreas areas;
    Code_Function_FreeAll();
    Sound_RegisterResourceFunctions();
    CAudioGame game(TwoSoundGame());
    EXPECT_EQ(Exists(0), 1.0);
    EXPECT_EQ(Exists(1), 1.0);
    EXPECT_EQ(Exists(2), 0.0);
    const int32_t voice = Audio_PlaySimpleSound(0, 1, true);
    EXPECT_EQ(Exists(voice), 1.0);
    Audio_StopSound(voice);
    EXPECT_EQ(Exists(voice), 0.0);

    VMValue name, kind, preload;
    VMValue_SetString(&name, "x.wav");
    VMValue_SetReal(&kind, 0);
    VMValue_SetReal(&preload, 1);
    EXPECT_EQ(CallBuiltin("sound_add", {&name, &kind, &preload}).Kind(), KIND_UNDEFINED);
    VMValue noName = CallBuiltin("sound_get_name", {&kind});
    EXPECT_EQ(TextOf(noName), "<undefined>");  // its sounds are not in the legacy table
    VMValue_Free(&noName);
    EXPECT_EQ(CallBuiltin("sound_delete", {&kind}).Kind(), KIND_UNDEFINED);
    VMValue_Free(&name);
    Code_Function_FreeAll();
}

}  // namespace

namespace {

TEST(SoundActions, TheActionsPlayStopAndAskTheNewerEngine) {
    CFileAreas areas;
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    Code_Function_FreeAll();
    InitActionFunctions();
    CAudioGame game(TwoSoundGame());
    VMValue sound = Real(0), loop = Real(1), missing = Real(9);
    CallBuiltin("action_sound", {&sound, &loop});
    EXPECT_TRUE(Audio_IsPlaying(400001));
    EXPECT_EQ(CallBuiltin("action_if_sound", {&sound}).real, 1.0);
    CallBuiltin("action_end_sound", {&sound});
    EXPECT_FALSE(Audio_IsPlaying(400001));
    Audio_Tick();  // the soft stop becomes the hard one
    EXPECT_EQ(CallBuiltin("action_if_sound", {&sound}).real, 0.0);
    // A missing sound is the engine's own error, not the legacy one.
    CodeErrorState.lastError.clear();
    CallBuiltin("action_sound", {&missing, &loop});
    EXPECT_TRUE(areas.Log().find("Error: no sound exists for soundid 9\n") != std::string::npos);
    EXPECT_EQ(CodeErrorState.lastError, "");
    EXPECT_EQ(CallBuiltin("action_cd_present", {}).real, 0.0);
    Code_Function_FreeAll();
}

// The same game with the legacy layer chosen: its sounds play on the legacy slots.
SPackGame LegacyGame() {
    SPackGame g = TwoSoundGame();
    g.options.flags = 0;
    g.sounds[0].kind = 0;
    g.sounds[0].group = 1;  // the legacy record reads this word as its preload flag
    return g;
}

TEST(SoundActions, TheActionsDriveTheLegacyLayerWhenTheGameChoosesIt) {
    CFileAreas areas;
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    Code_Function_FreeAll();
    InitActionFunctions();
    CAudioGame game(LegacyGame());
    Code_Error_Reset();  // the loaded game's options may show or abort on errors
    Code_Error_SetDisplay(false);
    EXPECT_FALSE(Audio_System());
    ASSERT_TRUE(Sound_Exists(0));
    VMValue sound = Real(0), loop = Real(1), missing = Real(7);
    CallBuiltin("action_sound", {&sound, &loop});
    EXPECT_EQ(CallBuiltin("action_if_sound", {&sound}).real, 1.0);
    CallBuiltin("action_end_sound", {&sound});
    EXPECT_EQ(CallBuiltin("action_if_sound", {&sound}).real, 0.0);
    CodeErrorState.lastError.clear();
    CallBuiltin("action_sound", {&missing, &loop});
    EXPECT_NE(CodeErrorState.lastError.find("Trying to play non-existing sound."),
              std::string::npos);
    CallBuiltin("action_end_sound", {&missing});
    EXPECT_NE(CodeErrorState.lastError.find("Trying to stop non-existing sound."),
              std::string::npos);
    Code_Function_FreeAll();
}

// The legacy layer's hooks as sound_play, sound_stop and sound_isplaying call them: a name with
// a music ending is the music player's, whatever slot comes with it.
TEST(SoundActions, AMusicNameIsNotASlotAndAnUpperCaseEndingIsNoMusic) {
    CFileAreas areas;
    Code_Function_FreeAll();
    CAudioGame game(LegacyGame());
    const int32_t slot = Sound_Data(0)->GetHandle();
    ASSERT_GE(slot, 0);
    Sound_Play("SONG.MP3", slot, true);  // the endings are compared in lower case
    EXPECT_TRUE(Sound_IsPlaying("SONG.MP3", slot));
    Sound_Play("song.mp3", slot, false);
    EXPECT_FALSE(Sound_IsPlaying("song.mp3", slot)) << "the music's answer, not the slot's";
    Sound_Stop("song.mp3", slot);  // stops the music, not the slot
    EXPECT_TRUE(Sound_IsPlaying("SONG.MP3", slot));
    Sound_Stop("SONG.MP3", slot);
    EXPECT_FALSE(Sound_IsPlaying("SONG.MP3", slot));
    EXPECT_FALSE(Sound_IsPlaying("", 100000));  // past the table: ignored
    Sound_Play("", 100000, false);
    Sound_Stop("", 100000);
    Code_Function_FreeAll();
}

// The music player opens the MP3 file of a MIDI file's base name, for both endings; the
// console line names the file it tried, as this platform has no player.
TEST(SoundActions, AMidiFilePlaysAsTheMp3FileOfItsBaseName) {
    CFileAreas areas;
    Code_Function_FreeAll();
    CAudioGame game(LegacyGame());
    for (const char* name : {"tune.mid", "tune.midi"}) {
        areas.ClearLog();
        Sound_Play(name, -1, false);
        const std::string& lines = areas.Log();
        EXPECT_NE(lines.find("error opening mp3 file tune.mp3 "), std::string::npos) << lines;
        EXPECT_FALSE(Sound_IsPlaying(name, -1));
        Sound_Stop(name, -1);
    }
    Code_Function_FreeAll();
}

// Setting the count cuts the table, a slot past it is ignored, and the next allocation grows
// it again by one slot.
TEST(SoundActions, TheSlotCountCutsTheTableAndAllocationGrowsIt) {
    CFileAreas areas;
    Code_Function_FreeAll();
    CAudioGame game(LegacyGame());
    const int32_t slot = Sound_Data(0)->GetHandle();
    ASSERT_GE(slot, 0);
    Sound_SetSlotCount(slot);
    Sound_Play("", slot, false);  // equal to the count: ignored
    EXPECT_FALSE(Sound_IsPlaying("", slot));
    Sound_SetSlotCount(0);
    EXPECT_EQ(Sound_AllocSlot(0), 0);
    EXPECT_EQ(Sound_AllocSlot(3), 1);
    Code_Function_FreeAll();
}

TEST(SoundResourceFunctions, TheLegacyTableTakesSoundFilesAtRunTime) {
    CFileAreas areas;
    Code_Function_FreeAll();
    Sound_RegisterResourceFunctions();
    CAudioGame game(LegacyGame());
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    const std::vector<uint8_t> wave = SineWave(0.1);
    std::ofstream(areas.Program("extra.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    VMValue name, kind = Real(0), preload = Real(1), index = Real(2);
    VMValue_SetString(&name, "extra.wav");
    EXPECT_EQ(CallBuiltin("sound_add", {&name, &kind, &preload}).real, 2.0);
    EXPECT_EQ(CallBuiltin("sound_exists", {&index}).real, 1.0);
    EXPECT_EQ(Sound_Data(2)->fileName, "extra.wav");
    EXPECT_GE(Sound_Data(2)->handle, 0);  // preloaded at once
    // The preload switch is on from 0.5 up: -1 (rounded, not zero) is off.
    VMValue off = Real(-1), added = Real(3);
    EXPECT_EQ(CallBuiltin("sound_add", {&name, &kind, &off}).real, 3.0);
    EXPECT_EQ(CallBuiltin("sound_get_preload", {&added}).real, 0.0);
    // Found by its name as the data's sounds are, through the finders the wiring installs.
    Runner_InstallModuleHooks();
    Asset_RegisterFunctions();
    EXPECT_EQ(CallBuiltin("asset_get_index", {&name}).real, 2.0);
    EXPECT_EQ(CallBuiltin("asset_get_type", {&name}).real, 2.0);
    VMValue_Free(&name);
    VMValue_SetString(&name, "../outside.wav");
    EXPECT_EQ(CallBuiltin("sound_add", {&name, &kind, &preload}).real, -1.0);
    VMValue missing = Real(9);
    EXPECT_EQ(CallBuiltin("sound_replace", {&missing, &name, &kind, &preload}).real, 0.0);
    EXPECT_NE(CodeErrorState.lastError.find("Trying to replace non-existing sound."),
              std::string::npos);
    VMValue_Free(&name);
    Code_Function_FreeAll();
}

// A sound read from a file is a sample whatever its kind, while the game data's own sound of
// kind 1 is left to the music player and plays nothing by its slot.
TEST(SoundResourceFunctions, FileSoundsOfEveryKindPlayAndTheDatasKindOneDoesNot) {
    CFileAreas areas;
    Code_Function_FreeAll();
    Sound_RegisterResourceFunctions();
    Sound_RegisterLegacyFunctions();
    SPackGame data = LegacyGame();
    data.sounds[0].kind = 1;
    CAudioGame game(data);
    Code_Error_Reset();
    Code_Error_SetDisplay(false);
    const std::vector<uint8_t> wave = SineWave(0.5);
    std::ofstream(areas.Program("extra.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    struct SCase {
        const char* source;
        int kind;
        bool plays;
    };
    const SCase cases[] = {
        {"data", 1, false}, {"file", 0, true}, {"file", 1, true}, {"file", 2, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " kind " << c.kind);
        VMValue name = Real(0), kind = Real(c.kind), preload = Real(1), sound = Real(0);
        if (std::string(c.source) == "file") {
            VMValue_SetString(&name, "extra.wav");
            sound = CallBuiltin("sound_add", {&name, &kind, &preload});
            ASSERT_GE(sound.real, 0.0);
        }
        CallBuiltin("sound_play", {&sound});
        EXPECT_EQ(CallBuiltin("sound_isplaying", {&sound}).real, c.plays ? 1.0 : 0.0);
        CallBuiltin("sound_stop", {&sound});
        VMValue_Free(&name);
    }
    Code_Function_FreeAll();
}

// sound_discard gives the sound's slot back (the next sound prepared takes it) and
// sound_restore prepares the sound again; with the newer engine both do nothing.
TEST(SoundResourceFunctions, DiscardReleasesTheLegacySlotAndRestorePreparesAgain) {
    CFileAreas areas;
    Code_Function_FreeAll();
    Sound_RegisterResourceFunctions();
    CAudioGame game(LegacyGame());
    VMValue sound = Real(0), missing = Real(9);
    const int32_t slot = Sound_Data(0)->GetHandle();
    ASSERT_GE(slot, 0);
    Sound_Play(Sound_Data(0)->fileName, slot, true);
    ASSERT_TRUE(Sound_IsPlaying(Sound_Data(0)->fileName, slot));
    EXPECT_EQ(CallBuiltin("sound_discard", {&sound}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Sound_Data(0)->handle, -1);
    EXPECT_FALSE(Sound_IsPlaying(Sound_Data(0)->fileName, slot));
    const std::vector<uint8_t> wave = SineWave(0.1);
    std::ofstream(areas.Program("extra.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
    VMValue name, kind = Real(0), preload = Real(1);
    VMValue_SetString(&name, "extra.wav");
    const double added = CallBuiltin("sound_add", {&name, &kind, &preload}).real;
    ASSERT_GE(added, 0.0);
    EXPECT_EQ(Sound_Data(int32_t(added))->handle, slot);
    CallBuiltin("sound_restore", {&sound});
    const int32_t again = Sound_Data(0)->handle;
    EXPECT_GE(again, 0);
    EXPECT_NE(again, slot);
    CallBuiltin("sound_restore", {&sound});
    EXPECT_EQ(Sound_Data(0)->handle, again);  // a prepared sound keeps its slot
    CallBuiltin("sound_discard", {&missing});
    CallBuiltin("sound_restore", {&missing});
    VMValue_Free(&name);
    Code_Function_FreeAll();
}

TEST(SoundResourceFunctions, DiscardAndRestoreDoNothingWithTheNewerEngine) {
    CFileAreas areas;
    Code_Function_FreeAll();
    Sound_RegisterResourceFunctions();
    CAudioGame game(TwoSoundGame());
    VMValue sound = Real(0);
    EXPECT_EQ(CallBuiltin("sound_discard", {&sound}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("sound_restore", {&sound}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(Exists(0), 1.0);
    Code_Function_FreeAll();
}

}  // namespace
