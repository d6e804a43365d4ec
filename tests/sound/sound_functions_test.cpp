// The sound_ resource builtins with the newer engine: only sound_exists answers.
#include "engine/sound/sound_functions.h"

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
