// The input-only play driver: boot, world frames, keys and clicks, read-only state and the
// screenshot.
#include "tests/game/play_driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/base/run_state.h"
#include "engine/graphics/graphics_hooks.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

constexpr int kBootLimit = 60;            // engine steps the start-up rooms take to the menu
constexpr int kStepsPerWorldFrame = 100;  // a lockstep frame or a room change comes within these
// Where SINGLE stands on the main menu: the menu's column is centred on x 160, its first entry
// at y 80, 8 pixels high.
constexpr double kSingleX = 160, kSingleY = 84;
// The title's door to the high-score room, and the ladder to that room's ledges.
constexpr double kScoresDoorInTitle = 440, kScoresLadder = 56;

}  // namespace

void PlayDriver::Boot() {
    controller = EController::kReal;
    StartRealData();
    for (int k = 0; k < kBootLimit && Room() != res::room::rm_dp; ++k)
        GameHarness::Frames(1);
    ASSERT_EQ(Room(), res::room::rm_dp) << "the boot did not reach the menu";
    // The menu takes its first pointer position and its layout in its first drawn frames.
    Wait(12);
}

void PlayDriver::StartSingle() {
    ClickMenu(kSingleX, kSingleY);
    ASSERT_TRUE(UntilRoom(res::room::rIntro, 200)) << "SINGLE did not start the game";
}

void PlayDriver::SkipIntro() {
    // One press ends the narration; once the explorer walks in, a second leaves for the title.
    Wait(30);
    Tap(kAction);
    ASSERT_TRUE(Until([&] { return First(res::object::oPDummy3) != nullptr; }, 400));
    Tap(kAction);
    ASSERT_TRUE(UntilRoom(res::room::rTitle, 400));
    ASSERT_TRUE(Until([&] { return Player() != nullptr; }, 30));
    // The arrival lands on the floor within a few frames.
    Wait(15);
}

void PlayDriver::BootToTitle() {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(StartSingle());
    ASSERT_NO_FATAL_FAILURE(SkipIntro());
}

void PlayDriver::Step() {
    CObjectInstance* self = First(res::object::dp);
    if (!self || gm::GetReal(self, "ingame") < 0.5) {
        GameHarness::Frames(1);
        return;
    }
    const double frame = gm::GetReal(self, "frame"), room = Room();
    for (int k = 0; k < kStepsPerWorldFrame && g_RunGlobals.running; ++k) {
        GameHarness::Frames(1);
        self = First(res::object::dp);
        if (!self || gm::GetReal(self, "ingame") < 0.5) return;
        if (gm::GetReal(self, "frame") != frame || Room() != room) return;
    }
    ADD_FAILURE() << "no world frame in " << kStepsPerWorldFrame << " engine steps";
}

void PlayDriver::Wait(int frames) {
    for (int k = 0; k < frames && g_RunGlobals.running; ++k)
        Step();
}

bool PlayDriver::Until(const std::function<bool()>& done, int limit) {
    for (int k = 0; k < limit && g_RunGlobals.running; ++k) {
        if (done()) return true;
        Step();
    }
    return done();
}

bool PlayDriver::UntilRoom(int room, int limit) {
    return Until([&] { return Room() == room; }, limit);
}

void PlayDriver::Hold(int key) {
    KeyDown(key);
}

void PlayDriver::Release(int key) {
    KeyUp(key);
}

void PlayDriver::Tap(int key, int frames) {
    KeyDown(key);
    Wait(frames);
    KeyUp(key);
    Step();
}

bool PlayDriver::WalkTo(double x, int limit) {
    constexpr double kClose = 3, kSlide = 2;  // a walk slides on about this far once let go
    for (int attempt = 0; attempt < 4 && Player(); ++attempt) {
        const double from = PlayerX();
        if (std::fabs(x - from) <= kClose) break;
        const int key = x < from ? kLeft : kRight;
        Hold(key);
        Until(
            [&] {
                const double now = PlayerX();
                return std::isnan(now) || (key == kLeft ? now <= x + kSlide : now >= x - kSlide);
            },
            limit);
        Release(key);
        UntilStill();
    }
    return Player() && std::fabs(x - PlayerX()) <= kClose;
}

bool PlayDriver::EnterDoorAt(double x, int room) {
    if (!WalkTo(x)) return false;
    Tap(kEnter);
    return UntilRoom(room, 300) && Until([&] { return Player() != nullptr; }, 60);
}

bool PlayDriver::OnGround() {
    constexpr double kStanding = 10, kRunning = 11;
    CObjectInstance* player = Player();
    if (!player) return false;
    const double state = Read(player, "state");
    return (state == kStanding || state == kRunning) && std::fabs(Read(player, "yVel")) < 0.01;
}

bool PlayDriver::UntilStill(int limit) {
    return Until(
        [&] {
            CObjectInstance* player = Player();
            return !player || (std::fabs(Read(player, "xVel")) < 0.01 &&
                               std::fabs(Read(player, "yVel")) < 0.01);
        },
        limit);
}

void PlayDriver::ClimbUp(int limit) {
    Hold(kUp);
    double highest = PlayerY();
    int still = 0;
    for (int k = 0; k < limit && Player() && still < 8; ++k) {
        Step();
        if (!Player()) break;
        if (PlayerY() < highest) {
            highest = PlayerY();
            still = 0;
        } else {
            ++still;
        }
    }
    Release(kUp);
}

bool PlayDriver::ClimbSteps(int side, double to, int limit) {
    constexpr double kHanging = 23;
    Hold(side);
    double last = PlayerX();
    int stuck = 0;
    bool there = false;
    for (int k = 0;
         k < limit && Player() && !(there = side == kRight ? PlayerX() >= to : PlayerX() <= to);
         ++k) {
        Step();
        if (!Player()) break;
        stuck = std::fabs(PlayerX() - last) < 0.5 ? stuck + 1 : 0;
        last = PlayerX();
        if (stuck >= 2 && OnGround()) Tap(kJump, kFullJump);
        if (Read(Player(), "state") == kHanging) Tap(kJump, kFullJump);
    }
    Release(side);
    UntilStill();
    return there;
}

bool PlayDriver::ClimbOverLedge(int side) {
    constexpr double kHanging = 23;
    Hold(side);
    Tap(kJump, kFullJump);
    const bool hung = Until([&] { return Player() && Read(Player(), "state") == kHanging; }, 40);
    if (hung) Tap(kJump, kFullJump);
    const bool up = hung && Until([&] { return OnGround(); }, 60);
    Release(side);
    return up;
}

void PlayDriver::Type(const std::string& text) {
    for (char c : text) {
        TextTyped(std::string(1, c));
        Step();
    }
}

void PlayDriver::Say(const std::string& line) {
    // The chat reads its line in the controller's draw events, so they run while it types.
    const bool drawing = g_RunGlobals.drawEventsEnabled;
    if (!drawing) DrawFrames(true);
    Tap(kReturn);
    Type(line);
    Tap(kReturn);
    if (!drawing) DrawFrames(false);
}

void PlayDriver::ClickWindow(int x, int y) {
    MouseMove(x, y);
    Step();
    MouseButton(1, true);
    Step();
    MouseButton(1, false);
    Step();
}

void PlayDriver::ClickMenu(double x, double y) {
    if (mouseScaleX_ <= 0) {
        // Two points of the window, and where the controller's pointer reads them.
        MouseMove(0, 0);
        Step();
        mouseOriginX_ = ReadOn(res::object::dp, "ui_mouse_x");
        mouseOriginY_ = ReadOn(res::object::dp, "ui_mouse_y");
        MouseMove(200, 200);
        Step();
        mouseScaleX_ = (ReadOn(res::object::dp, "ui_mouse_x") - mouseOriginX_) / 200;
        mouseScaleY_ = (ReadOn(res::object::dp, "ui_mouse_y") - mouseOriginY_) / 200;
        ASSERT_GT(mouseScaleX_, 0);
        ASSERT_GT(mouseScaleY_, 0);
    }
    ClickWindow(int(std::lround((x - mouseOriginX_) / mouseScaleX_)),
                int(std::lround((y - mouseOriginY_) / mouseScaleY_)));
}

double PlayDriver::Room() {
    return ReadOn(res::object::dp, "room");
}

CObjectInstance* PlayDriver::Player() {
    return First(res::object::oPlayer1);
}

double PlayDriver::PlayerX() {
    CObjectInstance* player = Player();
    return player ? GetReal(player, "x") : std::numeric_limits<double>::quiet_NaN();
}

double PlayDriver::PlayerY() {
    CObjectInstance* player = Player();
    return player ? GetReal(player, "y") : std::numeric_limits<double>::quiet_NaN();
}

double PlayDriver::ReadOn(int object, const char* name) {
    CObjectInstance* instance = First(object);
    return instance ? GetReal(instance, name) : std::numeric_limits<double>::quiet_NaN();
}

std::string PlayDriver::GlobalText(const char* name) {
    return gm::Global(name).Str();
}

double PlayDriver::ViewX(int view) {
    CObjectInstance* self = First(res::object::dp);
    return self ? GetReal(self, "view_xview", view) : std::numeric_limits<double>::quiet_NaN();
}

double PlayDriver::ViewY(int view) {
    CObjectInstance* self = First(res::object::dp);
    return self ? GetReal(self, "view_yview", view) : std::numeric_limits<double>::quiet_NaN();
}

void PlayDriver::DrawFrames(bool on) {
    // The controller switches draw events back on each time it wakes the world after a frozen
    // step, so while drawing is off the game's own switch sets a stand-in, taken up again when
    // drawing comes back on.
    bool*& hook = Graphics_Hooks().drawEventsEnabled;
    if (!on) {
        if (hook != &gameDraws_) {
            gameDraws_ = g_RunGlobals.drawEventsEnabled;
            hook = &gameDraws_;
        }
        g_RunGlobals.drawEventsEnabled = false;
        return;
    }
    if (hook == &gameDraws_) hook = &g_RunGlobals.drawEventsEnabled;
    g_RunGlobals.drawEventsEnabled = true;
}

PlayDriver::~PlayDriver() {
    bool*& hook = Graphics_Hooks().drawEventsEnabled;
    if (hook == &gameDraws_) hook = &g_RunGlobals.drawEventsEnabled;
}

bool PlayDriver::Screenshot(const std::string& name) {
    if (!g_RunGlobals.drawEventsEnabled) {
        DrawFrames(true);
        Step();
        DrawFrames(false);
    }
    const std::string file = name + ".png";
    CallReal("screen_save", {}, file.c_str());
    if (!Saved(file)) return false;
    const std::filesystem::path folder = std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / file, std::ios::binary);
    out << ReadSaved(file);
    return bool(out);
}

void PlayDriver::ToScores() {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(kScoresDoorInTitle, res::room::rHighscores)) << Room();
    UntilStill();
}

bool PlayDriver::OntoScoresLedge(double above, int side, double door) {
    if (!WalkTo(kScoresLadder)) return false;
    Hold(kUp);
    const bool high = Until([&] { return PlayerY() <= above; }, 400);
    Hold(side);
    Tap(kJump, 3);  // a hop: the ledge begins beside the ladder
    Release(kUp);
    // Let go over the door, so as not to sail past the ledge.
    Until([&] { return std::fabs(PlayerX() - door) <= 8 || OnGround(); }, 60);
    Release(side);
    const bool landed = Until([&] { return OnGround(); }, 60);
    UntilStill();
    return high && landed && WalkTo(door);
}

}  // namespace game_test
