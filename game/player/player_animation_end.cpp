// oPlayer1's Animation End: the whip attack ends, a duck off a ledge ends on a ladder or
// hanging, and a finished door exit carries out what the door is for.
#include "game/player/player_exit_rules.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Both sides are read from the same instance, so `sprite` is the name of a variable that holds a
// sprite, not a sprite itself.
bool SpriteIs(CObjectInstance* self, gm::Name sprite) {
    return Real_CompiledEq(gm::GetReal(self, "sprite_index"), gm::GetReal(self, sprite));
}

// States, facings and door codes are variables of the player too, so `constant` is looked up at
// run time and the compiler cannot catch a misspelt name.
bool Is(CObjectInstance* self, gm::Name name, gm::Name constant) {
    return Real_CompiledEq(gm::GetReal(self, name), gm::GetReal(self, constant));
}

// Stores the value held by `from`, not its name: copying "CLIMBING" into "state" writes whatever
// number that variable holds.
void Copy(CObjectInstance* self, gm::Name to, gm::Name from) {
    gm::Set(self, to, gm::Get(self, from));
}

// `room_goto` does not switch rooms at once. The rest of the event still runs in the old room.
void Go(CObjectInstance* self, int room) {
    gm::Call(self, self, "room_goto", {room});
}

void SetSupplies(CObjectInstance* self, CObjectInstance* other, int bombs, int ropes) {
    gm::Script(self, other, res::script::scrPlayerBombs, {-1, bombs});
    gm::Script(self, other, res::script::scrPlayerRopes, {-1, ropes});
}

// The flag is cleared even with empty hands; only a held item needs to be shown again.
void AttackEnded(CObjectInstance* self) {
    gm::Set(self, "whipping", 0);
    const Value item = gm::Get(self, "holdItem");
    if (item.Truth()) gm::SetOn(item.Int(), "visible", 1);
}

// Down a ladder on the side the player faces, else hanging from the ledge facing back.
void DuckToHangEnded(CObjectInstance* self, CObjectInstance* other) {
    // The drop comes before the snap, so it is the lowered position that is aligned: y 101 becomes
    // 117 and then 120, the nearest multiple of 8. The horizontal step of 1 only rounds x to a
    // whole pixel.
    gm::Set(self, "y", gm::Plus(gm::Get(self, "y"), 16.0));
    gm::Call(self, other, "move_snap", {1, 8});
    for (const char* still : {"xVel", "yVel", "xAcc", "yAcc", "grav"})
        gm::Set(self, still, 0);
    // The ladder is looked for 8 pixels to the side faced: at x 100 facing left, the point tested
    // is 92. The facing must still be the old one here, since hanging reverses it below.
    const double side = Is(self, "facing", "LEFT") ? -8 : 8;
    const Value px = gm::Plus(gm::Get(self, "x"), side), py = gm::Get(self, "y");
    Value obj = gm::Call(self, other, "collision_point", {px, py, res::object::oLadder, 0, 0});
    // The top piece of a ladder is a separate object, tried only when no ladder was found at the
    // point.
    if (!obj.Truth())
        obj = gm::Call(self, other, "collision_point", {px, py, res::object::oLadderTop, 0, 0});
    gm::Set(self, "obj", obj);
    if (gm::Call(self, other, "instance_exists", {obj}).Truth()) {
        Copy(self, "state", "CLIMBING");
        // The player is placed from the ladder's x, not from its own, so it ends in the same
        // column wherever it ducked from. The facing stays as it was.
        gm::Set(self, "x", gm::Plus(gm::GetOn(obj.Int(), "x"), 8.0));
        return;
    }
    Copy(self, "state", "HANGING");
    // The facing is tested before it is overwritten, and x moves toward the old facing by unequal
    // amounts: from x 100, a player facing left ends at 95 and one facing right at 106.
    if (Is(self, "facing", "LEFT")) {
        Copy(self, "facing", "RIGHT");
        gm::Set(self, "x", gm::Plus(gm::Plus(gm::Get(self, "x"), -6.0), 1.0));
    } else {
        Copy(self, "facing", "LEFT");
        gm::Set(self, "x", gm::Plus(gm::Get(self, "x"), 6.0));
    }
}

// The ending door: every player's level time joins the run time, and what the others hold
// is carried on into the ending.
void TakeEndingDoor(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("gameStart", 0);
    gm::SetGlobal("firstToExit", gm::Get(self, "dp_index"));
    gm::Set(self, "spectate", 30);
    // The time is added before the early return, so the exiting player is counted as well. A dead
    // player gets `jackTime` on top: 5000 with an exit time of 300 and a `jackTime` of 200 becomes
    // 5500.
    gm::With(res::object::oPlayer, self, other, [](CObjectInstance* p, CObjectInstance* exiting) {
        const int entry = gm::Get(p, "dp_index").Int();
        Value time = gm::Plus(gm::Global("ztime", entry), gm::Global("exitTime"));
        if (gm::Get(p, "dead").Truth()) time = gm::Plus(time, gm::Global("jackTime"));
        gm::SetGlobal("ztime", time, entry);
        // The player at the door, and others already showing the exit sprite, keep their
        // `pickupItem` entry as it stands.
        if (p == exiting || SpriteIs(p, "sprExit")) return;
        const Value item = gm::Get(p, "holdItem");
        // Empty hands store an empty string, which replaces any item type left in the entry.
        gm::SetGlobal("pickupItem", item.Truth() ? gm::GetOn(item.Int(), "type") : Value(""),
                      entry);
    });
    Go(self, res::room::rEnd);
}

// The clearing script runs first so that nothing it resets can undo the shortcut, level and start
// flag set after it.
void StartRunAt(int shortcut, int level, int room, CObjectInstance* self, CObjectInstance* other) {
    gm::Script(self, other, res::script::scrClearGlobals);
    gm::SetGlobal("usedShortcut", shortcut);
    gm::SetGlobal("currLevel", level);
    gm::SetGlobal("gameStart", 1);
    Go(self, room);
}

// The one door result that stays in the room: the player gets control back, standing still.
// `facing` is the name of the variable to copy, "LEFT" or "RIGHT".
void ComeOutOfChangeDoor(CObjectInstance* self, const char* facing) {
    gm::Set(self, "active", 1);
    gm::Set(self, "depth", 50);
    gm::Set(self, "invincible", 0);
    Copy(self, "state", "STANDING");
    Copy(self, "facing", facing);
    gm::Set(self, "xVel", 0);
}

bool InRoom(CObjectInstance* self, int room) {
    return Real_CompiledEq(gm::GetReal(self, "room"), room);
}

// `titleStart` tells the title room where the player came from: 1 for the scores, 3 for the
// tutorial. From another room it keeps its value. Leaving the tutorial also clears its leftovers,
// the skyhops only in this player's own stash.
void BackToTitle(CObjectInstance* self, CObjectInstance* other) {
    gm::SetGlobal("gameStart", 0);
    if (InRoom(self, res::room::rHighscores)) gm::SetGlobal("titleStart", 1);
    if (InRoom(self, res::room::rTutorial)) {
        gm::Script(self, other, res::script::scrClearGlobals);
        gm::SetGlobal("titleStart", 3);
        gm::SetGlobal("currLevel", 1);
        for (const char* zero :
             {"darkLevel", "snakePit", "messageTimer", "mini1", "mini2", "mini3"})
            gm::SetGlobal(zero, 0);
        gm::SetGlobal("hasSkyhops", 0, gm::Get(self, "stash").Int());
        gm::SetGlobal("arrows", 0);
    }
    Go(self, res::room::rTitle);
}

void ScoresPage(CObjectInstance* self) {
    gm::SetGlobal("gameStart", 0);
    gm::SetGlobal("scoresStart", PlayerExit_ScoresPage(self));
    Go(self, res::room::rHighscores);
}

// The door's purpose, by the first row of the door table that matches pExit.
void ExitEnded(CObjectInstance* self, CObjectInstance* other) {
    // Money still being collected is banked before any door is acted on, then zeroed so it cannot
    // be added twice: 1000 with 250 pending becomes 1250 and 0.
    const Value collect = gm::Global("collect");
    if (Real_CompiledGt(collect.Real(), 0)) {
        gm::SetGlobal("money", gm::Plus(gm::Global("money"), collect));
        gm::SetGlobal("collect", 0);
    }
    // An exit time already recorded on the player is kept; the global one only fills an empty
    // slot.
    if (!gm::Get(self, "exitTime").Truth()) gm::Set(self, "exitTime", gm::Global("exitTime"));
    // The old value is remembered for the waiting branch of xSTART, which puts it back.
    const Value oldCleanSolids = gm::Global("cleanSolids");
    gm::SetGlobal("cleanSolids", 1);

    const auto door = [&](const char* code) { return Is(self, "pExit", code); };
    if (door("xSTART")) {
        // The same door code serves two cases: from 1 on, a run is under way and the level was
        // finished; below that, a new run begins. The script's true result ends the function with
        // no room change made here.
        if (Real_ToInt64(gm::GlobalReal("gameStart")) >= 1) {
            if (gm::Script(self, other, res::script::scrPlayerExitCheck).Truth()) return;
            // Waiting, unseen, for the others to finish the level.
            gm::Set(self, "visible", 0);
            // Stopping the animation also keeps this event from firing again for the waiting
            // player.
            gm::Set(self, "image_speed", 0);
            gm::SetGlobal("cleanSolids", oldCleanSolids);
        } else {
            gm::Script(self, other, res::script::scrClearGlobals);
            gm::SetGlobal("usedShortcut", 0);
            gm::SetGlobal("gameStart", 1);
            Go(self, res::room::rLevel);
        }
    } else if (door("xTUTORIAL")) {
        gm::SetGlobal("usedShortcut", 0);
        gm::SetGlobal("gameStart", 1);
        gm::SetGlobal("currLevel", 0);
        SetSupplies(self, other, 0, 2);
        Go(self, res::room::rTutorial);
    } else if (door("xSCORES")) {
        ScoresPage(self);
    } else if (door("xTITLE")) {
        BackToTitle(self, other);
    } else if (door("xEND")) {
        TakeEndingDoor(self, other);
    } else if (door("xSHORTCUT5")) {
        StartRunAt(1, 5, res::room::rLevel, self, other);
    } else if (door("xSHORTCUT9")) {
        StartRunAt(2, 9, res::room::rLevel2, self, other);
    } else if (door("xSHORTCUT13")) {
        StartRunAt(3, 13, res::room::rLevel, self, other);
    } else if (door("xSUN") || door("xMOON") || door("xSTARS")) {
        // The three rooms share one branch; the stars are what is left once the sun and moon tests
        // fail.
        gm::SetGlobal("gameStart", 0);
        Go(self, door("xSUN")    ? res::room::rSun
                 : door("xMOON") ? res::room::rMoon
                                 : res::room::rStars);
    } else if (door("xCHANGE")) {
        ComeOutOfChangeDoor(self, "LEFT");
    } else if (door("xCHANGE2")) {
        ComeOutOfChangeDoor(self, "RIGHT");
    }
}

// Animation End fires for whatever sprite is shown, so the sprite decides which action has
// finished. At most one handler runs, and other sprites do nothing.
void PlayerAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (SpriteIs(self, "sprAttack"))
        AttackEnded(self);
    else if (SpriteIs(self, "sprDuckToHang"))
        DuckToHangEnded(self, other);
    else if (SpriteIs(self, "sprExit"))
        ExitEnded(self, other);
}

}  // namespace

void Player_RegisterAnimationEnd(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oPlayer1_Other_7", PlayerAnimationEnd);
}
