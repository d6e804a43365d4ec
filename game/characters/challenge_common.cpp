// The challenge rooms' shared events: the common start, the three-step countdown, the music
// at step 100 and the small HUD with the countdown banner.
#include <cmath>
#include <string>

#include "game/characters/challenge_rooms.h"
#include "game/resource_index.h"
#include "game/shared/runtime.h"

using gm::Value;
using namespace res::sprite;

// Runs the parts the challenge rooms share, with an SChallengeRoom supplying each room's variable
// names, icons and banner prefix. Challenge_Start sets drawStatus to 0 and arms alarm 1, the first
// two countdown steps arm the next alarm, and the third ends the chain: 30, 30 and 10 steps.
// Challenge_Draw takes the phase from drawStatus alone, so the alarms and the banner meet only in
// that variable.
const SChallengeRoom kSunRoom{"points", sHeart, sDamselIcon, "life", "DAMSEL CHALLENGE BEGINS IN "};
// Baskets already stand beside the first icon, so Challenge_Draw puts the timer in the second
// place instead of the score.
const SChallengeRoom kMoonRoom{"baskets", sHoopsIcon, sTimerIcon, "baskets",
                               "ARCHERY CHALLENGE BEGINS IN "};
const SChallengeRoom kStarsRoom{"shopkeeperKills", sHeart, sShopkeeperIcon, "life",
                                "SHOTGUN CHALLENGE BEGINS IN "};

namespace {

constexpr double kWhite = 16777215, kYellow = 65535;
// Given to scrPlayerLife with -1 as the player, which stands for all players.
constexpr double kChallengeLife = 8;

}  // namespace

void Challenge_Start(CObjectInstance* self, CObjectInstance* other, const SChallengeRoom& room) {
    gm::Script(self, other, res::script::scrPlayerLife, {-1, kChallengeLife});
    gm::Set(self, "highscore", 0);
    gm::Set(self, room.score, 0);
    gm::Set(self, "drawStatus", 0);
    gm::Set(self, "alarm", 30, 1);
    gm::With(res::object::oBrick, self, other, [](CObjectInstance* brick, CObjectInstance*) {
        // Bricks on or beyond the border lines count as wall: one at (16, 100) becomes invincible,
        // one at (32, 100) stays as it was.
        const double x = gm::GetReal(brick, "x"), y = gm::GetReal(brick, "y");
        if (Real_CompiledLe(x, 16) || Real_CompiledGe(x, 288) || Real_CompiledLe(y, 16) ||
            Real_CompiledGe(y, 208))
            gm::Set(brick, "invincible", 1);
    });
}

void Challenge_Countdown1(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "drawStatus", 1);
    gm::Set(self, "alarm", 30, 2);
}

void Challenge_Countdown2(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "drawStatus", 2);
    gm::Set(self, "alarm", 10, 3);
}

void Challenge_Countdown3(CObjectInstance* self, CObjectInstance*) {
    // With 3 here Challenge_Draw returns before the banner, and no further alarm is armed.
    gm::Set(self, "drawStatus", 3);
}

void Challenge_Music(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Global("musicVolume").Truth()) gm::Script(self, other, res::script::startMusic);
}

bool Challenge_PlayersAlive(CObjectInstance* self, CObjectInstance* other) {
    return Real_CompiledGt(gm::Script(self, other, res::script::scrPlayersAlive).Real(), 0);
}

void Challenge_Draw(CObjectInstance* self, CObjectInstance* other, const SChallengeRoom& room) {
    // dp_index counts from 0 while scrPlayerLife takes players from 1, hence the + 1.
    const Value life =
        gm::Script(self, other, res::script::scrPlayerLife, {gm::GlobalReal("dp_index") + 1});
    // Must be stored before the first text is drawn, since two rooms name "life" as their
    // firstText. A negative life shows as 0.
    gm::Set(self, "life", life);
    if (Real_CompiledLt(life.Real(), 0)) gm::Set(self, "life", 0);
    gm::Call(self, other, "draw_set_font", {gm::Global("myFont")});
    gm::Call(self, other, "draw_set_colour", {kWhite});
    const double vx = gm::GetReal(self, "view_xview", 0), vy = gm::GetReal(self, "view_yview", 0);
    const Value frame = room.firstIcon == sHeart ? gm::Global("empathy") : Value(-1);
    gm::Call(self, other, "draw_sprite", {room.firstIcon, frame, vx + 8, vy + 8});
    gm::Call(self, other, "draw_text", {vx + 24, vy + 8, gm::Get(self, room.firstText).Str()});
    gm::Call(self, other, "draw_sprite", {room.secondIcon, -1, vx + 64, vy + 8});
    Value second = gm::Get(self, room.score);
    // The test compares addresses, so the moon room's controller must pass kMoonRoom itself; a
    // copy would show the score.
    if (&room == &kMoonRoom) {
        const Value timer = gm::Get(self, "timer");
        second = Real_CompiledGe(timer.Real(), 0) ? timer : Value("0");
    }
    gm::Call(self, other, "draw_text", {vx + 80, vy + 8, second.Str()});

    const double status = gm::GetReal(self, "drawStatus");
    if (!Real_CompiledLt(status, 3)) return;
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {kYellow});
    // The width of the "3..." text in every phase.
    const std::string prefix = room.banner;
    // At 8 pixels a character the sun room's 31 characters make 248, so n becomes (320 - 248) / 2
    // = 36. Measuring with "3..." keeps the text from shifting between phases.
    gm::Set(self, "strLen", double((prefix + "3...").size()) * 8);
    gm::Set(self, "n", 320 - gm::GetReal(self, "strLen"));
    gm::Set(self, "n", std::ceil(gm::GetReal(self, "n") / 2));
    // drawStatus 0, 1 and 2 give the digits 3, 2 and 1.
    gm::Call(self, other, "draw_text",
             {gm::Get(self, "n"), 216, prefix + Value(3 - status).Str() + "..."});
}
