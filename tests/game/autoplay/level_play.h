// The autoplayer's level runs through the real game, shared by its suites: a level of an area
// made by the chat's level jump, played by the player's keys from the entrance through the exit
// door, and the transition room left for the next level.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/runtime.h"
#include "tests/game/autoplay/autoplay.h"
#include "tests/game/autoplay/boss_dodge.h"
#include "tests/game/autoplay/creatures.h"
#include "tests/game/autoplay/driver_pad.h"
#include "tests/game/autoplay/hazards.h"
#include "tests/game/autoplay/level_view.h"
#include "tests/game/play_driver.h"
#include "tests/test_paths.h"

namespace game_test {

struct SArea {
    const char* name;
    int level;
    std::vector<std::pair<const char*, double>> flags;  // what forces the area or feature
    std::vector<double> seeds;                          // the CI's fixed seeds
    // The level is reached as a player reaches it from `level`: finished, and the transition
    // room left with X (the lake comes so after levels 4 to 7).
    bool next = false;
    bool lake = false;  // and that level must be the lake
};

// 100000 keeps a one-in-N feature away; 1 makes it sure.
inline const std::vector<SArea>& Areas() {
    static const std::vector<SArea> areas = {
        {"Mines", 2, {{"probSnakePit", 100000}, {"noDarkLevel", 1}}, {2, 3, 4, 5}},
        {"SnakePit", 3, {{"probSnakePit", 1}, {"noDarkLevel", 1}}, {3, 4, 5, 6}},
        {"DarkLevel",
         3,
         {{"probSnakePit", 100000}, {"noDarkLevel", 0}, {"hadDarkLevel", 0}, {"probDarkLevel", 1}},
         {3, 4, 5, 6}},
        {"Jungle",
         6,
         {{"genBlackMarket", 0}, {"probCemetary", 100000}, {"noDarkLevel", 1}},
         {1, 3, 4, 5}},
        {"Cemetery",
         7,
         {{"genBlackMarket", 0}, {"probCemetary", 1}, {"noDarkLevel", 1}},
         {3, 4, 6, 11}},
        {"BlackMarket", 6, {{"genBlackMarket", 1}, {"madeBlackMarket", 0}}, {8, 9, 10, 11}},
        {"Lake",
         4,
         {{"probSnakePit", 100000}, {"noDarkLevel", 1}, {"genBlackMarket", 0}, {"probLake", 1}},
         {12, 14, 18, 13},
         true,
         true},
        {"IceCaves",
         10,
         {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 100000}},
         {6, 7, 10, 9}},
        {"Moai", 12, {{"madeMoai", 0}}, {5, 6, 12, 14}},
        {"AlienShip", 11, {{"madeMoai", 1}, {"probAlien", 1}}, {13, 14, 15, 16}},
        // 67 after the others: a hop under a low ceiling down onto ground beside spikes, which
        // it passes over on the way.
        {"YetiLair",
         11,
         {{"madeMoai", 1}, {"probAlien", 100000}, {"probYetiLair", 1}},
         {13, 15, 17, 18, 67}},
        {"Temple",
         14,
         {{"probSacPit", 100000}, {"cityOfGold", 0}, {"noDarkLevel", 1}},
         {1, 3, 5, 7}},
        {"SacrificePit",
         13,
         {{"probSacPit", 1}, {"cityOfGold", 0}, {"noDarkLevel", 1}},
         {1, 4, 9, 11}},
        {"GoldenCity",
         15,
         {{"probSacPit", 100000}, {"cityOfGold", 1}, {"noDarkLevel", 1}},
         {19, 21, 22, 30}},
    };
    return areas;
}

inline constexpr int kFrameLimit = 5400;  // three minutes of play

struct SLevelRun {
    bool made = false, reached = false, through = false, walkable = false;
    int frames = 0, replans = 0, ropes = 0, bombs = 0, whips = 0;
    double seconds = 0;
    std::string log;
};

// The autoplayer's hands on the real game, and the level runs it plays there.
class LevelPlay : public autoplay::DriverPad<PlayDriver> {
protected:
    void SetUp() override {
        PlayDriver::SetUp();
        // The frame wait's last millisecond is spun a microsecond a turn, each turn pumping
        // the window's events: a thousand pumps a frame were a fifth of a level's time.
        clock = host::FakeClock{clock.NowMicroseconds(), 1000};
    }
    void AfterFrame() override {
        ++frame_;
        if (alive_) WatchHearts();
        if (!shots_.empty() && frame_ % 30 == 0) Shot();
    }

    // The picture now, kept as autoplay/<shots_>-NNNN.png in the test program's build folder
    // (build/test-logic/, where the autoplay suites run).
    void Shot() {
        char name[96];
        std::snprintf(name, sizeof name, "%s-%05d", shots_.c_str(), frame_);
        if (!Screenshot(name)) return;
        const std::filesystem::path folder =
            std::filesystem::path(DELVANIX_BINARY_DIR) / "autoplay";
        std::filesystem::create_directories(folder);
        std::filesystem::rename(
            std::filesystem::path(DELVANIX_BINARY_DIR) / "rooms" / (std::string(name) + ".png"),
            folder / (std::string(name) + ".png"));
    }

    // The four bombs and four ropes a player starts a game with, by the chat: each level is
    // played as if it were a run's first. They are the run's, kept from level to level.
    void Stock() {
        Say("/bombs 4");
        Say("/ropes 4");
    }
    // Damage switched off, which is the player's own and made again in each level, and the
    // player's four lives, given last. The level runs as long before the play starts as when the
    // bombs and ropes were given here too, so a level's creatures stand where they did.
    void Equip() {
        Wait(20);
        Say("/protect 999999");
        Wait(13);
        Say("/life 4");
    }

    // The level jump to the area's level from its seed, damage switched off once the player
    // stands in it; false when no level came.
    bool MakeLevel(const SArea& area, double seed) {
        DrawFrames(true);  // typed commands run in the frame's drawing
        Frame(0);
        // Spikes and lava kill a protected player too, and a player made with no life left is
        // made dead: the chat gives the player 99 lives before the jump, as a player would ask
        // it, since a tomb lord's flies bite through the protection, a dead body too, while the
        // jump is typed. Four are given back once it stands in the level. What can be given
        // before the jump is: a tomb lord beside the entrance looses its flies at a player
        // standing there while the chat is typed.
        if (!alive_) {
            Say("/life 99");
            Stock();
        }
        // A level of the same number can follow: the new one has a new entrance.
        const auto entrance = [&] {
            CObjectInstance* door = First(res::object::oEntrance);
            return door ? Read(door, "id") : -1.0;
        };
        // Lava takes 100 a frame from a body in it, more than the chat gives: a body dead in lava
        // comes dead into the next level, where it is given its lives and the jump made again.
        for (int jump = 0; jump < 2; ++jump) {
            if (jump > 0) {
                if (alive_ || Read(Player(), "dead") < 0.5) break;
                Say("/life 99");
            }
            Tap(kReturn);
            Type("/level " + std::to_string(area.level));
            for (const auto& [name, value] : area.flags)
                SetGlobal(name, value);
            Call("random_set_seed", {seed});
            const double before = entrance();
            Tap(kReturn);
            if (!Until(
                    [&] {
                        // The boss room's doors are its own, the same in every making of it: a
                        // new one is told by its head, still asleep.
                        CObjectInstance* head = First(res::object::oRorir);
                        const bool fresh = area.level == 16 ? head && Read(head, "status") == -1
                                                            : entrance() != before;
                        return entrance() >= 0 && fresh && InstanceCount(res::object::oRoom) > 0 &&
                               Player();
                    },
                    400))
                return false;
        }
        if (!alive_) Equip();
        if (std::getenv("DELVANIX_AUTOPLAY_LOG") && Player())
            std::printf("level %g: invincible %g dead %g life %g bombs %g ropes %g\n",
                        Global("currLevel"), Read(Player(), "invincible"), Read(Player(), "dead"),
                        CallScript("scrPlayerLife", Player(), {1}),
                        CallScript("scrPlayerBombs", Player(), {1}),
                        CallScript("scrPlayerRopes", Player(), {1}));
        return Player() != nullptr;
    }

    // The level the player stands in, played from its entrance to its exit door and through it.
    void PlayHere(SLevelRun& run, bool draw) {
        const double levelRoom = Room();
        // The walk search knows no tile a body only falls through: a smash trap's row is closed.
        walk::Grid grid = Look();
        autoplay::CloseSmashRows(grid, Threats());
        CObjectInstance* entrance = First(res::object::oEntrance);
        const walk::Spot from{int(Read(entrance, "x") + 8) / 16, int(Read(entrance, "y") + 8) / 16};
        const walk::Spot exit{int(Global("exitX") + 8) / 16, int(Global("exitY") + 8) / 16};
        run.walkable = walk::Search(grid, from, exit, walk::kPlayerReach).found;
        DrawFrames(draw);
        const int before = frame_;
        const std::vector<double> deaths = Deaths();
        const autoplay::Outcome outcome = autoplay::PlayTo(*this, exit, kFrameLimit, alive_);
        run.reached = outcome.reached;
        run.replans += outcome.replans;
        run.ropes += outcome.ropes;
        run.bombs += outcome.bombs;
        run.whips += outcome.whips;
        run.log += outcome.log;
        run.log += KilledBy(deaths);
        run.through = run.reached && ThroughTheDoor(levelRoom);
        run.frames += frame_ - before;
        Frame(0);
        DrawFrames(true);
    }

    // The game's death counters, by cause then by enemy: what killed a player shows in which
    // one moved.
    static constexpr size_t kCauses = 12;
    std::vector<double> Deaths() {
        std::vector<double> out;
        for (size_t k = 0; k < kCauses; ++k)
            out.push_back(gm::Global("miscDeaths", int32_t(k)).Real());
        for (size_t k = 0; k < 32; ++k)
            out.push_back(gm::Global("enemyDeaths", int32_t(k)).Real());
        return out;
    }

    // The door takes a player at rest in it: pressed again while one is still moving. True once
    // the game is in another room than `room`.
    bool ThroughTheDoor(double room) {
        for (int k = 0; k < 3; ++k) {
            Frame(autoplay::kDoor);
            Frame(0);
            if (Until([&] { return Room() != room; }, k < 2 ? 120 : 300)) return true;
        }
        return false;
    }

    // The causes whose death counters moved since `before` was read.
    std::string KilledBy(const std::vector<double>& before) {
        std::string out;
        const std::vector<double> after = Deaths();
        for (size_t k = 0; k < after.size(); ++k)
            if (after[k] != before[k])
                out += std::string("killed by ") +
                       (k < kCauses ? "cause " + std::to_string(k)
                                    : "enemy " + std::to_string(k - kCauses)) +
                       "\n";
        return out;
    }

    // From the transition room a finished level leads to, on to the next level by X.
    bool LeaveTransition() {
        if (!Until([&] { return First(res::object::oTransition) != nullptr; }, 120)) return false;
        const double room = Room();
        for (int k = 0; k < 20 && Room() == room; ++k) {
            Tap(kAction);
            Wait(30);
        }
        return Until([&] { return Room() != room && Player() && First(res::object::oEntrance); },
                     300);
    }

    SLevelRun PlayLevel(const SArea& area, double seed, bool draw) {
        SLevelRun run;
        const auto started = std::chrono::steady_clock::now();
        frame_ = 0;
        run.made = MakeLevel(area, seed);
        bool here = run.made;
        if (here && area.next) {
            PlayHere(run, draw);
            here = run.through && LeaveTransition();
            if (!here) run.log += "the level before was not finished\n";
            if (here && area.lake && (Room() != res::room::rLevel3 || Global("lake") < 0.5)) {
                run.log += "the transition led elsewhere than the lake\n";
                here = false;
            }
            run.through = false;
            if (here) {
                Stock();
                Equip();
            }
        }
        if (here) PlayHere(run, draw);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return run;
    }

    // The area's fixed seeds, one game booted for them all, each level played from its
    // entrance through its exit door.
    void PlaySeeds(const SArea& area) {
        ASSERT_NO_FATAL_FAILURE(BootToTitle());
        for (double seed : area.seeds) {
            const SLevelRun run = PlayLevel(area, seed, false);
            ASSERT_TRUE(run.made) << area.name << " seed " << seed << ": no level";
            EXPECT_TRUE(run.through)
                << area.name << " seed " << seed << ": "
                << (run.reached ? "at the exit, not through it" : "not at the exit") << " after "
                << run.frames << " frames\n"
                << run.log;
        }
    }

    // How far the boss level of `seed` gets: the fight begun (the player given control once the
    // head has woken), the player alive at its end, the exit opened by the head's death, and
    // the player through it.
    struct SBossRun {
        bool fight = false, alive = false, open = false, through = false;
        int frames = 0;
        double seconds = 0;
        std::string log;                 // what killed the player
        std::vector<std::string> hurts;  // with the game's own lives: what took each life lost
    };
    SBossRun PlayBoss(double seed, bool draw, bool lives = false) {
        SBossRun run;
        const auto started = std::chrono::steady_clock::now();
        frame_ = 0;
        alive_ = lives;
        if (lives) ClearForARun();
        if (MakeLevel({"Boss", 16, {}, {}}, seed) && Room() == res::room::rRorir) {
            DrawFrames(draw);
            hearts_ = autoplay::BodyOf(Player());
            hurts_.clear();
            run.fight = Until([&] { return Player() && Read(Player(), "active") == 1; }, 1200);
            walk::Grid grid = Look();
            const double width = Read(Player(), "room_width");
            int jumping = 0;  // frames the jump has been held
            const int begun = frame_;
            // With lives the whip meets the cavemen and the hawkman who come at the body.
            autoplay::Executor hands(*this, grid);
            hands.Fight(alive_);
            const std::vector<double> deaths = Deaths();
            while (run.fight && frame_ - begun < kFrameLimit && Player() &&
                   Read(Player(), "dead") < 0.5 &&
                   ReadOn(res::object::oFinalBoss, "doorOpen") != 1) {
                CObjectInstance* head = First(res::object::oRorir);
                const autoplay::Head seen = head ? autoplay::Head{Read(head, "x"), Read(head, "y"),
                                                                  int(Read(head, "status"))}
                                                 : autoplay::Head{};
                const autoplay::Body body = static_cast<autoplay::Pad&>(*this).Read();
                uint32_t keys = head ? autoplay::Dodge(grid, body, seen, width) : 0u;
                // A jump rises as long as it is held, and a new one takes a new press.
                jumping = keys & autoplay::kJump ? jumping + 1 : 0;
                if (jumping > PlayDriver::kFullJump + 2) {
                    keys &= ~uint32_t(autoplay::kJump);
                    jumping = 0;
                }
                hands.Frame(keys);
                if ((frame_ - begun) % 15 == 0) grid = Look();
            }
            run.log = KilledBy(deaths);
            run.open = ReadOn(res::object::oFinalBoss, "doorOpen") == 1;
            if (run.open) {
                CObjectInstance* door = First(res::object::oXEnd);
                const walk::Spot exit{int(Read(door, "x") + 8) / 16, int(Read(door, "y") + 8) / 16};
                run.through = autoplay::PlayTo(*this, exit, kFrameLimit, alive_).reached &&
                              ThroughTheDoor(res::room::rRorir);
            }
            run.alive = run.through || (Player() && Read(Player(), "dead") < 0.5);
            run.hurts = hurts_;
            DrawFrames(true);
        }
        alive_ = false;
        run.frames = frame_;
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return run;
    }

    // A life lost since the last frame, put down with what did it as the player saw it: the
    // creature or arrow touching it, a blast, a trap, spikes, or the fall it has just landed from.
    void WatchHearts() {
        CObjectInstance* p = Player();
        if (!p) return;
        const autoplay::Body now = autoplay::BodyOf(p);
        if (now.life < hearts_.life && hearts_.present) {
            const std::string cause = Blame(p, hearts_, now);
            // A blow that kills takes what was left, however great it is.
            for (int k = std::max(now.life, 0); k < hearts_.life; ++k)
                hurts_.push_back(cause);
        }
        hearts_ = now;
        around_ = autoplay::ReadCreatures(p);
    }
    std::string Blame(CObjectInstance* p, const autoplay::Body& before, const autoplay::Body& now) {
        using namespace autoplay;
        double nearest = 28;
        std::string by;
        // What bit may be gone by now (an arrow breaks on what it strikes): the creatures as the
        // frame before left them are looked at too.
        Creatures seen = ReadCreatures(p);
        seen.insert(seen.end(), around_.begin(), around_.end());
        for (const Creature& c : seen) {
            if (c.kind == Creature::kArrowTrap) continue;
            const double d =
                std::max({c.left - now.x, now.x - c.right, c.top - now.y, now.y - c.bottom, 0.0});
            if (d < nearest) {
                nearest = d;
                by = c.kind == Creature::kArrow ? "arrow" : NameOf(p, c.object);
            }
        }
        if (!by.empty()) return by;
        for (const Hazard& h : ReadHazards(p))
            if (std::fabs(h.x + 8 - now.x) < 40 && std::fabs(h.y + 8 - now.y) < 40) {
                static const char* const kNames[] = {
                    "spear_trap", "smash_trap",    "thwomp",     "craft", "bomb",
                    "tomb_lord",  "fly",           "yeti_king",  "wreck", "laser",
                    "blast",      "falling_block", "force_field"};
                return kNames[h.kind];
            }
        const walk::Spot s = SpotOf(now);
        const walk::Grid grid = Look();
        if (grid.columns > 0 && (grid.At(s.column, s.row) & kSpikes)) return "spikes";
        if (grid.columns > 0 && (grid.At(s.column, s.row) & walk::kLava)) return "lava";
        // A hard landing knocks the body down as it takes the life.
        if (before.yVel > 5 || (now.stunned && !before.stunned)) return "fall";
        if (First(res::object::oBoulder)) return "boulder?";
        const gm::Value reason = gm::Get(p, "deathReason");
        return reason.IsString() && reason.Text()[0] ? reason.Text() : "unseen";
    }

    // What a level of an alive run came to.
    struct SAliveLevel {
        int level = 0;
        bool finished = false;  // through its exit door with the player alive
        int frames = 0, livesBefore = 0, livesAfter = 0, whips = 0;
        std::vector<std::string> hurts;  // what took each life lost, in turn
        std::string met;                 // the creatures and arrow traps in the level as it began
        std::string log;
    };

    // The creatures and arrow traps of the room, counted by name.
    std::string Census() {
        std::map<std::string, int> count;
        CObjectInstance* p = Player();
        if (!p) return "";
        for (const autoplay::Creature& c : autoplay::ReadCreatures(p))
            if (c.kind != autoplay::Creature::kArrow)
                ++count[c.kind == autoplay::Creature::kArrowTrap ? "arrowtrap"
                                                                 : autoplay::NameOf(p, c.object)];
        std::string out;
        for (const auto& [name, n] : count)
            out += (out.empty() ? "" : ",") + std::to_string(n) + name;
        return out.empty() ? "-" : out;
    }

    // The game's own start of a run, as a new game and a restart make it: called in the
    // controller's scope, for a player dead at the end of the run before may be gone.
    void ClearForARun() {
        if (CObjectInstance* dp = First(res::object::dp)) CallScript("scrClearGlobals", dp, {});
    }

    // A run as a player plays it, from the area's first level: the game's own start of a run
    // (scrClearGlobals, which a new game and a restart run: four lives, four bombs, four ropes,
    // nothing else carried), then the level jump to the area's first level with its seed set as
    // for the other level runs. From there no chat command: the player's keys alone, level after
    // level through the transition rooms, `levels` of them at most, till a level is not finished
    // or the player dies.
    std::vector<SAliveLevel> PlayAliveRun(const SArea& area, double seed, int levels, bool draw) {
        std::vector<SAliveLevel> out;
        alive_ = true;
        frame_ = 0;
        DrawFrames(true);
        Frame(0);
        ClearForARun();
        const bool made = MakeLevel(area, seed);
        for (int k = 0; made && k < levels; ++k) {
            SAliveLevel level;
            level.level = int(Global("currLevel"));
            hearts_ = autoplay::BodyOf(Player());
            hurts_.clear();
            level.livesBefore = hearts_.life;
            level.met = Census();
            SLevelRun run;
            PlayHere(run, draw);
            level.frames = run.frames;
            level.whips = run.whips;
            level.hurts = hurts_;
            level.log = run.log;
            const autoplay::Body after = autoplay::BodyOf(Player());
            level.livesAfter = after.present ? after.life : hearts_.life;
            level.finished = run.through;
            out.push_back(level);
            if (!level.finished || k + 1 == levels || !LeaveTransition()) break;
        }
        alive_ = false;
        return out;
    }

    bool alive_ = false;     // a run with the game's own lives (see PlayAliveRun)
    autoplay::Body hearts_;  // the player as the last frame left it, in such a run
    std::vector<std::string> hurts_;
    autoplay::Creatures around_;  // the creatures as the last frame left them
    int frame_ = 0;
    std::string shots_;
};

// The seeds a table run plays, by the tools front's variables: DELVANIX_AUTOPLAY_FIRST (1 when
// unset) on, DELVANIX_AUTOPLAY_SEEDS of them (100 when unset); or DELVANIX_AUTOPLAY_LIST=13,14,16,
// those seeds in that order, as a CI case plays them.
inline std::vector<int> TableSeeds() {
    const char* count = std::getenv("DELVANIX_AUTOPLAY_SEEDS");
    const char* first = std::getenv("DELVANIX_AUTOPLAY_FIRST");
    const int seeds = count ? std::atoi(count) : 100, from = first ? std::atoi(first) : 1;
    std::vector<int> list;
    if (const char* given = std::getenv("DELVANIX_AUTOPLAY_LIST")) {
        std::istringstream in(given);
        for (std::string seed; std::getline(in, seed, ',');)
            list.push_back(std::atoi(seed.c_str()));
    } else {
        for (int seed = from; seed < from + seeds; ++seed)
            list.push_back(seed);
    }
    return list;
}

// Whether the tools front's DELVANIX_AUTOPLAY_AREAS (comma separated; every area when unset)
// names the area.
inline bool TableArea(const char* name) {
    const char* names = std::getenv("DELVANIX_AUTOPLAY_AREAS");
    return !names || ("," + std::string(names) + ",").find("," + std::string(name) + ",") !=
                         std::string::npos;
}

}  // namespace game_test
