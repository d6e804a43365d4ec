// oSunRoom, the damsel challenge: the score clock of seconds survived, the watch that ends the
// attempt when the damsel is lost, and the spawner of bombs, a vampire or the ghost.
#include <algorithm>

#include "game/characters/challenge_rooms.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::object;

// Caps the score itself; the clock keeps ticking once it is reached.
constexpr double kMaxPoints = 99;

double Rand(CObjectInstance* self, CObjectInstance* other, double a, double b) {
    return gm::Script(self, other, res::script::rand, {a, b}).Real();
}

// The extra 100 makes the first spawn come after 200 to 300 steps, against 100 to 200 for the
// later ones.
void SunCreate(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Start(self, other, kSunRoom);
    gm::Set(self, "alarm", Rand(self, other, 100, 200) + 100, 0);
    gm::Set(self, "alarm", 100, 10);
    gm::Set(self, "alarm", 100, 11);
}

// Adds one point every 30 steps. It sets its own alarm again each time, so the count stops for
// good once no player is alive.
void SunScoreClock(CObjectInstance* self, CObjectInstance* other) {
    if (!Challenge_PlayersAlive(self, other)) return;
    if (Real_CompiledLt(gm::GetReal(self, "points"), kMaxPoints))
        gm::Set(self, "points", gm::GetReal(self, "points") + 1);
    gm::Set(self, "alarm", 30, 11);
}

// Runs every step, but acts only while `drawStatus` is 0. Existence is tested before `hp`, because
// a damsel that is gone has no `hp` to read.
void SunDamselWatch(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetOn(oGame, "drawStatus").Real(), 0)) return;
    if (!gm::Call(self, other, "instance_exists", {oDamsel}).Truth() ||
        Real_CompiledLt(gm::GetOn(oDamsel, "hp").Real(), 1))
        gm::Script(self, other, res::script::scrPlayerLife, {-1, 0});
}

// Two puffs of smoke at (x, y) drifting apart sideways.
void Puffs(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    for (double xVel : {-1.0, 1.0}) {
        const Value poof = gm::Call(self, other, "instance_create", {x, y, oPoof});
        gm::SetOn(poof.Int(), "xVel", xVel);
        gm::SetOn(poof.Int(), "yVel", 0);
    }
}

// The score picks the threat: below 50 a bomb, from 50 to below 80 a vampire, from 80 the ghost. A
// score of 65 fails the first test and passes the second. Only the bomb uses `i` and `j`.
void Spawn(CObjectInstance* self, CObjectInstance* other, double i, double j) {
    const double points = gm::GetReal(self, "points");
    if (!Real_CompiledLt(points, 80)) {
        // While a ghost exists this tier adds nothing, so there is one at a time.
        if (!gm::Global("ghostExists").Truth()) gm::Script(self, other, res::script::scrSpawnGhost);
    } else if (!Real_CompiledLt(points, 50)) {
        const Value vampire = gm::Call(self, other, "instance_create", {152, 32, oVampire});
        gm::SetOn(vampire.Int(), "status", 7);
        // The position is read back from the vampire, so the smoke appears where it really stands
        // after its creation.
        Puffs(self, other, gm::GetOn(vampire.Int(), "x").Real() + 8,
              gm::GetOn(vampire.Int(), "y").Real() + 8);
    } else {
        const Value bomb = gm::Call(self, other, "instance_create", {i, j, oBomb});
        CObjectInstance* b = gm::Instance(bomb.Int());
        // These settings come after creation so that they replace whatever the bomb's own create
        // event chose.
        gm::Set(b, "sprite_index", res::sprite::sBombArmed);
        gm::Set(b, "armed", 1);
        gm::Set(b, "alarm", 80, 0);
        gm::Set(b, "image_speed", 0.2);
        Puffs(self, other, gm::GetReal(b, "x"), gm::GetReal(b, "y"));
        gm::Set(b, "alarm", 10, 2);
    }
}

// Aims at a random living player's column, tests the spot, then spawns and sets the next alarm.
// With no player alive it returns first and the spawning ends.
void SunSpawner(CObjectInstance* self, CObjectInstance* other) {
    if (!Challenge_PlayersAlive(self, other)) return;
    const double count = gm::Call(self, other, "instance_number", {oPlayer}).Real();
    // Indices start at 0, so with two players the pick is 0 or 1.
    const Value pick = gm::Call(self, other, "irandom_range", {0, count - 1});
    const Value player = gm::Call(self, other, "instance_find", {oPlayer, pick});
    // Keeps the spawn column inside the room's sides: a player at x 10 gets 40 and one at 300 gets
    // 280. The height is fixed.
    const double i = std::clamp(gm::GetOn(player.Int(), "x").Real(), 40.0, 280.0), j = 32;
    // Tested before the threat is chosen, so a blocked point puts off the vampire and the ghost as
    // well. The retry picks a player again and reads the new position.
    if (gm::Call(self, other, "collision_point", {i, j, oSolid, 0, 0}).Real() != gm::kNoone) {
        gm::Set(self, "alarm", 1, 0);  // the spawn point is walled: try again next step
        return;
    }
    Spawn(self, other, i, j);
    gm::Set(self, "alarm", Rand(self, other, 100, 200), 0);
}

void SunDraw(CObjectInstance* self, CObjectInstance* other) {
    Challenge_Draw(self, other, kSunRoom);
}

}  // namespace

// The alarm number in each name must match the index the handlers set: 0 for spawning, 10 for
// music, 11 for the score.
void Characters_RegisterSunRoom(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSunRoom_Create_0", SunCreate);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_0", SunSpawner);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_1", Challenge_Countdown1);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_2", Challenge_Countdown2);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_3", Challenge_Countdown3);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_10", Challenge_Music);
    table.AddEvent("qvs_Object_oSunRoom_Alarm_11", SunScoreClock);
    table.AddEvent("qvs_Object_oSunRoom_Step_0", SunDamselWatch);
    table.AddEvent("qvs_Object_oSunRoom_Draw_0", SunDraw);
}
