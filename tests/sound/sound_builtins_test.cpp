// The sound group of builtins: every name in its registration order with its argument count,
// called with zeros (each result and error as the name gives it), with numbers and with strings
// (none crashes; the checked ones report and keep their preset), the choice between the two sound
// systems, and the absent CD and MCI answers.
#include <cstring>
#include <deque>

#include "engine/base/debug_flags.h"
#include "engine/code/code_error.h"
#include "engine/sound/sound_functions.h"
#include "engine/support/ds_tables.h"
#include "tests/code/builtin_call.h"
#include "tests/sound/audio_fixture.h"

using namespace audio_test;

namespace {

// One row serves several tests: name and argc are compared with the registered table, and argc
// also sizes the argument list of the calls. The rows run in order against one game, so a result
// can depend on earlier rows. For example audio_play_sound yields voice 400001,
// audio_play_sound_on fails with -1 and uses up no id, and audio_play_sound_at then yields 400002.
// Moving or adding a row that plays something can change the results expected further down.
struct SEntry {
    const char* name;
    int argc;
    // Called in this order with every argument 0, with the newer engine in use and then with
    // the legacy layer: "" no result, "r:<real>", "s:<text>", "map" a new ds_map; and the
    // error each reports, if any.
    const char* result;
    // Written in the same notation as result. The columns differ even where both engines accept
    // the call: sound_isplaying gives no value at all with the newer engine but a real 0 with the
    // legacy layer.
    const char* legacy;
    // Matched as a part of the report, as the message comes inside a framed text. Null is a check
    // too: the call must then leave the error text empty.
    const char* error = nullptr;
    // Kept apart from error because the same call can fail in one engine only:
    // sound_3d_set_sound_cone finds no sound 0 with the newer engine, while the legacy layer has
    // one and reports nothing.
    const char* legacyError = nullptr;
};

// The group as scripts bind it, by index.
constexpr SEntry kGroup[] = {
    {"sound_play", 1, "", ""},
    {"sound_loop", 1, "", ""},
    {"sound_stop", 1, "", ""},
    {"sound_stop_all", 0, "", ""},
    {"sound_isplaying", 1, "", "r:0"},
    {"sound_volume", 2, "", ""},
    {"sound_fade", 3, "", ""},
    {"sound_pan", 2, "", ""},
    {"sound_background_tempo", 1, "", ""},
    {"sound_global_volume", 1, "", ""},
    {"sound_set_search_directory", 1, "", ""},
    {"sound_effect_set", 2, "", ""},
    {"sound_effect_chorus", 8, "", ""},
    {"sound_effect_compressor", 7, "", ""},
    {"sound_effect_echo", 6, "", ""},
    {"sound_effect_flanger", 8, "", ""},
    {"sound_effect_gargle", 3, "", ""},
    {"sound_effect_equalizer", 4, "", ""},
    {"sound_effect_reverb", 5, "", ""},
    {"sound_3d_set_sound_position", 4, "", ""},
    {"sound_3d_set_sound_velocity", 4, "", "", "Sound does not exist."},
    {"sound_3d_set_sound_distance", 3, "", "", "Sound does not exist."},
    {"sound_3d_set_sound_cone", 7, "", "", "Sound does not exist."},
    {"cd_init", 0, "", ""},
    {"cd_present", 0, "r:0", "r:0"},
    {"cd_number", 0, "r:0", "r:0"},
    {"cd_playing", 0, "r:0", "r:0"},
    {"cd_paused", 0, "r:0", "r:0"},
    {"cd_track", 0, "r:0", "r:0"},
    {"cd_length", 0, "r:0", "r:0"},
    {"cd_track_length", 1, "r:0", "r:0"},
    {"cd_position", 0, "r:0", "r:0"},
    {"cd_track_position", 0, "r:0", "r:0"},
    {"cd_play", 2, "", ""},
    {"cd_stop", 0, "", ""},
    {"cd_pause", 0, "", ""},
    {"cd_resume", 0, "", ""},
    {"cd_set_position", 1, "", ""},
    {"cd_set_track_position", 1, "", ""},
    {"cd_open_door", 0, "", ""},
    {"cd_close_door", 0, "", ""},
    {"MCI_command", 1, "s:", "s:"},
    {"audio_listener_position", 3, "", ""},
    {"audio_listener_velocity", 3, "", ""},
    {"audio_listener_orientation", 6, "", ""},
    {"audio_emitter_position", 4, "", ""},
    {"audio_emitter_velocity", 4, "", ""},
    {"audio_system", 0, "r:1", "r:0"},
    {"audio_emitter_create", 0, "r:0", "r:-1"},
    {"audio_emitter_free", 1, "", ""},
    {"audio_play_sound", 3, "r:400001", "r:-1"},
    {"audio_play_sound_on", 4, "r:-1", "r:-1"},
    {"audio_play_sound_at", 9, "r:400002", "r:-1"},
    {"audio_falloff_set_model", 1, "", ""},
    {"audio_stop_sound", 1, "", ""},
    {"audio_pause_sound", 1, "", ""},
    {"audio_resume_sound", 1, "", ""},
    {"audio_pause_all", 0, "", ""},
    {"audio_resume_all", 0, "", ""},
    {"audio_is_playing", 1, "r:0", "r:0"},  // newer: its voices were soft-stopped, silent at once
    {"audio_is_paused", 1, "r:0", "r:0"},
    {"audio_exists", 1, "r:1", "r:0"},
    {"audio_master_gain", 1, "", ""},
    {"audio_emitter_exists", 1, "r:0", "r:0"},
    {"audio_get_type", 1, "r:0", "r:-1"},
    {"audio_emitter_gain", 2, "", ""},
    {"audio_emitter_pitch", 2, "", ""},
    {"audio_emitter_falloff", 4, "", ""},
    {"audio_channel_num", 1, "", ""},
    {"audio_play_music", 2, "", ""},
    {"audio_stop_music", 0, "", ""},
    {"audio_pause_music", 0, "", ""},
    {"audio_resume_music", 0, "", ""},
    {"audio_music_is_playing", 0, "r:0", "r:0"},
    {"audio_music_gain", 2, "", ""},
    {"audio_sound_gain", 3, "", ""},
    {"audio_sound_pitch", 2, "", ""},
    {"audio_stop_all", 0, "", ""},
    {"audio_sound_length", 1, "r:0.5", "r:-1"},
    {"audio_emitter_get_gain", 1, "r:0", "r:0"},
    {"audio_emitter_get_pitch", 1, "r:0", "r:1"},  // newer: a freed emitter keeps its values
    {"audio_emitter_get_x", 1, "r:0", "r:0"},
    {"audio_emitter_get_y", 1, "r:0", "r:0"},
    {"audio_emitter_get_z", 1, "r:0", "r:0"},
    {"audio_emitter_get_vx", 1, "r:0", "r:0"},
    {"audio_emitter_get_vy", 1, "r:0", "r:0"},
    {"audio_emitter_get_vz", 1, "r:0", "r:0"},
    {"audio_listener_set_position", 4, "", ""},
    {"audio_listener_set_velocity", 4, "", ""},
    {"audio_listener_set_orientation", 7, "", ""},
    {"audio_listener_get_data", 1, "map", "r:-1"},
    {"audio_set_master_gain", 2, "", ""},
    {"audio_get_master_gain", 1, "r:0", "r:0"},
    {"audio_sound_get_gain", 1, "r:0", "r:0"},
    {"audio_sound_get_pitch", 1, "r:0.0039", "r:1"},  // newer: the pitch of 0 was clamped
    {"audio_get_name", 1, "s:snd_tone", "s:<undefined>"},
    {"audio_sound_set_track_position", 2, "", ""},
    {"audio_sound_get_track_position", 1, "r:0", "r:0"},
    {"audio_group_load", 1, "r:0", "r:0"},
    {"audio_group_unload", 1, "r:0", "r:0"},
    {"audio_group_is_loaded", 1, "r:1", "r:1"},
    {"audio_group_load_progress", 1, "r:100", "r:100"},
    {"audio_group_name", 1, "s:<undefined>", "s:<undefined>"},
    {"audio_group_stop_all", 1, "", ""},
    {"audio_group_set_gain", 3, "", ""},
    {"audio_create_buffer_sound", 6, "r:-1", "r:-1",
     "unsupported format (use buffer_u8,buffer_s16)",
     "unsupported format (use buffer_u8,buffer_s16)"},
    {"audio_free_buffer_sound", 1, "r:0", "r:0"},
    {"audio_create_play_queue", 3, "r:-1", "r:-1", "unsupported format (use buffer_u8,buffer_s16)",
     "unsupported format (use buffer_u8,buffer_s16)"},
    {"audio_free_play_queue", 1, "r:0", "r:0"},
    {"audio_queue_sound", 4, "r:-1", "r:-1"},
    {"audio_start_recording", 1, "r:-1", "r:-1"},
    {"audio_stop_recording", 1, "r:-1", "r:-1"},
    {"audio_get_recorder_count", 0, "r:0", "r:0"},
    {"audio_get_recorder_info", 1, "r:-1", "r:-1"},
    {"audio_sound_get_listener_mask", 1, "r:1", "r:1"},
    {"audio_sound_set_listener_mask", 2, "", ""},
    {"audio_emitter_get_listener_mask", 1, "r:1", "r:1"},
    {"audio_emitter_set_listener_mask", 2, "", ""},
    {"audio_get_listener_mask", 0, "r:1", "r:1"},
    {"audio_set_listener_mask", 1, "", ""},
    {"audio_get_listener_info", 1, "map", "map"},
    {"audio_get_listener_count", 0, "r:1", "r:1"},
    {"audio_create_sync_group", 1, "r:0", "r:-1"},
    {"audio_destroy_sync_group", 1, "r:0", "r:0"},
    {"audio_play_in_sync_group", 2, "r:-1", "r:-1"},
    {"audio_start_sync_group", 1, "r:0", "r:0"},
    {"audio_pause_sync_group", 1, "r:0", "r:0"},
    {"audio_resume_sync_group", 1, "r:0", "r:0"},
    {"audio_stop_sync_group", 1, "r:0", "r:0"},
    {"audio_sync_group_get_track_pos", 1, "r:-1", "r:-1"},
    {"audio_sync_group_debug", 1, "r:0", "r:0"},
    {"audio_sync_group_is_playing", 1, "r:0", "r:0"},
    {"audio_create_stream", 1, "r:0", "r:0", "Illegal argument type", "Illegal argument type"},
    {"audio_destroy_stream", 1, "r:-1", "r:-1"},
    {"audio_debug", 1, "r:0", "r:0"},
};

// The checked builtins: the result each keeps when its arguments are refused (-2: none).
struct SChecked {
    // Must be spelled as in kGroup. CallEveryName walks kGroup and looks for matches here, so a
    // name that matches no row there is passed over without a failure.
    const char* name;
    double preset;
};
// These are the answers to refused arguments, not to zeros, and the two can differ:
// audio_queue_sound gives -1 for zeros but 0 for strings. audio_create_stream is left out because
// a string is the right kind for it; its refusal of a number is tested separately.
constexpr SChecked kChecked[] = {
    {"audio_play_sound", -1},
    {"audio_group_set_gain", -2},
    {"audio_create_buffer_sound", -1},
    {"audio_create_play_queue", -1},
    {"audio_free_play_queue", 0},
    {"audio_queue_sound", 0},
    {"audio_start_recording", 0},
    {"audio_stop_recording", 0},
    {"audio_get_recorder_info", 0},
    {"audio_create_sync_group", 0},
    {"audio_destroy_sync_group", 0},
    {"audio_play_in_sync_group", 0},
    {"audio_start_sync_group", 0},
    {"audio_pause_sync_group", 0},
    {"audio_resume_sync_group", 0},
    {"audio_stop_sync_group", 0},
    {"audio_sync_group_get_track_pos", 0},
    {"audio_sync_group_debug", 0},
    {"audio_sync_group_is_playing", 0},
    {"audio_destroy_stream", 0},
    {"audio_debug", 0},
};

// Builtins whose mask arguments go through the integer getter, whose wrong kind is a fatal
// error: called with strings only while errors are suppressed.
bool TakesMasks(const char* name) {
    // The substring covers the getters and setters of the sound, emitter and global masks.
    // audio_get_listener_info lacks that substring although it takes a mask, so it is compared by
    // its whole name.
    return std::strstr(name, "listener_mask") || std::strcmp(name, "audio_get_listener_info") == 0;
}

// The builtin table, the error state, the debug word and the ds_maps are global, so each test
// starts from a freshly filled table and TearDown clears what the calls left. A test's CAudioGame
// is a local of the test body and is therefore gone before TearDown runs.
class SoundBuiltins : public ::testing::Test {
protected:
    void SetUp() override {
        // Emptying the table first makes the group start at index 0, which the comparison by
        // position and the exact count of 135 rely on.
        Code_Function_FreeAll();
        InitSoundFunctions();
    }
    void TearDown() override {
        Code_Function_FreeAll();
        Code_Error_Reset();
        Debug_Flags() = 0;
        DS_DestroyAll();  // the maps the calls made
        // Frees the string arguments still held. A test that puts a new string in one of these
        // values must free the old one itself, because only the last content is seen here.
        for (VMValue& v : values_)
            VMValue_Free(&v);
    }
    // Call this after the CAudioGame is built, since loading a game applies its own error options
    // and could turn the display on again.
    void QuietErrors() {
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
    }
    // Returns pointers to values owned by the fixture, so they stay valid until TearDown and a
    // test may change one before the call. With strings set, each argument is "x" and real is
    // ignored.
    std::vector<VMValue*> Args(int count, bool strings, double real = 0) {
        std::vector<VMValue*> args;
        for (int k = 0; k < count; ++k) {
            values_.emplace_back();
            VMValue& v = values_.back();
            if (strings) {
                VMValue_SetString(&v, "x");
            } else {
                VMValue_SetReal(&v, real);
            }
            args.push_back(&v);
        }
        return args;
    }
    // The last error report's message text (the framed report's line holding it).
    static bool Reported(const char* text) {
        // The text is cleared whether or not it matched, so one report cannot satisfy two checks.
        // A second Reported without a call in between finds nothing.
        const bool found = CodeErrorState.lastError.find(text) != std::string::npos;
        CodeErrorState.lastError.clear();
        return found;
    }

    // Produces the notation of the kGroup columns so that results compare as text. %g keeps six
    // significant digits: 400001 still prints in full, but a value of seven digits would be
    // rounded. A kind without a case becomes "kind N", which no row expects, so the comparison
    // fails and shows the number.
    static std::string Describe(const VMValue& v) {
        char text[64];
        switch (v.Kind()) {
            case KIND_UNDEFINED:
                return "";
            case KIND_REAL:
                std::snprintf(text, sizeof text, "r:%g", v.real);
                return text;
            case KIND_STRING:
                return std::string("s:") + (v.str ? v.str : "");
            default:
                return "kind " + std::to_string(v.Kind());
        }
    }

    // Each name with numbers, then with strings: the checked ones report and keep their preset.
    void CallEveryName() {
        for (const SEntry& e : kGroup) {
            // The result is not compared here; the call only has to return. Some names already
            // report an error for zeros, such as the unsupported format of
            // audio_create_buffer_sound, so the text is cleared before the call with strings.
            VMValue first = CallBuiltin(e.name, Args(e.argc, false));
            VMValue_Free(&first);
            CodeErrorState.lastError.clear();
            // Suppression covers just the one call with strings and is lifted right after it. If
            // it stayed on, the reports that the checked names must make could be affected.
            if (TakesMasks(e.name)) CodeErrorState.suppressed = true;
            VMValue result = CallBuiltin(e.name, Args(e.argc, true));
            CodeErrorState.suppressed = false;
            for (const SChecked& c : kChecked) {
                if (std::strcmp(c.name, e.name) != 0 || e.argc == 0) continue;
                EXPECT_TRUE(Reported("Illegal argument type")) << e.name;
                // -2 is a marker in the table and not a result. Such a builtin leaves its result
                // undefined, so the kind is tested instead of the number.
                if (c.preset == -2) {
                    EXPECT_EQ(result.Kind(), KIND_UNDEFINED) << e.name;
                } else {
                    EXPECT_EQ(result.real, c.preset) << e.name;
                }
            }
            VMValue_Free(&result);
        }
    }

    CFileAreas areas_;
    // A deque because growing it at the end leaves existing elements where they are. Args hands
    // out pointers while it is still adding values, and a vector could move them when it
    // reallocates.
    std::deque<VMValue> values_;
};

TEST_F(SoundBuiltins, TheGroupRegistersEveryNameInOrderWithItsCount) {
    // Both sizes are asserted, not just expected, so a mismatch ends the test before the loop can
    // index past either table.
    ASSERT_EQ(std::size(kGroup), 135u);
    ASSERT_EQ(BuiltinFunctionCount, 135);
    for (int k = 0; k < 135; ++k) {
        EXPECT_STREQ(BuiltinFunctions[k].name, kGroup[k].name) << k;
        EXPECT_EQ(BuiltinFunctions[k].argCount, kGroup[k].argc) << kGroup[k].name;
    }
}

TEST_F(SoundBuiltins, EveryNameCalledWithZerosGivesItsResultAndNoOtherError) {
    // Each pass builds its own game, so voice and emitter numbers start afresh and do not carry
    // over from the other engine. The builtin table stays as SetUp filled it.
    for (const bool legacy : {false, true}) {
        SPackGame chosen = TwoSoundGame();
        // Clearing the option flags selects the legacy layer. Kind 0 makes sound 0 a sample that
        // this layer plays from a slot; its sounds of kind 1 are left to the music player.
        if (legacy) {
            chosen.options.flags = 0;
            chosen.sounds[0].kind = 0;
        }
        CAudioGame game(chosen);
        QuietErrors();
        for (const SEntry& e : kGroup) {
            const char* expected = legacy ? e.legacy : e.result;
            const char* error = legacy ? e.legacyError : e.error;
            const std::string where = std::string(e.name) + (legacy ? " (legacy)" : " (newer)");
            CodeErrorState.lastError.clear();
            VMValue result = CallBuiltin(e.name, Args(e.argc, false));
            // The number of the map depends on the maps made before it, so the row fixes no value.
            // It is enough that the result is a real that finds an existing map; TearDown destroys
            // it.
            if (std::strcmp(expected, "map") == 0) {
                EXPECT_EQ(result.Kind(), KIND_REAL) << where;
                EXPECT_NE(DS_GetMap(static_cast<int64_t>(result.real)), nullptr) << where;
            } else {
                EXPECT_EQ(Describe(result), expected) << where;
            }
            if (error) {
                EXPECT_TRUE(Reported(error)) << where;
            } else {
                EXPECT_EQ(CodeErrorState.lastError, "") << where;
            }
            VMValue_Free(&result);
        }
    }
}

TEST_F(SoundBuiltins, EveryNameTakesNumbersAndWrongKindsWithoutHarm) {
    CAudioGame game(TwoSoundGame());
    QuietErrors();
    CallEveryName();
    // The stream name is the one string argument: a number is refused.
    VMValue stream = CallBuiltin("audio_create_stream", Args(1, false));
    // This report can only come from the stream call: the last row of the group, audio_debug, is a
    // checked name, and Reported emptied the text after it.
    EXPECT_TRUE(Reported("Illegal argument type"));
    EXPECT_EQ(stream.real, 0.0);
}

TEST_F(SoundBuiltins, EveryNameTakesNumbersAndWrongKindsWithTheLegacyLayerToo) {
    SPackGame legacy = TwoSoundGame();
    legacy.options.flags = 0;
    legacy.sounds[0].kind = 0;
    CAudioGame game(legacy);
    QuietErrors();
    // Confirms the choice of engine first; otherwise the calls below could pass while running the
    // newer engine a second time.
    EXPECT_EQ(CallBuiltin("audio_system", {}).real, 0.0);
    CallEveryName();
    // Sound 7 does not exist; sound_isplaying alone says nothing of it.
    EXPECT_EQ(CallBuiltin("sound_isplaying", Args(1, false, 7)).real, 0.0);
    EXPECT_EQ(CodeErrorState.lastError, "");
    CallBuiltin("sound_play", Args(1, false, 7));
    EXPECT_TRUE(Reported("Sound does not exist."));
    // 0.5 rounds to sound 0, which exists: no report.
    CallBuiltin("sound_loop", Args(1, false, 0.5));
    EXPECT_EQ(CodeErrorState.lastError, "");
    // sound_loop returns nothing, so the playing state is what shows that 0.5 reached sound 0.
    // CallEveryName left it stopped, as sound_stop and sound_stop_all follow sound_loop in the
    // group.
    EXPECT_EQ(CallBuiltin("sound_isplaying", Args(1, false, 0)).real, 1.0);
    CallBuiltin("sound_stop_all", {});
    EXPECT_EQ(CallBuiltin("sound_isplaying", Args(1, false, 0)).real, 0.0);
}

TEST_F(SoundBuiltins, CheckedPlayRefusesAStringOrAMissingArgument) {
    CAudioGame game(TwoSoundGame());
    QuietErrors();
    std::vector<VMValue*> args = Args(3, false);
    // Only the last of the three arguments has the wrong kind, so a check that looked at the first
    // one alone would fail here.
    VMValue_SetString(args[2], "loop");
    EXPECT_EQ(CallBuiltin("audio_play_sound", args).real, -1.0);
    EXPECT_TRUE(Reported("Illegal argument type"));
    EXPECT_EQ(CallBuiltin("audio_play_sound", Args(2, false)).real, -1.0);
    EXPECT_TRUE(Reported("Illegal argument count"));
    // The first voice number is still free: neither of the two refused calls above started a voice
    // or used up an id.
    EXPECT_EQ(CallBuiltin("audio_play_sound", Args(3, false, 0)).real, 400001.0);
}

TEST_F(SoundBuiltins, WithTheNewerEngineTheLegacyNamesAreSilentButThe3DOnesLookUp) {
    CAudioGame game(TwoSoundGame());
    QuietErrors();
    EXPECT_EQ(CallBuiltin("audio_system", {}).real, 1.0);
    EXPECT_EQ(CallBuiltin("sound_play", Args(1, false)).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CodeErrorState.lastError, "");
    EXPECT_FALSE(Audio_IsPlaying(0));
    // The result is undefined, not 0, so it differs from the legacy layer's answer for a sound
    // that is not playing.
    EXPECT_EQ(CallBuiltin("sound_isplaying", Args(1, false)).Kind(), KIND_UNDEFINED);
    CallBuiltin("sound_3d_set_sound_velocity", Args(4, false));
    EXPECT_TRUE(Reported("Sound does not exist."));
    CallBuiltin("sound_3d_set_sound_cone", Args(7, false));
    EXPECT_TRUE(Reported("Sound does not exist."));
}

// The game data still selects the newer engine; the second constructor argument overrides it. The
// answers are then those of the legacy column, such as -1 for a new emitter and "<undefined>" for
// sound 0, which the newer engine names snd_tone.
TEST_F(SoundBuiltins, AudioOffMeansNoNewerEngineWhateverTheGameChose) {
    CAudioGame game(TwoSoundGame(), true);
    EXPECT_EQ(CallBuiltin("audio_system", {}).real, 0.0);
    EXPECT_EQ(CallBuiltin("audio_emitter_create", {}).real, -1.0);
    VMValue name = CallBuiltin("audio_get_name", Args(1, false));
    EXPECT_STREQ(name.str, "<undefined>");
    VMValue_Free(&name);
}

// No game is loaded here, so these names must answer without either engine being set up.
TEST_F(SoundBuiltins, TheMultimediaCommandsAnswerAsAbsent) {
    std::vector<VMValue*> args = Args(1, true);
    // Args already stored "x" in this value. It is released before the next string takes its
    // place, and the same is done between the two commands.
    VMValue_Free(args[0]);
    VMValue_SetString(args[0], "status cdaudio mode");
    VMValue answer = CallBuiltin("MCI_command", args);
    ASSERT_EQ(answer.Kind(), KIND_STRING);
    EXPECT_STREQ(answer.str, "");
    VMValue_Free(&answer);
    VMValue_Free(args[0]);
    VMValue_SetString(args[0], "open \"x; rm -rf /\" type mpegvideo");
    answer = CallBuiltin("MCI_command", args);
    EXPECT_STREQ(answer.str, "");
    VMValue_Free(&answer);
    for (const char* name : {"cd_present", "cd_playing", "cd_number", "cd_length", "cd_track"})
        EXPECT_EQ(CallBuiltin(name, {}).real, 0.0) << name;
    EXPECT_EQ(CallBuiltin("cd_track_length", Args(1, false, 1)).real, 0.0);
}

TEST_F(SoundBuiltins, DeprecatedMusicNamesOnlySaySo) {
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(CallBuiltin("audio_music_is_playing", {}).real, 0.0);
    // The doubled line demands that each of the two calls writes its message and that nothing is
    // logged between them; a notice printed once would fail.
    const std::string line = "audio_music_is_playing :: deprecated function\n";
    const std::string log = areas_.Log();
    EXPECT_NE(log.find(line + line), std::string::npos);
    EXPECT_EQ(CallBuiltin("audio_stop_music", {}).Kind(), KIND_UNDEFINED);
}

// Each switch replaces the whole word instead of changing its own bit. From 2, audio_debug(1)
// gives 16 and not 18. audio_sync_group_debug(0) then gives 32 and not 48, so 0 switches it on.
// With 2 added the word is 34, and -1 clears it to 0, the 2 included.
TEST_F(SoundBuiltins, TheDebugSwitchesShareTheOverlayWord) {
    Debug_Flags() = 0x2;
    CallBuiltin("audio_debug", Args(1, false, 1));
    EXPECT_EQ(Debug_Flags(), 16);
    CallBuiltin("audio_sync_group_debug", Args(1, false, 0));
    EXPECT_EQ(Debug_Flags(), 32);
    Debug_Flags() |= 0x2;
    CallBuiltin("audio_sync_group_debug", Args(1, false, -1));
    EXPECT_EQ(Debug_Flags(), 0);
}

}  // namespace
