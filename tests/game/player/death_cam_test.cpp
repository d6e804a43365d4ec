// The capture camera: the ring of the last N screens, captures by the Capture button and after
// a death, their dated folders and numbered files, and what happens when a file cannot be
// written.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/graphics/device/png_io.h"
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kCapture = 1u << 13;

class PlayerDeathCam : public PlayerRoom {
protected:
    void SetUp() override {
        StubScript("trace");
        // The screen controller without its events: the camera only reads its screen. The
        // start-up room it would leave is left out, so the game starts in the netplay room.
        editGame = [](SPackGame& game) {
            for (SPackObject& object : game.objects)
                if (object.index == res::object::oScreen) object.events.clear();
            std::erase(game.header.roomOrder, res::room::rScreenInit);
        };
        StartRoom();
        CObjectInstance* screen = Create(res::object::oScreen, 0, 0);
        screen_ = gm::Call(screen, screen, "surface_create", {320, 240});
        gm::Set(screen, "screen", screen_);
        player_ = Caller();
    }
    // What the camera reads of its player, as the player's Create leaves it.
    CObjectInstance* Caller() {
        CObjectInstance* p = Create(res::object::oFrill, 0, 0);
        for (const char* zero : {"dp_index", "dead", "deadFor"})
            Set(p, zero, 0);
        Set(p, "deadCap", 1);
        gm::Set(p, "deathReason", "");
        return p;
    }
    // What "/cap frames [post]" sets up: a black ring of that length.
    void Cap(int frames, int post = -1) {
        for (int k = 0; k < frames; ++k) {
            const gm::Value s = gm::Call(self_, self_, "surface_create", {320, 240});
            gm::Call(self_, self_, "surface_set_target", {s});
            gm::Call(self_, self_, "draw_clear", {0});
            gm::Call(self_, self_, "surface_reset_target");
            gm::SetGlobal("deathFrame", s, k);
        }
        gm::SetGlobal("deathFrames", frames);
        gm::SetGlobal("deathPost", post);
        gm::SetGlobal("deathCurrent", 0);
        gm::SetGlobal("deathCaps", 0);
    }
    // One step: the screen shows red `shade`, the Capture button goes down when asked, and
    // the camera runs for each caller.
    // A capture right after one is a new press: a frame with the button up comes between, in
    // which no camera runs. While `replaying`, the controller is told so only for the camera.
    void Step(int shade, bool capture = false, std::vector<CObjectInstance*> callers = {}) {
        if (capture && captured_) {
            dp.pressed = {{0u}};
            Frames(1);
        }
        captured_ = capture;
        dp.pressed = {{capture ? kCapture : 0u}};
        Frames(1);
        gm::Call(self_, self_, "surface_set_target", {screen_});
        gm::Call(self_, self_, "draw_clear", {shade});
        gm::Call(self_, self_, "surface_reset_target");
        if (callers.empty()) callers = {player_};
        gm::SetOn(res::object::dp, "replay_in", replaying ? 1 : 0);
        for (CObjectInstance* caller : callers)
            Run("scrPlayerDeathCam", caller);
        gm::SetOn(res::object::dp, "replay_in", 0);
    }
    // The capture folders, by name.
    std::vector<std::string> Folders() {
        std::vector<std::string> names;
        const fs::path captures = fs::path(SaveArea()) / "captures";
        std::error_code error;
        if (!fs::is_directory(captures, error)) return names;
        for (const auto& entry : fs::directory_iterator(captures))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Files(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(SaveArea()) / "captures" / folder))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The red of a written frame's first pixel.
    int Red(const std::string& folder, const std::string& file) {
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        const std::string path = (fs::path(SaveArea()) / "captures" / folder / file).string();
        if (!gfx::DecodePngFile(path, pixels, w, h) || pixels.empty()) return -1;
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        return int((pixels[0] >> 16) & 0xff);
    }
    std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        for (const SStubCall& call : StubCalls())
            if (call.script == "trace") lines.push_back(call.texts.empty() ? "" : call.texts[0]);
        return lines;
    }
    static std::string Numbered(int from, int to, int digits) {
        std::string all;
        for (int n = from; n <= to; ++n) {
            std::string name = std::to_string(n);
            name.insert(0, size_t(std::max(0, digits - int(name.size()))), '0');
            all += name + ".png ";
        }
        return all;
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string all;
        for (const std::string& name : names)
            all += name + " ";
        return all;
    }

    gm::Value screen_;
    CObjectInstance* player_ = nullptr;
    bool captured_ = false;  // the last step pressed Capture
    bool replaying = false;  // the camera runs as in a replay
};

// "YYYY-MM-DD_HH-MM-SS" then the suffix.
bool DatedWith(const std::string& folder, const std::string& suffix) {
    const std::string form = "dddd-dd-dd_dd-dd-dd";
    if (folder.size() != form.size() + suffix.size() || folder.substr(form.size()) != suffix)
        return false;
    for (size_t i = 0; i < form.size(); ++i)
        if (form[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(folder[i]))
                           : folder[i] != form[i])
            return false;
    return true;
}

// A numbered folder: the dated name with the suffix, a space and a number.
bool NumberedWith(const std::string& folder, const std::string& suffix) {
    const size_t space = folder.rfind(' ');
    if (space == std::string::npos || space + 1 == folder.size()) return false;
    for (size_t i = space + 1; i < folder.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(folder[i]))) return false;
    return DatedWith(folder.substr(0, space), suffix);
}

TEST_F(PlayerDeathCam, NothingWhileOffReplayedOrNotFollowed) {
    Set(player_, "dead", 1);
    gm::SetGlobal("deathPost", 0);
    gm::SetGlobal("deathFrames", 0);
    gm::SetGlobal("deathCurrent", 0);
    Step(10, true);
    EXPECT_EQ(GetReal(player_, "deadFor"), 0);

    Cap(3, 0);
    replaying = true;
    Step(10, true);
    replaying = false;
    dp.follow = 1;  // the local view follows someone else
    Step(10, true);
    EXPECT_EQ(GetReal(player_, "deadFor"), 0);
    EXPECT_EQ(GetGlobalReal("deathCurrent"), 0);
    EXPECT_TRUE(Folders().empty());
}

TEST_F(PlayerDeathCam, TheCaptureButtonWritesTheLastFramesOnePerStep) {
    Cap(9);
    for (int step = 1; step <= 11; ++step)
        Step(step * 10);
    Step(120, true);
    const std::vector<std::string> folders = Folders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(DatedWith(folders[0], " capture")) << folders[0];
    EXPECT_TRUE(Files(folders[0]).empty());
    for (int step = 1; step <= 9; ++step) {
        Step(0);
        EXPECT_EQ(Files(folders[0]).size(), size_t(step));
    }
    EXPECT_EQ(Joined(Files(folders[0])), Numbered(1, 9, 1));
    // The files are the frames of the nine steps up to the press, oldest first.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(Red(folders[0], std::to_string(n) + ".png"), (n + 3) * 10) << n;
    EXPECT_EQ(GetGlobalReal("deathCaps"), 0);
    Step(0);
    EXPECT_EQ(Files(folders[0]).size(), 9u);
}

TEST_F(PlayerDeathCam, AHundredAndTwentyFramesTakeThreeDigits) {
    Cap(120);
    Step(1, true);
    for (int step = 0; step < 120; ++step)
        Step(0);
    const std::vector<std::string> folders = Folders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(Joined(Files(folders[0])), Numbered(1, 120, 3));
    EXPECT_EQ(Red(folders[0], "120.png"), 1);
    EXPECT_EQ(Red(folders[0], "119.png"), 0);  // recorded before the ring began: black
}

TEST_F(PlayerDeathCam, AnAutomaticCaptureIsNamedByWhatKilledThePlayer) {
    Cap(2, 1);
    Set(player_, "dead", 1);
    gm::Set(player_, "deathReason", "Snake");
    Step(10);
    EXPECT_TRUE(Folders().empty());  // one step of death after it: the next step
    Step(20);
    ASSERT_EQ(Folders().size(), 1u);
    EXPECT_TRUE(DatedWith(Folders()[0], " Snake")) << Folders()[0];
    Step(30);
    Step(40);
    EXPECT_EQ(Joined(Files(Folders()[0])), Numbered(1, 2, 1));
    EXPECT_EQ(Red(Folders()[0], "1.png"), 10);
    EXPECT_EQ(Red(Folders()[0], "2.png"), 20);
    // Only the first death counts: dying on takes no second capture.
    for (int step = 0; step < 4; ++step)
        Step(0);
    EXPECT_EQ(Folders().size(), 1u);
    EXPECT_EQ(GetReal(player_, "deadFor"), 8);

    // A player made dead takes none.
    CObjectInstance* spared = Caller();
    Set(spared, "dead", 1);
    Set(spared, "deadCap", 0);
    player_ = spared;
    Step(0);
    Step(0);
    EXPECT_EQ(GetReal(spared, "deadFor"), 0);
    EXPECT_EQ(Folders().size(), 1u);
}

TEST_F(PlayerDeathCam, WhatKilledThePlayerNamesTheFolderOnlyBySafeCharacters) {
    const struct {
        std::string reason, suffix;
    } cases[] = {
        {"", " death"},
        {"../../Evil:Name*\\x", " EvilNamex"},
        {"Giant Spider_2-b", " Giant Spider_2-b"},
        {"/.", " death"},
        {std::string(40, 'w'), " " + std::string(32, 'w')},
    };
    Cap(1, 0);
    for (const auto& c : cases) {
        CObjectInstance* p = Caller();
        Set(p, "dead", 1);
        gm::Set(p, "deathReason", c.reason);
        player_ = p;
        Step(0);
        Step(0);  // the capture's one frame
    }
    // Two deaths without a usable reason: in the same second the second one is numbered.
    const std::vector<std::string> folders = Folders();
    EXPECT_EQ(folders.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto named = [&](const std::string& f) {
            return DatedWith(f, c.suffix) || NumberedWith(f, c.suffix);
        };
        EXPECT_EQ(std::count_if(folders.begin(), folders.end(), named),
                  c.suffix == " death" ? 2 : 1)
            << c.reason;
    }
}

TEST_F(PlayerDeathCam, WithoutAPostCountOnlyTheButtonCaptures) {
    Cap(2, -1);
    Set(player_, "dead", 1);
    for (int step = 0; step < 3; ++step)
        Step(0);
    EXPECT_TRUE(Folders().empty());
    EXPECT_EQ(GetReal(player_, "deadFor"), 0);
    Step(0, true);
    ASSERT_EQ(Folders().size(), 1u);
    EXPECT_TRUE(DatedWith(Folders()[0], " capture"));
}

TEST_F(PlayerDeathCam, CapturesOfTheSameSecondKeepTheirOwnFolders) {
    Cap(3);
    // Folders of this second and the next already there from an earlier run.
    const gm::Value now = gm::Call(self_, self_, "date_current_datetime");
    for (int ahead = 0; ahead < 5; ++ahead) {
        const gm::Value t = gm::Call(self_, self_, "date_inc_second", {now, ahead});
        char name[64];
        std::snprintf(name, sizeof name, "captures/%04d-%02d-%02d_%02d-%02d-%02d capture",
                      gm::Call(self_, self_, "date_get_year", {t}).Int(),
                      gm::Call(self_, self_, "date_get_month", {t}).Int(),
                      gm::Call(self_, self_, "date_get_day", {t}).Int(),
                      gm::Call(self_, self_, "date_get_hour", {t}).Int(),
                      gm::Call(self_, self_, "date_get_minute", {t}).Int(),
                      gm::Call(self_, self_, "date_get_second", {t}).Int());
        fs::create_directories(SaveArea() + name);
        WriteSaved(std::string(name) + "/old.txt", "earlier");
    }
    Step(10, true);
    Step(20, true);
    for (int step = 0; step < 3; ++step)
        Step(0);
    int captures = 0;
    for (const std::string& folder : Folders()) {
        const std::string files = Joined(Files(folder));
        if (files == "old.txt ") continue;  // left as it was
        ++captures;
        EXPECT_EQ(files, Numbered(1, 3, 1)) << folder;
        EXPECT_TRUE(NumberedWith(folder, " capture")) << folder;
    }
    EXPECT_EQ(captures, 2);
}

TEST_F(PlayerDeathCam, AFrameThatCannotBeWrittenIsLoggedAndTheNumberingGoesOn) {
    Cap(3);
    const fs::path captures = fs::path(SaveArea()) / "captures";
    // Folders in the way of some of the files.
    Step(10, true);
    ASSERT_EQ(Folders().size(), 1u);
    const std::string first = Folders()[0];
    fs::create_directories(captures / first / "1.png");
    fs::create_directories(captures / first / "2.png");
    Step(20, true);
    ASSERT_EQ(Folders().size(), 2u);
    const std::string second = Folders()[0] == first ? Folders()[1] : Folders()[0];
    fs::create_directories(captures / second / "2.png");
    for (int step = 0; step < 3; ++step)
        Step(0);
    const std::vector<std::string> logged = Logged();
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("not saved: " + std::string("captures/") + first + "/1.png"),
              std::string::npos)
        << logged[0];
    EXPECT_NE(logged[1].find("not saved: captures/" + first + "/2.png"), std::string::npos)
        << logged[1];
    // The first record's failure leaves the frame to the second to encode itself.
    EXPECT_NE(logged[2].find("not copied: captures/" + second + "/2.png"), std::string::npos)
        << logged[2];
    EXPECT_EQ(Joined(Files(first)), "3.png ");
    EXPECT_EQ(Joined(Files(second)), "1.png 3.png ");
    EXPECT_EQ(GetGlobalReal("deathCaps"), 0);
}

TEST_F(PlayerDeathCam, ALostRingSurfaceComesBackBlack) {
    Cap(2);
    Step(50);
    Step(60, true);
    // The slot holding the older frame is lost before the capture writes it.
    gm::Call(self_, self_, "surface_free", {gm::Global("deathFrame", 1)});
    Step(0);
    Step(0);
    const std::vector<std::string> folders = Folders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(Red(folders[0], "1.png"), 0);
    EXPECT_EQ(Red(folders[0], "2.png"), 60);
}

}  // namespace
}  // namespace game_test
