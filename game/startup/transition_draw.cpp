// oTransition's Draw: the tunnel man's lines and the offer, the damsel's thanks, the heading
// naming the level completed and the time, loot, kills and money lines as the tally advances.
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"
#include "game/shared/text_outline.h"

namespace {

using gm::Value;

// Draws the between-level screen from state that other events move forward: drawLoot on the
// instance says how far the tally has come, and globals hold the level, times and money.
// TransitionDraw is the entry and draws the caption at the bottom first, then the heading, labels
// and values. Drawing also writes: Centred leaves strLen and n on the instance, Nearest leaves
// person, and the time line sets the noDarkLevel global. The colour stays in force until the next
// Colour call, so the order of the calls matters.
constexpr double kYellow = 65535, kWhite = 16777215;

void Colour(CObjectInstance* self, CObjectInstance* other, double colour) {
    gm::Call(self, other, "draw_set_colour", {colour});
}

// Outlined: the lines under the floor lie over bricks.
void Text(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& text) {
    gm::OutlinedText(self, other, x, y, text);
}

// Centred on the picture by the 8-pixel font, keeping strLen and n.
void Centred(CObjectInstance* self, CObjectInstance* other, double y, const std::string& text) {
    // "MY HERO!" has 8 characters, so strLen is 64 and n is (320 - 64) / 2 = 128. More than 40
    // characters make n negative and the line starts left of the picture. Step uses n as a flag on
    // the same instance, but sets it afresh before testing it.
    gm::Set(self, "strLen", double(text.size()) * 8);
    gm::Set(self, "n", std::ceil((320 - gm::GetReal(self, "strLen")) / 2));
    Text(self, other, gm::GetReal(self, "n"), y, text);
}

std::string Str(const Value& v) {
    return v.Str();
}

void TunnelManLines(CObjectInstance* self, CObjectInstance* other, CObjectInstance* person) {
    // The stage of the conversation; a value outside 1 to 5 draws nothing.
    const double talk = gm::GetReal(person, "talk");
    if (Real_CompiledEq(talk, 1)) {
        Centred(self, other, 208, "HEY THERE! I'M THE TUNNEL MAN!");
        Centred(self, other, 216, "I DIG SHORTCUTS.");
    } else if (Real_CompiledEq(talk, 2)) {
        Centred(self, other, 208, "CAN YOU LEND ME A LITTLE MONEY?");
        const double room = gm::GetReal(self, "room");
        // The same room test as in Donation, so the price shown is the one that limits the offer.
        const bool first = Real_CompiledEq(room, res::room::rTransition1x) ||
                           Real_CompiledEq(room, res::room::rTransition3x);
        Centred(
            self, other, 216,
            "I NEED $" + Str(gm::Global(first ? "tunnel1" : "tunnel2")) + " FOR A NEW SHORTCUT.");
        // Yellow is for the offer alone; white goes back on straight after it.
        Colour(self, other, kYellow);
        Centred(self, other, 224, "DONATE: " + Str(gm::Get(person, "donate")));
        Colour(self, other, kWhite);
    } else if (Real_CompiledEq(talk, 3)) {
        Centred(self, other, 216, "THANKS! YOU WON'T REGRET IT!");
    } else if (Real_CompiledEq(talk, 4)) {
        Centred(self, other, 216, "I'LL NEVER GET THIS SHORTCUT BUILT!");
    } else if (Real_CompiledEq(talk, 5)) {
        Centred(self, other, 216, "ONE SHORTCUT, COMING UP!");
    }
}

CObjectInstance* Nearest(CObjectInstance* self, CObjectInstance* other, int object) {
    // The id is kept in person and then resolved. The result is used unchecked, so call this only
    // after instance_exists has said yes.
    gm::Set(self, "person", gm::Call(self, other, "instance_nearest", {176, 176, object}));
    return gm::Instance(gm::Get(self, "person").Int());
}

void TransitionDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_set_font", {gm::Global("myFontSmall")});
    Colour(self, other, kWhite);
    // The tunnel man comes first: while he exists the damsel gets no line.
    if (gm::Call(self, other, "instance_exists", {res::object::oTunnelMan}).Truth()) {
        TunnelManLines(self, other, Nearest(self, other, res::object::oTunnelMan));
    } else if (gm::Call(self, other, "instance_exists", {res::object::oDamselKiss}).Truth()) {
        if (gm::Get(Nearest(self, other, res::object::oDamselKiss), "kissed").Truth()) {
            const double alive = gm::Script(self, other, res::script::scrPlayerLife, {-1}).Real();
            Centred(self, other, 216, Real_CompiledLe(alive, 1) ? "MY HERO!" : "MY HEROES!");
        }
    }

    Colour(self, other, kYellow);
    std::string heading;
    // A custom level's name wins over the number. Otherwise currLevel is already the coming level,
    // so 5 reads "LEVEL 4 COMPLETED!".
    if (gm::Global("customLevel").Truth())
        heading = Str(gm::Global("customLevelName")) + " COMPLETED!";
    else if (Real_CompiledLt(gm::GlobalReal("currLevel"), 2))
        heading = "TUTORIAL CAVE COMPLETED!";
    else
        heading = "LEVEL " + Value(gm::GlobalReal("currLevel") - 1).Str() + " COMPLETED!";
    Text(self, other, 32, 48, heading);

    Colour(self, other, kWhite);
    Text(self, other, 32, 64, "TIME  = ");
    Text(self, other, 32, 80, "LOOT  = ");
    Text(self, other, 32, 96, "KILLS = ");
    Text(self, other, 32, 112, "MONEY = ");
    // -2 shows labels only, -1 adds the time, 0 and 1 count loot and kills, 2 adds the money.
    const double stage = gm::GetReal(self, "drawLoot");
    // isLoot is set once a treasure icon has been shown, so "NONE" has to wait until the treasure
    // stage is over.
    if (Real_CompiledGe(stage, 1) && !gm::Get(self, "isLoot").Truth())
        Text(self, other, 96, 80, "NONE");
    if (Real_CompiledGt(stage, -2)) {
        // A quick level is followed by a lit one.
        gm::SetGlobal("noDarkLevel", Real_CompiledLe(gm::GlobalReal("exitTime"), 20) ? 1 : 0);
        const std::string level =
            Str(gm::Script(self, other, res::script::string_elapsed, {gm::Global("exitTime")}));
        const std::string run =
            Str(gm::Script(self, other, res::script::string_elapsed, {gm::Global("xtime")}));
        Text(self, other, 96, 64, level + " / " + run);
    }
    // Step raises moneyCount only in this stage, so the first amount climbs while the line is on
    // the screen.
    if (Real_CompiledEq(stage, 2)) {
        if (!gm::Get(self, "isKills").Truth()) Text(self, other, 96, 96, "NONE");
        Text(self, other, 96, 112,
             "$" + Str(gm::Get(self, "moneyCount")) + " / $" + Str(gm::Global("money")));
    }
}

}  // namespace

void Startup_RegisterTransitionDraw(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oTransition_Draw_0", TransitionDraw);
}
