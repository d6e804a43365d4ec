// oTitle, the title room's controller: the room completed by the shortcut tunnels and the
// records, the arriving player placed by where they come from, each player's view sliding to
// the half they stand in, the shortcut-house greeting, and the fade out to the credits.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// Sets up the title room once, then runs its camera, greeting and fade on each step and draw.
// TitleCreate resets the shared globals first, builds the tunnel and trophy pieces from saved
// progress, spawns the player and points both views at the right half. From then on TitleStep
// moves view_xview, held on the controller and indexed by player number, and TitleDraw reads the
// same values to decide on the greeting. The fade waits until fadeOut is raised on the controller,
// then counts darkness up before leaving the room.
constexpr double kLeft = 18, kRight = 19;
// kPan must divide kHalf evenly, so that a slide stops exactly at 0 or 320: 320 / 8 is 40 steps.
constexpr double kHalf = 320, kPan = 8;

void Make(CObjectInstance* self, CObjectInstance* other, double x, double y, int object) {
    gm::Call(self, other, "instance_create", {x, y, object});
}

double Best(CObjectInstance* self, CObjectInstance* other, int entry, double offset) {
    // The records sit in the high-score table with an offset added, so an entry 1 of 9200000 means
    // 200000 money.
    return gm::Call(self, other, "highscore_value", {entry}).Real() - offset;
}

void ResetGlobals(CObjectInstance* self) {
    gm::SetGlobal("lake", 0);
    gm::SetGlobal("cemetary", 0);
    gm::SetGlobal("keepScore", 1);
    gm::Set(self, "darkness", 0);
    gm::Set(self, "state", 0);
    gm::SetGlobal("scoresStart", 0);
    gm::Set(self, "fadeOut", 0);
    gm::SetGlobal("customLevel", 0);
    gm::SetGlobal("testLevel", "");
    gm::SetGlobal("nextCustomLevel", "");
    gm::Set(self, "view_xview", kHalf, 0);
    for (const char* mark : {"newMoney", "newKills", "newSaves", "newTime"})
        gm::SetGlobal(mark, 0);
}

void OpenTunnels(CObjectInstance* self, CObjectInstance* other) {
    const double tunnel1 = gm::GlobalReal("tunnel1");
    const double tunnel2 = gm::GlobalReal("tunnel2");
    // The two values give four layouts. Both 0: ladder and both shortcuts. Only tunnel2 at 0, with
    // tunnel1 above 0: ladder and the level 9 shortcut. Only tunnel1 at 0: ladder alone. Otherwise
    // two bricks are placed at the ladder's top height.
    const bool none1 = Real_CompiledEq(tunnel1, 0);
    const bool none2 = Real_CompiledEq(tunnel2, 0);
    if (none1 || (Real_CompiledGt(tunnel1, 0) && none2)) {
        Make(self, other, 352, 96, res::object::oLadderOrange);
        Make(self, other, 352, 112, res::object::oLadderTop);
        for (double y : {128, 144, 160, 176})
            Make(self, other, 352, y, res::object::oLadderOrange);
        if (none2) {
            Make(self, other, 128, 112, res::object::oLevel9Sign);
            Make(self, other, 144, 128, res::object::oXShortcut9);
            if (none1) {
                Make(self, other, 192, 112, res::object::oLevel13Sign);
                Make(self, other, 208, 128, res::object::oXShortcut13);
            }
        }
    } else {
        Make(self, other, 320, 96, res::object::oBrick);
        Make(self, other, 336, 96, res::object::oBrick);
    }
}

void PlaceTrophy(CObjectInstance* self, CObjectInstance* other) {
    const double money = Best(self, other, 1, 9000000);
    const double time = Best(self, other, 2, 8000000);
    const double kills = Best(self, other, 3, 7000000);
    const double saves = Best(self, other, 4, 6000000);
    // Time is the one record where lower is better, so it also needs the test above 0: an empty
    // entry of 0 gives -8000000, which would pass the limit of 600.
    if (Real_CompiledGe(money, 200000) && Real_CompiledGt(time, 0) && Real_CompiledLe(time, 600) &&
        Real_CompiledGe(kills, 120) && Real_CompiledGe(saves, 8)) {
        Make(self, other, 32, 112, res::object::oMultiTrophy);
        Make(self, other, 32, 128, res::object::oXChange2);
    } else {
        Make(self, other, 40, 136, res::object::oTunnelMan);
    }
}

void Arrive(CObjectInstance* self, CObjectInstance* other) {
    // Values other than 1, 2 and 3 match no place, and no player is spawned here.
    const double start = gm::GlobalReal("titleStart");
    const struct {
        double start, x, y, facing;
    } places[] = {{1, 440, 184, kRight}, {2, 600, 184, kLeft}, {3, 344, 184, kRight}};
    for (const auto& place : places) {
        if (!Real_CompiledEq(start, place.start)) continue;
        const Value player =
            gm::Script(self, other, res::script::scrSpawnPlayer, {place.x, place.y});
        // Facing is set only when the returned id resolves to an instance.
        if (CObjectInstance* spawned = gm::Instance(player.Int()))
            gm::Set(spawned, "facing", place.facing);
    }
    Make(self, other, 600, 188, res::object::oFlare);
    gm::With(res::object::oScreen, self, other,
             [](CObjectInstance* screen, CObjectInstance*) { gm::Set(screen, "canPause", 1); });
    gm::Script(self, other, res::script::playMusic, {gm::Global("musTitle"), 1});
}

void TitleCreate(CObjectInstance* self, CObjectInstance* other) {
    ResetGlobals(self);
    OpenTunnels(self, other);
    PlaceTrophy(self, other);
    Arrive(self, other);
    // All three arrival places lie right of x 320, so starting both views there means no slide on
    // entry.
    gm::Set(self, "view_xview", kHalf, 0);
    gm::Set(self, "view_xview", kHalf, 1);
}

// A player looks through the view of its own number.
int32_t ViewOf(CObjectInstance* player) {
    return gm::Get(player, "dp_index").Int();
}

void TitleStep(CObjectInstance* self, CObjectInstance* other) {
    // The player is the inner instance, but the view offsets belong to the controller, so self is
    // captured and written instead of the player.
    gm::With(res::object::oPlayer, self, other, [self](CObjectInstance* player, CObjectInstance*) {
        const int32_t view = ViewOf(player);
        const double left = gm::GetReal(self, "view_xview", view);
        // The halves meet at x 320, which counts as left. A player crossing back mid-slide simply
        // reverses it from the current offset.
        if (Real_CompiledLe(gm::GetReal(player, "x"), kHalf)) {
            if (Real_CompiledGt(left, 0)) gm::Set(self, "view_xview", left - kPan, view);
        } else if (Real_CompiledLt(left, kHalf)) {
            gm::Set(self, "view_xview", left + kPan, view);
        }
    });
    // Darkness climbs by 0.1 a step, so the room changes about ten steps after fadeOut is set, not
    // at once.
    if (Real_CompiledGt(gm::GetReal(self, "fadeOut"), 0.5)) {
        if (Real_CompiledLt(gm::GetReal(self, "darkness"), 1))
            gm::Increase(self, "darkness", 0.1);
        else
            gm::Call(self, other, "room_goto", {res::room::rCredits1});
    }
}

void TitleDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_alpha", {1});
    // The flag gathers the answer over all players, so the text is drawn once even if two of them
    // qualify.
    bool greet = false;
    gm::With(res::object::oPlayer, self, other,
             [self, &greet](CObjectInstance* player, CObjectInstance*) {
                 // Asks for x below 256 and a view that has finished sliding, so the greeting does
                 // not show while the room is still moving.
                 if (Real_CompiledLt(gm::GetReal(player, "x"), 256) &&
                     Real_CompiledLe(gm::GetReal(self, "view_xview", ViewOf(player)), 1))
                     greet = true;
             });
    if (!greet) return;
    constexpr const char* kGreeting = "WELCOME TO THE SHORTCUT HOUSE!";
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    gm::Call(self, other, "draw_set_colour", {0xFFFFFF});
    gm::Call(
        self, other, "draw_text",
        {std::ceil((320 - 8 * std::char_traits<char>::length(kGreeting)) / 2.0), 224, kGreeting});
}

// Gives the two key events a handler that changes nothing.
void Nothing(CObjectInstance*, CObjectInstance*) {}

}  // namespace

void Scenes_RegisterTitle(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTitle_Create_0", TitleCreate);
    table.AddEvent("qvs_Object_oTitle_Step_0", TitleStep);
    table.AddEvent("qvs_Object_oTitle_Draw_0", TitleDraw);
    table.AddEvent("qvs_Object_oTitle_KeyPress_113", Nothing);
    table.AddEvent("qvs_Object_oTitle_KeyPress_114", Nothing);
}
