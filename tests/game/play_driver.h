// The input-only play driver: the real game, booted from its own data with the real netplay
// controller, started from its menu and played as a person plays it. A test gives only what a
// person gives (keys down and up, the mouse moved and clicked, text typed) and reads the state
// to choose its next press; nothing here writes an instance's position or state, or a global.
//
// Use it as a fixture:
//
//   class StartDoor : public game_test::PlayDriver {};
//   TEST_F(StartDoor, LeadsToLevel1) {
//       ASSERT_NO_FATAL_FAILURE(BootToTitle());      // SINGLE clicked, the intro skipped with X
//       Hold(kLeft);                                 // a closed loop: walk until past x 394
//       ASSERT_TRUE(Until([&] { return PlayerX() <= 394; }, 300));
//       Release(kLeft);
//       Tap(kEnter);                                 // the door button
//       ASSERT_TRUE(UntilRoom(res::room::rLevel, 600));
//       Screenshot("level1");                        // build/test/rooms/level1.png
//   }
//
// (WalkTo(392) and EnterDoorAt(392, res::room::rLevel) do the same in one call.) Time is
// counted in world frames: once the game runs, one Step is one lockstep frame of the
// controller (the input is sampled once in it), before that one engine step. Suites that still
// place state by hand (the character, bindings and script suites on the bare harness) are unit
// tests of one script or object; a test of the road a player takes uses this driver.
#pragma once

#include <functional>
#include <string>

#include "game/resource_index.h"
#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {

class PlayDriver : public GameHarness {
public:
    ~PlayDriver() override;

protected:
    // The game's default keys (Windows virtual-key codes).
    static constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kJump = 'Z', kAction = 'X',
                         kItem = 'C', kRun = 16, kBomb = 'F', kRope = 'A', kEnter = 32,
                         kEscape = 27, kReturn = 13;

    // The real data and controller, up to the main menu.
    void Boot();
    // SINGLE clicked on the menu: the game starts in the intro.
    void StartSingle();
    // The intro skipped as a player skips it (X, and X again once the explorer walks in): the
    // game is in the title room with the player standing.
    void SkipIntro();
    // The three above.
    void BootToTitle();

    // One world frame (see above); n of them; frames until `done` answers true, at most `limit`
    // (true when it did).
    void Step();
    void Wait(int frames);
    bool Until(const std::function<bool()>& done, int limit);
    bool UntilRoom(int room, int limit);

    void Hold(int key);
    void Release(int key);
    // A key held for `frames` world frames, then let go and one frame passed. A jump rises as
    // long as its key is held, up to about kFullJump frames.
    static constexpr int kFullJump = 10;
    void Tap(int key, int frames = 1);
    // Closed loops of a player's moves. Walks (holding Left or Right, let go a little before
    // the mark, as a player does) until the player stands still within 3 pixels of x; false
    // when it did not get there.
    bool WalkTo(double x, int limit = 600);
    // Walks to a door's middle at x and presses the door button: true once the game is in
    // `room` with its player there.
    bool EnterDoorAt(double x, int room);
    // The player stands or runs on the ground, with no fall under way.
    bool OnGround();
    // Frames until the player stands still (no speed left), at most `limit`.
    bool UntilStill(int limit = 60);
    // Holds Up on a ladder or rope until the player stops climbing higher (or stands on top).
    void ClimbUp(int limit = 400);
    // Holds toward `side` and jumps whenever the walk is stopped by a step (and again from a
    // ledge's edge the jump takes hold of), until x passes `to`; false when it did not.
    bool ClimbSteps(int side, double to, int limit = 300);
    // Beside a wall on `side` whose top is within a jump: a jump with the arrow held takes hold
    // of its edge, a second climbs over it; true once the player stands on top.
    bool ClimbOverLedge(int side);
    // Types the text a character a frame, as a person types it.
    void Type(const std::string& text);
    // A chat line as a player sends it: Return opens the chat, the line is typed, Return sends it.
    void Say(const std::string& line);
    // The mouse moved to the window pixel (x, y), pressed and let go there.
    void ClickWindow(int x, int y);
    // The same at a point of the menu's own coordinates (where the controller draws its
    // pages), found from where the controller reads the pointer.
    void ClickMenu(double x, double y);

    // State, read only.
    double Room();
    CObjectInstance* Player();  // the first oPlayer1, or null
    double PlayerX();
    double PlayerY();
    double Read(CObjectInstance* instance, const char* name) { return GetReal(instance, name); }
    double ReadOn(int object, const char* name);  // of the object's first instance, NaN if none
    double Global(const char* name) { return GetGlobalReal(name); }
    std::string GlobalText(const char* name);
    double ViewX(int view = 0);
    double ViewY(int view = 0);

    // The picture of the frame the software device shows now, kept as
    // build/test/rooms/<name>.png; false when it could not be written. With drawing off, one
    // frame is drawn for it first.
    bool Screenshot(const std::string& name);
    // Whether frames are drawn; on from the boot. A long walk that checks no picture runs
    // faster without (the game's Draw events then do not run).
    void DrawFrames(bool on);

    // The high-score room reached on foot: from a fresh boot through the title's scores door,
    // the player standing. Then up its ladder until the feet are above a ledge (y `above`), off
    // it toward `side` and along the ledge to the door's middle `door`; false when it did not
    // get there.
    void ToScores();
    bool OntoScoresLedge(double above, int side, double door);

private:
    bool gameDraws_ = true;  // the game's own draw switch while drawing is off
    double mouseScaleX_ = 0, mouseScaleY_ = 0, mouseOriginX_ = 0, mouseOriginY_ = 0;
};

}  // namespace game_test
