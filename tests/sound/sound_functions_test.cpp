// The sound_ resource builtins with the newer engine, where only sound_exists answers, and
// the sound actions as the wiring installs them.
#include "engine/sound/sound_functions.h"

#include "engine/action/action_hooks.h"
#include "engine/run/module_wiring.h"

#include "tests/code/builtin_call.h"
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
    EXPECT_EQ(CallBuiltin("sound_get_name", {&kind}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("sound_delete", {&kind}).Kind(), KIND_UNDEFINED);
    VMValue_Free(&name);
    Code_Function_FreeAll();
}

}  // namespace

namespace {

TEST(SoundActions, TheWiredActionsPlayStopAndAskTheNewerEngine) {
    CFileAreas areas;
    Runner_InstallModuleHooks();
    const SActionSoundHooks& hooks = Action_Hooks().sound;
    CAudioGame game(TwoSoundGame());
    ASSERT_TRUE(hooks.play && hooks.stop && hooks.isPlaying);
    EXPECT_TRUE(hooks.play(0, true));
    EXPECT_TRUE(Audio_IsPlaying(400001));
    EXPECT_TRUE(hooks.isPlaying(0));
    EXPECT_TRUE(hooks.stop(0));
    EXPECT_FALSE(Audio_IsPlaying(400001));
    Audio_Tick();  // the soft stop becomes the hard one
    EXPECT_FALSE(hooks.isPlaying(0));
    // A missing sound is the engine's own error, not the legacy one.
    EXPECT_TRUE(hooks.play(9, false));
    EXPECT_TRUE(areas.Log().find("Error: no sound exists for soundid 9\n") != std::string::npos);
}

}  // namespace
