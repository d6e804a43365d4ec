// The splash page's toy: oSplashYeti throws a gold nugget when clicked and points at the link;
// oSplashNugget and oSplashChunk bounce on the floor, the nugget chipping chunks, then fade.
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

double RandomRange(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    return gm::Call(self, other, "random_range", {low, high}).Real();
}

// The pointer starts running at once, and alarm 0 starts it again after 150 to 300 steps. pCount
// is read from pSprite, so the sprite has to be set first.
void YetiCreate(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "image_speed", 0.5);
    gm::Set(self, "pFrame", 0);
    gm::Set(self, "pRun", 1);
    gm::Set(self, "pSpeed", 0.5);
    gm::Set(self, "pSprite", res::sprite::sSplashPointer);
    gm::Set(self, "pCount", gm::Call(self, other, "sprite_get_number", {gm::Get(self, "pSprite")}));
    gm::Set(self, "alarm", RandomRange(self, other, 150, 300), 0);
}

// The alarm is not set again here, so it fires once for each yeti; later runs come from PageDraw
// while the link is hovered.
void YetiPointAgain(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "pRun", 1);
}

void NoStep(CObjectInstance*, CObjectInstance*) {}

// Each press throws one more nugget, restarting the throw; the nugget is set one step back
// along its path so that this step's motion brings it to the yeti's hand.
void YetiThrow(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "sprite_index", res::sprite::sYetiThrowL);
    gm::Set(self, "image_index", 0);
    // The nugget's Create event has already run when this returns, so the speeds and gravity set
    // below are not overwritten by it.
    const int32_t id = gm::Call(self, other, "instance_create",
                                {gm::GetReal(self, "x") + 14, gm::GetReal(self, "y") + 3,
                                 res::object::oSplashNugget})
                           .Int();
    CObjectInstance* nugget = gm::Instance(id);
    if (!nugget) return;
    // Negative speeds go left and up: 3 to 6 pixels a step sideways and 6 to 7 upward.
    const double hspeed = -RandomRange(nugget, self, 3, 6);
    gm::Set(nugget, "hspeed", hspeed);
    const double vspeed = -RandomRange(nugget, self, 6, 7);
    gm::Set(nugget, "vspeed", vspeed);
    // With an hspeed of -4 the nugget is moved from x + 14 to x + 18, and its first motion takes
    // it back to x + 14.
    gm::Set(nugget, "x", gm::GetReal(nugget, "x") - gm::GetReal(nugget, "hspeed"));
    gm::Set(nugget, "y", gm::GetReal(nugget, "y") - gm::GetReal(nugget, "vspeed"));
    gm::Set(nugget, "gravity", 0.6);
}

// The end of an animation is reported for the resting sprite as well, so only the throw is
// switched back.
void YetiThrowEnds(CObjectInstance* self, CObjectInstance*) {
    if (Real_CompiledEq(gm::GetReal(self, "sprite_index"), res::sprite::sYetiThrowL))
        gm::Set(self, "sprite_index", res::sprite::sYetiLeft);
}

// Having a Draw event turns off the default drawing, hence draw_self. The pointer also advances
// here, once per drawn frame, and PageDraw may change pFrame and pRun from outside.
void YetiDraw(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "draw_self");
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    gm::Call(self, other, "draw_sprite", {res::sprite::sBlock, 0, x, y + 16});
    if (Real_CompiledGt(gm::GetReal(self, "pRun"), 0.5)) {
        gm::Increase(self, "pFrame", gm::GetReal(self, "pSpeed"));
        // Past the last image the pointer goes back to 0 and stops. At 0.5 a frame, a sprite of 8
        // images takes 16 draws.
        if (Real_CompiledGe(gm::GetReal(self, "pFrame"), gm::GetReal(self, "pCount"))) {
            gm::Set(self, "pFrame", 0);
            gm::Set(self, "pRun", 0);
        }
    }
    // Frame 0 means idle, so no pointer is drawn then.
    if (Real_CompiledGt(gm::GetReal(self, "pFrame"), 0))
        gm::Call(self, other, "draw_sprite",
                 {gm::Get(self, "pSprite"), gm::Get(self, "pFrame"), x + 7, y + 1});
}

// How a piece lands, stops and fades.
struct SPiece {
    double lift;  // its height above the solid's top when it lies there
    double stop;  // a bounce slower than this ends the bouncing
    double rest;  // steps lying still before it fades
    bool chips;   // hard bounces chip off a chunk
};
// These are passed to the templates by reference, so they must stay objects with static storage.
// Each yields its own pair of plain functions that the event table can hold.
constexpr SPiece kNugget = {4, 1.3, 70, true};
constexpr SPiece kChunk = {2, 1.5, 50, false};

// Gravity is left to YetiThrow, which sets it right after creating the nugget. PieceStep would
// take a piece without gravity for one that has landed.
void NuggetCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "fade", 0);
}

void ChunkCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "fade", 0);
    gm::Set(self, "gravity", 0.6);
}

template <const SPiece& Piece>
void PieceBounce(CObjectInstance* self, CObjectInstance* other) {
    // other is the solid that was hit. Placing the piece by its top undoes any sinking in: a top
    // of 200 puts a nugget at 196 and a chunk at 198.
    gm::Set(self, "y", gm::GetReal(other, "bbox_top") - Piece.lift);
    gm::Multiply(self, "vspeed", -0.8);
    gm::Multiply(self, "hspeed", 0.8);
    const double vspeed = gm::GetReal(self, "vspeed");
    // vspeed is already the reduced rebound speed, so a chunk needs a fall faster than 2.5:
    // falling at 5 rebounds at -4 and chips, falling at 2 rebounds at -1.6 and does not.
    if (Piece.chips && Real_CompiledGt(std::fabs(vspeed), 2)) {
        const int32_t id =
            gm::Call(self, other, "instance_create",
                     {gm::Get(self, "x"), gm::Get(self, "y"), res::object::oSplashChunk})
                .Int();
        if (CObjectInstance* chunk = gm::Instance(id)) {
            const double dx = RandomRange(chunk, self, 2, -2);
            // The chunk flies on with the nugget's speed after the bounce, plus a random spread.
            gm::Set(chunk, "hspeed", gm::GetReal(self, "hspeed") + dx);
            const double dy = RandomRange(chunk, self, -2, 1);
            gm::Set(chunk, "vspeed", gm::GetReal(self, "vspeed") + dy);
        }
        // A rebound above 2 is also above the nugget's stop speed of 1.3, so skipping the test
        // below loses nothing while stop stays at 2 or less.
        return;
    }
    // Zero gravity is the signal to PieceStep that the piece has landed; hspeed is kept so that it
    // can slide. A nugget falling at 1.5 rebounds at 1.2, below 1.3, and stops bouncing.
    if (Real_CompiledLt(std::fabs(vspeed), Piece.stop)) {
        gm::Set(self, "vspeed", 0);
        gm::Set(self, "gravity", 0);
    }
}

template <const SPiece& Piece>
void PieceStep(CObjectInstance* self, CObjectInstance* other) {
    if (!Real_CompiledEq(gm::GetReal(self, "gravity"), 0)) return;
    // Sliding loses a tenth of its speed each step and snaps to 0 below 1, as multiplying alone
    // would never reach it. From 2 it takes seven steps.
    if (!Real_CompiledEq(gm::GetReal(self, "hspeed"), 0)) {
        gm::Multiply(self, "hspeed", 0.9);
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "hspeed")), 1)) gm::Set(self, "hspeed", 0);
    }
    // Tested again because the slide may just have ended; that step already counts towards the
    // rest.
    if (!Real_CompiledEq(gm::GetReal(self, "hspeed"), 0)) return;
    gm::Increase(self, "fade", 1);
    const double fade = gm::GetReal(self, "fade");
    if (Real_CompiledGe(fade, Piece.rest)) {
        // Fading takes ten steps after the rest: a nugget is opaque at 70, half transparent at 75
        // and destroyed at 80, a chunk at 60.
        gm::Set(self, "image_alpha", 1 - (fade - Piece.rest) / 10);
        if (Real_CompiledLe(gm::GetReal(self, "image_alpha"), 0))
            gm::Call(self, other, "instance_destroy");
    }
}

// A piece that leaves the room in flight would never land and fade, so it is removed here.
void PieceLeaves(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "instance_destroy");
}

}  // namespace

void Scenes_RegisterSplashToy(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSplashYeti_Create_0", YetiCreate);
    table.AddEvent("qvs_Object_oSplashYeti_Alarm_0", YetiPointAgain);
    table.AddEvent("qvs_Object_oSplashYeti_Step_0", NoStep);
    table.AddEvent("qvs_Object_oSplashYeti_Mouse_4", YetiThrow);
    table.AddEvent("qvs_Object_oSplashYeti_Other_7", YetiThrowEnds);
    table.AddEvent("qvs_Object_oSplashYeti_Draw_0", YetiDraw);
    table.AddEvent("qvs_Object_oSplashNugget_Create_0", NuggetCreate);
    table.AddEvent("qvs_Object_oSplashNugget_Step_0", PieceStep<kNugget>);
    // The number after Collision is the index of the object hit, so it has to change if oSolid's
    // index does.
    table.AddEvent("qvs_Object_oSplashNugget_Collision_14", PieceBounce<kNugget>);  // oSolid
    table.AddEvent("qvs_Object_oSplashNugget_Other_0", PieceLeaves);
    table.AddEvent("qvs_Object_oSplashChunk_Create_0", ChunkCreate);
    table.AddEvent("qvs_Object_oSplashChunk_Step_0", PieceStep<kChunk>);
    table.AddEvent("qvs_Object_oSplashChunk_Collision_14", PieceBounce<kChunk>);  // oSolid
    table.AddEvent("qvs_Object_oSplashChunk_Other_0", PieceLeaves);
}
