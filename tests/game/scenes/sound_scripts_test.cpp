// The effect and music scripts on the null audio device: what starts, at which gain, and which
// track each room chooses.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using gm::Value;

// Runs the sound scripts by name in a small room and judges them by their return value, by the
// builtin calls recorded and by whether a sound is really playing. Start comes first in each test,
// because it fills the globals the scripts read; a test that needs two players sets dp before it.
// At and Playing then start and probe effects, while Calls picks one builtin out of the record.
// MusicByRoom builds on the same fixture, answers the room queries itself and turns the recorded
// calls into short lists to compare.
class SoundScripts : public SharedScriptsTest {
protected:
    // Not virtual: MusicByRoom hides it with a Start of its own and calls this one by its
    // qualified name.
    void Start() {
        StartRoom(640, 480);
        for (const char* name : {"sounds", "soundVolume", "music", "musicVolume"})
            gm::SetGlobal(name, 1);
        gm::SetGlobal("musicVol", 18);
        gm::SetGlobal("dp_index", 0);
        gm::SetGlobal("levelType", 0);
        // The scripts are given tracks through these globals, so a test can put a short effect in
        // a track's place by setting one global after Start.
        const std::pair<const char*, int> tracks[] = {
            {"musCave", res::sound::mus_cave},       {"musTitle", res::sound::mus_title},
            {"musLush", res::sound::mus_lush},       {"musIce", res::sound::mus_ice},
            {"musBoss", res::sound::mus_boss},       {"musTemple", res::sound::mus_temple},
            {"musCredits", res::sound::mus_credits}, {"musVictory", res::sound::mus_victory}};
        for (const auto& [name, sound] : tracks)
            gm::SetGlobal(name, sound);
    }
    // Starts and stops reach the voices in the frame's audio update.
    bool Playing(int sound) {
        // Each query therefore costs one frame, also when the expected answer is false.
        Frames(1);
        return CallReal("audio_is_playing", {double(sound)}) > 0.5;
    }
    // The calls are copied in the order they were made, so the result stays valid after Recorded()
    // is cleared.
    std::vector<SBuiltinCall> Calls(const char* name) {
        std::vector<SBuiltinCall> calls;
        for (const SBuiltinCall& call : Recorded())
            if (call.name == name) calls.push_back(call);
        return calls;
    }
    // Views 0 and 1 side by side: view 0 at the origin, view 1 at x 320.
    void PlaceViews() {
        // The last argument is the view's index in the array variable.
        gm::Set(self_, "view_xview", 0, 0);
        gm::Set(self_, "view_yview", 0, 0);
        gm::Set(self_, "view_xview", 320, 1);
        gm::Set(self_, "view_yview", 0, 1);
    }
    // Passes no range, so the script's own 200 applies. The answer is the voice started, or 0 when
    // nothing was.
    double At(double x, double y) {
        return Run("playSoundAt", self_, {res::sound::snd_jump, x, y}).Real();
    }
};

TEST_F(SoundScripts, FallOffRunsQuadraticallyFromTheFollowedViewsEdge) {
    dp.players = 2;
    dp.active = dp.local = {1, 1};
    // Slot 1 listens through view 1, whose left edge is x 320. Points below that count as outside,
    // although view 0 shows them.
    dp.follow = 1;
    Start();
    PlaceViews();
    // A recorded builtin is noted and not carried out. Only the gain is taken over here; the play
    // calls still run, and Playing can find their voices.
    Record({"audio_sound_gain"});
    // Inside view 1 (x 320 ... 640): full gain, none set.
    EXPECT_GT(At(400, 100), 0);
    EXPECT_TRUE(Playing(res::sound::snd_jump));
    EXPECT_TRUE(Recorded().empty());
    // Half a pixel outside keeps full gain.
    EXPECT_GT(At(319.5, 100), 0);
    // The plain formula would give 1 - (0.5 / 200)², just under 1, and would show up here as a
    // gain call.
    EXPECT_TRUE(Recorded().empty());
    // The gain is 1 - (d / 200)², with d measured from the edge at 320. For x 220, d is 100 and
    // the gain 1 - 0.25 = 0.75; for x 121, d is 199 and 199 / 200 = 0.995.
    const std::pair<double, double> outside[] = {{220, 0.75}, {121, 1 - 0.995 * 0.995}};
    for (const auto& [x, gain] : outside) {
        Recorded().clear();
        const double voice = At(x, 100);
        ASSERT_EQ(Recorded().size(), 1u) << x;
        // The gain goes to the voice just started, not to the sound, so other voices of the same
        // effect keep theirs. The third argument, 0, sets it at once without a fade.
        EXPECT_EQ(Recorded()[0].args[0], voice);
        EXPECT_NEAR(Recorded()[0].args[1], gain, 1e-12) << x;
        EXPECT_EQ(Recorded()[0].args[2], 0);
    }
    // At the range nothing is heard; a range given as the fourth argument replaces 200.
    CallReal("audio_stop_all");
    // x 120 is exactly 200 left of the edge, where the formula reaches 0, so no voice is started
    // at all. The next line does the same below the view.
    EXPECT_EQ(At(120, 100), 0);
    EXPECT_EQ(At(400, 440), 0);
    EXPECT_FALSE(Playing(res::sound::snd_jump));
    // The point that gave 0.75 above is 100 outside, which is the whole of a range of 100.
    EXPECT_EQ(Run("playSoundAt", self_, {res::sound::snd_jump, 220, 100, 100}).Real(), 0);
    // A sound of -1 answers 0 even at a point with full gain.
    EXPECT_EQ(Run("playSoundAt", self_, {-1, 400, 100}).Real(), 0);
    // Followed by slot 0 the listening view is view 0.
    dp.follow = 0;
    Frames(1);
    // Placed again after the frame, so that the positions hold whatever the frame did to the
    // views.
    PlaceViews();
    Recorded().clear();
    // x 100 is inside view 0 but 220 left of view 1, beyond the range: a sound here proves that
    // the listening view has changed.
    EXPECT_GT(At(100, 100), 0);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(SoundScripts, VolumeBelowOneScalesAndZeroSilencesAllButTheLifeSound) {
    Start();
    Record({"audio_sound_gain"});
    gm::SetGlobal("soundVolume", 0.5);
    // Inside the view the distance leaves the gain at 1, yet the volume of 0.5 now has to be set
    // on the voice.
    At(100, 100);
    At(420, 100);  // 100 outside view 0
    ASSERT_EQ(Recorded().size(), 2u);
    EXPECT_EQ(Recorded()[0].args[1], 0.5);
    // Distance and volume multiply: 0.75 * 0.5 = 0.375.
    EXPECT_EQ(Recorded()[1].args[1], 0.375);

    CallReal("audio_stop_all");
    Recorded().clear();
    gm::SetGlobal("soundVolume", 0);
    const Value untouched = Run("playSound", self_, {res::sound::snd_jump});
    // playSound gives no value when it is silenced, where the other scripts give 0.
    EXPECT_TRUE(untouched.IsUndefined());
    EXPECT_EQ(At(100, 100), 0);
    EXPECT_EQ(Run("playSoundStash", self_, {res::sound::snd_jump, -1}).Real(), 0);
    EXPECT_FALSE(Playing(res::sound::snd_jump));
    // The life sound still starts a voice at volume 0 and turns it down to gain 0, so it counts as
    // playing though it can't be heard.
    const double voice = Run("playSoundLife", self_, {res::sound::snd_jump, -1}).Real();
    EXPECT_TRUE(Playing(res::sound::snd_jump));
    // One gain call in all: the three silenced scripts above made none.
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].args[0], voice);
    EXPECT_EQ(Recorded()[0].args[1], 0);

    // Effects off: the three positional and player sounds answer 0, playSound nothing.
    CallReal("audio_stop_all");
    // Full volume again, so that the switch alone explains the silence below.
    gm::SetGlobal("soundVolume", 1);
    gm::SetGlobal("sounds", 0);
    EXPECT_TRUE(Run("playSound", self_, {res::sound::snd_jump}).IsUndefined());
    EXPECT_EQ(At(100, 100), 0);
    EXPECT_EQ(Run("playSoundStash", self_, {res::sound::snd_jump, -1}).Real(), 0);
    EXPECT_EQ(Run("playSoundLife", self_, {res::sound::snd_jump, -1}).Real(), 0);
    // playSound wants a whole 1; the others take anything above a half.
    gm::SetGlobal("sounds", 0.9);
    EXPECT_TRUE(Run("playSound", self_, {res::sound::snd_jump}).IsUndefined());
    // Has to come before At, which starts the same sound.
    EXPECT_FALSE(Playing(res::sound::snd_jump));
    EXPECT_GT(At(100, 100), 0);
}

TEST_F(SoundScripts, StashAndLifeSoundsPlayWhereTheLocalPlayerSharesThem) {
    dp.players = 2;
    dp.active = dp.local = {1, 1};
    Start();
    // Players are numbered from 1 here and slots from 0: player 2 is slot 1, and -1 names no
    // particular player. With slot 0 followed, player 2 is heard only when empathy shares the
    // sound; for the life sound an empathy of 2 does not.
    struct Case {
        double empathy;
        const char* script;
        double player;
        bool plays;
    } cases[] = {
        {0, "playSoundStash", 2, false}, {1, "playSoundStash", 2, true},
        {0, "playSoundStash", 1, true},  {0, "playSoundStash", -1, true},
        {0, "playSoundLife", 2, false},  {2, "playSoundLife", 2, false},
        {1, "playSoundLife", 2, true},   {0, "playSoundLife", 1, true},
    };
    for (const Case& c : cases) {
        // Without this a coin sound left over from the row before could pass for one started by
        // this row.
        CallReal("audio_stop_all");
        gm::SetGlobal("empathy", c.empathy);
        const double voice = Run(c.script, self_, {res::sound::snd_coin, c.player}).Real();
        EXPECT_EQ(Playing(res::sound::snd_coin), c.plays) << c.script << c.empathy << c.player;
        EXPECT_EQ(voice > 0, c.plays) << c.script << c.empathy << c.player;
    }
    // The stash sound asks the followed slot, the life sound dp_index.
    dp.follow = 1;
    Frames(1);
    gm::SetGlobal("empathy", 0);
    CallReal("audio_stop_all");
    // Slot 1 is followed while dp_index is still 0, so player 2's stash sound plays and the life
    // sound does not until dp_index becomes 1.
    EXPECT_GT(Run("playSoundStash", self_, {res::sound::snd_coin, 2}).Real(), 0);
    EXPECT_EQ(Run("playSoundLife", self_, {res::sound::snd_coin, 2}).Real(), 0);
    gm::SetGlobal("dp_index", 1);
    EXPECT_GT(Run("playSoundLife", self_, {res::sound::snd_coin, 2}).Real(), 0);
}

TEST_F(SoundScripts, PlayMusicStartsATrackOnceAtTheMusicVolume) {
    // Any sound index serves as a track; streamed music lies beside the game program only.
    Start();
    // stopAllMusic is given no sound. The two effects take the place of tracks in the globals, and
    // it is expected to silence them below.
    gm::SetGlobal("musCave", res::sound::snd_coin);
    gm::SetGlobal("musIce", res::sound::snd_jump);
    Record({"audio_sound_gain"});
    const double voice = Run("playMusic", self_, {res::sound::snd_coin, 1}).Real();
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(Playing(res::sound::snd_coin));
    // At music volume 1 the voice keeps its own gain and no call is made.
    EXPECT_TRUE(Recorded().empty());
    // Already playing: nothing new, no value.
    EXPECT_TRUE(Run("playMusic", self_, {res::sound::snd_coin, 1}).IsUndefined());
    // Clears the way for the next start, as a track that is still playing would be left alone.
    Run("stopAllMusic", self_);
    EXPECT_FALSE(Playing(res::sound::snd_coin));

    gm::SetGlobal("musicVolume", 0.4);
    Run("playMusic", self_, {res::sound::snd_jump, 0});
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(Recorded()[0].args[1], 0.4);
    Run("stopAllMusic", self_);
    // The music switch needs a whole 1, so 0.9 is off even at full volume; with the switch on, a
    // volume of 0 starts nothing either.
    const std::pair<double, double> gated[] = {{0.9, 1.0}, {1.0, 0.0}};
    for (const auto& [music, volume] : gated) {
        gm::SetGlobal("music", music);
        gm::SetGlobal("musicVolume", volume);
        EXPECT_TRUE(Run("playMusic", self_, {res::sound::snd_jump, 1}).IsUndefined());
        EXPECT_FALSE(Playing(res::sound::snd_jump));
    }
}

// The room and level queries answer from the test's own room name and level flag.
class MusicByRoom : public SoundScripts {
protected:
    std::string roomName;
    bool inLevel = false;
    void Start(bool record = true) {
        StubScript("SS_SetSoundFreq");
        // The stubs capture the fixture and read roomName and inLevel at each call, so a test can
        // change rooms between runs without stubbing again.
        StubScript("isRoom", [this](const SStubCall& call) {
            return call.texts.at(0) == roomName ? 1.0 : 0.0;
        });
        StubScript("isLevel", [this](const SStubCall&) { return inLevel ? 1.0 : 0.0; });
        SoundScripts::Start();
        // Passing false leaves these builtins working, for a test that needs real voices before it
        // starts recording.
        if (record) Record({"audio_play_sound", "audio_stop_sound", "audio_sound_gain"});
    }
    // The (sound, rate) of the rate calls since the last look.
    std::vector<std::pair<double, double>> Rates() {
        std::vector<std::pair<double, double>> rates;
        // The list of stub calls is not cleared between looks; seenStubCalls_ marks how far it has
        // been read. Calls of isRoom and isLevel lie in the same list and are passed over.
        for (size_t k = seenStubCalls_; k < StubCalls().size(); ++k)
            if (StubCalls()[k].script == "SS_SetSoundFreq")
                rates.emplace_back(StubCalls()[k].arguments.at(0), StubCalls()[k].arguments.at(1));
        // Moves past everything seen, so a call whose result is dropped serves to forget earlier
        // rates.
        seenStubCalls_ = StubCalls().size();
        return rates;
    }
    size_t seenStubCalls_ = 0;
    // The (sound, loop) of every start, and the sounds stopped.
    std::vector<std::pair<double, double>> Started() {
        std::vector<std::pair<double, double>> started;
        // The arguments are sound, priority and loop; the priority is left out.
        for (const SBuiltinCall& call : Calls("audio_play_sound"))
            started.emplace_back(call.args[0], call.args[2]);
        return started;
    }
    std::vector<double> Stopped() {
        std::vector<double> stopped;
        for (const SBuiltinCall& call : Calls("audio_stop_sound"))
            stopped.push_back(call.args[0]);
        return stopped;
    }
    // The scripts look at the active flag as well as the instance, which is why it is set here and
    // switched off again in the fade cases.
    CObjectInstance* ActivePlayer() {
        CObjectInstance* player = Create(res::object::oPlayer, 0, 0);
        gm::Set(player, "active", 1);
        return player;
    }
};

TEST_F(MusicByRoom, EachRoomStartsItsTrackLooping) {
    using Starts = std::vector<std::pair<double, double>>;
    Start();
    // levelType picks the area's track inside a level: 1 lush, 2 ice, 3 temple, and 0 or 4 the
    // cave track. The named rooms with boss music need no level.
    struct Case {
        const char* room;
        bool level;
        double levelType;
        Starts started;
    } cases[] = {
        {"rSun", false, 0, {{res::sound::mus_boss, 1}}},
        {"rMoon", false, 0, {{res::sound::mus_boss, 1}}},
        {"rStars", false, 0, {{res::sound::mus_boss, 1}}},
        {"rLevel", true, 0, {{res::sound::mus_cave, 1}}},
        {"rLevel", true, 1, {{res::sound::mus_lush, 1}}},
        {"rLevel", true, 2, {{res::sound::mus_ice, 1}}},
        {"rLevel", true, 3, {{res::sound::mus_temple, 1}}},
        {"rLevel", true, 4, {{res::sound::mus_cave, 1}}},
        {"rRorir", true, 1, {}},  // nobody active: no boss track
        {"rRorir", false, 0, {}},
        {"rOlmec", false, 0, {}},
        {"rTitle", false, 0, {}},
    };
    for (const Case& c : cases) {
        roomName = c.room;
        inLevel = c.level;
        gm::SetGlobal("levelType", c.levelType);
        Recorded().clear();
        Run("startMusic", self_);
        EXPECT_EQ(Started(), c.started) << c.room << " " << c.levelType;
        // The title room starts nothing and is the one room here where a track is stopped.
        EXPECT_EQ(Stopped(), roomName == "rTitle" ? std::vector<double>{res::sound::mus_title}
                                                  : std::vector<double>{})
            << c.room;
    }
    // With a player in play the Rorir's room has the boss track.
    roomName = "rRorir";
    inLevel = true;
    CObjectInstance* player = ActivePlayer();
    Recorded().clear();
    // Forgets the rates set by the rooms above.
    Rates();
    Run("startMusic", self_);
    EXPECT_EQ(Started(), (Starts{{res::sound::mus_boss, 1}}));
    EXPECT_EQ(Rates(), (std::vector<std::pair<double, double>>{{res::sound::mus_boss, 44100}}));

    // The fade asks the area first, then the room; outside a level it does nothing.
    const struct {
        bool level;
        double levelType;
        bool active;
        std::vector<std::pair<double, double>> rates;
    } fades[] = {
        {true, 2, false, {{res::sound::mus_ice, -101}}},
        {true, 0, true, {{res::sound::mus_boss, -101}}},
        {true, 0, false, {}},
        {false, 1, true, {}},
    };
    for (const auto& fade : fades) {
        inLevel = fade.level;
        gm::SetGlobal("levelType", fade.levelType);
        gm::Set(player, "active", fade.active);
        Run("scrMusicFade", self_);
        EXPECT_EQ(Rates(), fade.rates) << fade.levelType << fade.active;
    }
    roomName = "rLevel";
    gm::SetGlobal("levelType", 0);
    inLevel = true;
    // The player is active again from the last row, yet an ordinary level fades the cave track:
    // the flag matters only in the Rorir's room.
    Run("scrMusicFade", self_);
    EXPECT_EQ(Rates(), (std::vector<std::pair<double, double>>{{res::sound::mus_cave, -101}}));
}

TEST_F(MusicByRoom, ACustomLevelNamesItsTrackExactly) {
    Start();
    CObjectInstance* loader = Create(res::object::oLoadLevel, 0, 0);
    roomName = "rLoadLevel";
    inLevel = true;
    // The level type stays 0, so a lush or ice track can only come from the loader's name. Case
    // counts: "lush" falls back to the cave track. "BOSS" starts nothing while no player is
    // active.
    const std::pair<const char*, std::vector<std::pair<double, double>>> cases[] = {
        {"LUSH", {{res::sound::mus_lush, 1}}},     {"ICE", {{res::sound::mus_ice, 1}}},
        {"TEMPLE", {{res::sound::mus_temple, 1}}}, {"CAVE", {{res::sound::mus_cave, 1}}},
        {"lush", {{res::sound::mus_cave, 1}}},     {"BOSS", {}},
    };
    for (const auto& [name, started] : cases) {
        gm::Set(loader, "music", name);
        Recorded().clear();
        Run("startMusic", self_);
        EXPECT_EQ(Started(), started) << name;
    }
    // The loader still says "BOSS" from the last case; an active player is all that was lacking.
    ActivePlayer();
    Recorded().clear();
    Run("startMusic", self_);
    EXPECT_EQ(Started(), (std::vector<std::pair<double, double>>{{res::sound::mus_boss, 1}}));
}

TEST_F(MusicByRoom, RefadingMovesOnlyThePlayingTracksAndCrossingZeroStartsOrStops) {
    Start(false);
    roomName = "rSun";
    // Two tracks really playing (effects standing in for the streamed music), then the
    // starts, stops and gains are only recorded.
    gm::SetGlobal("musLush", res::sound::snd_coin);
    gm::SetGlobal("musVictory", res::sound::snd_jump);
    Call("audio_play_sound", {res::sound::snd_coin, 0, 1});
    Call("audio_play_sound", {res::sound::snd_jump, 0, 1});
    // The starts must reach the voices before the builtins are taken over, or neither track would
    // count as playing.
    Frames(1);
    Record({"audio_play_sound", "audio_stop_sound", "audio_sound_gain"});
    // The arguments are the old and the new volume. Both are above 0, so the playing tracks glide
    // to 0.8 over 300 milliseconds and the room's own track, which isn't playing, is not started.
    Run("refadeMusic", self_, {0.5, 0.8});
    std::vector<std::vector<double>> gains;
    for (const SBuiltinCall& call : Calls("audio_sound_gain"))
        gains.push_back(call.args);
    EXPECT_EQ(gains, (std::vector<std::vector<double>>{{res::sound::snd_coin, 0.8, 300},
                                                       {res::sound::snd_jump, 0.8, 300}}));
    EXPECT_TRUE(Started().empty());

    Recorded().clear();
    // From 0 to 0 crosses nothing, so no builtin is called.
    Run("refadeMusic", self_, {0, 0});
    EXPECT_TRUE(Recorded().empty());
    // Leaving 0 starts the track startMusic would choose for rSun.
    Run("refadeMusic", self_, {0, 0.5});
    EXPECT_EQ(Started(), (std::vector<std::pair<double, double>>{{res::sound::mus_boss, 1}}));
    Recorded().clear();
    Run("refadeMusic", self_, {0.5, 0});
    // Reaching 0 stops all eight tracks, playing or not. The order is part of the comparison; the
    // two effects stand at the places of the lush and the victory track.
    EXPECT_EQ(Stopped(), (std::vector<double>{res::sound::mus_title, res::sound::mus_cave,
                                              res::sound::snd_coin, res::sound::mus_ice,
                                              res::sound::mus_temple, res::sound::mus_boss,
                                              res::sound::snd_jump, res::sound::mus_credits}));
}

}  // namespace
}  // namespace game_test
