// The game test harness: the real game library and data (or an in-memory game built on the
// real manifests) run headless in this process, stepped frame by frame on a fake clock, with
// input injected as host events and replaceable pad and joystick sources, variables read and
// written by name, scripts swapped for recording stubs, and the netplay controller dp either
// real (in local play or driven by the test) or a stand-in (see EController).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/code/code_compiled.h"
#include "engine/code/vm_value.h"
#include "engine/host/clock.h"
#include "engine/io/gamepad_source.h"
#include "engine/io/joystick.h"
#include "tools/formpack/pack_game.h"

class CObjectInstance;

namespace game_test {

// Pads the harness answers for: four users, each present or not, with a state tests set.
class CFakePads : public IGamepadSource {
public:
    bool present[kGamepadUsers] = {};
    SGamepadState state[kGamepadUsers];
    bool Load() override { return true; }
    void Unload() override {}
    bool GetState(int user, SGamepadState* out) override;
    bool GetKind(int user, int* kind) override;
    void SetVibration(int, uint16_t, uint16_t) override {}
    bool TakeDeviceChange() override { return false; }
};

class CFakeJoysticks : public IJoystickSource {
public:
    bool present[kJoystickSlots] = {};
    SJoystickPosition position[kJoystickSlots];
    uint32_t caps[kJoystickSlots] = {};  // SJoystickCaps::caps; 16 gives a hat
    bool Position(int slot, SJoystickPosition* out) override;
    bool Caps(int slot, SJoystickCaps* out) override;
};

// What the netplay controller holds for the game each frame. The stand-in's dp instance (object
// 457) gets all of it before every frame. In local play the slots (players, active, local,
// followed) are written as a lobby would have left them, and each local slot's held buttons
// (down | pressed; the controller works out pressed, released and last itself) become keys
// held for the controller to sample: slot 0 on the game's default keys, slot 1 on a second
// scheme. Button words are per player.
struct SDpStandIn {
    int players = 1;
    int buttons = 15;               // the game's button count, which the queries check against
    std::vector<int> active = {1};  // p_active[i]
    std::vector<int> local = {1};   // p_local[i]
    int follow = 0;                 // the one slot whose p_follow flag is set
    std::vector<std::vector<uint32_t>> down = {{0}}, last = {{0}}, pressed = {{0}},
                                       released = {{0}};
};

// One call a recording stub saw.
struct SStubCall {
    std::string script;
    CObjectInstance* self;
    std::vector<double> arguments;   // reals; other kinds read as 0
    std::vector<std::string> texts;  // the texts among them; other kinds read as ""
};

class GameHarness : public ::testing::Test {
protected:
    void TearDown() override {
        Stop();
        RemoveSaveArea();
    }

    // The real game as the build packed it (data.win).
    void StartRealData();
    // A game built from the real manifests and changed by `edit` before packing; functions
    // added with AddEvent are part of its code table.
    void StartEdited(const std::function<void(SPackGame&)>& edit);
    // Adds a compiled function to the code table of the next start; answers its code index.
    int AddEvent(const char* name, TEventFunction code);
    void Stop();

    // Steps the game: the stand-in dp is written, then one frame runs. In local play a frame is
    // one lockstep frame: the controller samples the input and the world steps once (the
    // engine steps that freeze the world in between run inside); a room change asked for
    // since the last frame is taken first, as the end of the world's last step would have.
    void Frames(int count);

    CObjectInstance* Create(int object, float x, float y);
    // What a player's Create reads, at the values a run starts with (the run-state scripts set
    // them in the game): single play, sharing mode 0, no pvp or Kapala, the default style,
    // life, bombs and ropes 4 in slots 0-2. A room where players are made also needs oGlobals.
    void SetPlayerGlobals();
    int InstanceCount(int object);
    // The first instance of the object (instance_find's order), or null.
    CObjectInstance* First(int object);
    VMValue Get(CObjectInstance* instance, const char* name, int index = INT32_MIN);
    void Set(CObjectInstance* instance, const char* name, double value, int index = INT32_MIN);
    double GetReal(CObjectInstance* instance, const char* name, int index = INT32_MIN);
    double GetGlobalReal(const char* name);
    void SetGlobal(const char* name, double value);
    // A builtin called by name with real arguments, after a text one when given; the result
    // is the caller's to free.
    VMValue Call(const char* builtin, std::vector<double> arguments = {},
                 const char* firstText = nullptr);
    // The same for a builtin answering a real, and one answering a text.
    double CallReal(const char* builtin, std::vector<double> arguments = {},
                    const char* firstText = nullptr);
    std::string CallText(const char* builtin, std::vector<double> arguments = {});

    // Host events: keys by virtual-key code, the mouse in window pixels. A key's modifiers
    // (Shift 1, Alt 2, Control 4) are those it was pressed with; -1 leaves them to the
    // keyboard's state.
    void KeyDown(int key, int modifiers = -1);
    void KeyUp(int key, int modifiers = -1);
    // Printable text as the window's text input gives it.
    void TypeText(const std::string& text);
    void MouseMove(int x, int y);
    void MouseButton(int button, bool down);
    // Characters typed, as the window hands them over (UTF-8).
    void TextTyped(const std::string& text);

    // Replaces the script's compiled function by a stub that records its calls and hands back
    // its result untouched, or the real `answer` gives for the call when one is given; must
    // come before the start.
    void StubScript(const char* scriptName,
                    std::function<double(const SStubCall&)> answer = nullptr);
    const std::vector<SStubCall>& StubCalls() const;
    // Replaces the script's compiled function by a test's own; must come before the start.
    void ReplaceScript(const char* scriptName, TScriptFunction function);
    // Calls a script of the game by name as compiled code does; its result read as a real
    // (-12345 for another kind).
    double CallScript(const char* scriptName, CObjectInstance* self,
                      std::vector<double> arguments = {});

    // Which netplay controller runs; chosen before the start.
    //  - kLocalPlay: the real controller, its local play started by StartLocalPlay, so input
    //    reaches the game as in a played game. Chosen by PlayerRoom and the fixtures built on
    //    it (player, bases, terrain, traps, items, creatures, bosses, characters, chat), and by
    //    RunStateRoom and those built on it (run state, level generator, templates' level
    //    runs, scenes).
    //  - kReal: the real controller left to the test (the netplay suites, NetplayTest).
    //  - kStandIn: dp's events replaced by the stand-in's (stand_in_dp.cpp), its variables
    //    written from `dp` before every frame. Like every stand-in of the game tests (the
    //    features' event-less player among them), it is for unit tests of one script or
    //    object, never for a test of what a player does, which reaches its state by input and
    //    time. It stays for those that never read the controller's input and use neither
    //    fixture above (shared scripts, the terrain and template rooms on the bare harness, textui
    //    pages, boot, settings and screen keys). Not moved yet, though they script input: bindings
    //    (the queries' own tests write the published words) and character (its step fixture writes
    //    each frame's words). Chosen by a suite's fixture over RunStateRoom's local play: the
    //    editor and splash page (the window cursor they set, which the controller's game cursor
    //    replaces), endings (three players, more than local play's two slots) and screen
    //    redraw (presses in back-to-back frames, which a sampled button cannot give); over
    //    PlayerRoom's: the effects replay (a digest of every instance, which the start-up's
    //    screen, music and gamepad objects would join).
    enum class EController { kStandIn, kLocalPlay, kReal };
    EController controller = EController::kStandIn;
    SDpStandIn dp;
    // In local play: ends the boot in the netplay room and starts a local game of two slots
    // (the second one idle until a test makes it active) through the controller's quick play,
    // which runs the game's start and goes to the room after the netplay room.
    void StartLocalPlay();
    CFakePads pads;
    CFakeJoysticks joysticks;
    host::FakeClock clock{1'000'000};
    // The stand-in desktop of the run: as small as the game's picture, so that the window is
    // drawn at scale 1 (a scaled window's clearing and stretching were most of a test's
    // drawing). Tests of the window's own scale and size choose a wider one.
    int displayWidth = 320, displayHeight = 240;
    // The run's save area, a folder of the test's own made empty at the start; files the game
    // reads there are written by the test before the start.
    std::string SaveArea() const;
    void WriteSaved(const std::string& name, const std::string& text) const;
    std::string ReadSaved(const std::string& name) const;  // "" when the file is missing
    bool Saved(const std::string& name) const;
    // Deletes the save area; the next use makes a new, empty one.
    void RemoveSaveArea();

private:
    void Begin(std::vector<uint8_t> image);
    void WriteDp();
    void EngineStep();
    void WriteLocalPlaySlots();
    void HoldLocalPlayKeys();
    void LocalPlayFrame();

    std::vector<SCompiledCodeEntry> extraEntries_;
    std::vector<std::string> extraNames_;
    std::vector<std::pair<std::string, TScriptFunction>> replaced_;
    std::vector<uint8_t> image_;
    bool running_ = false;
    host::Clock* previousClock_ = nullptr;
    IGamepadSource* previousPads_ = nullptr;
    IJoystickSource* previousJoysticks_ = nullptr;
    std::optional<std::string> previousSavePrefix_;
    mutable std::string saveArea_;
    std::vector<std::vector<int>> schemeKeys_;  // each scheme's key for each button
    std::vector<uint32_t> heldWords_;           // the buttons held as keys, per local slot
    bool localPlaying_ = false;                 // StartLocalPlay has started the game
    // The builtins Call has found by name this run: a frame looks for the controller a dozen
    // times, and each lookup by name walks the scripts' names first.
    std::map<std::string, int, std::less<>> builtinIds_;
};

}  // namespace game_test
