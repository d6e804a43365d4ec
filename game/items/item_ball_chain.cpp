// The ball and chain: oBall dragged after its player with oChain links between them, and the
// scenes' oBall2 and oChain2, which only trail a walking figure.
#include <cmath>

#include "game/items/item_kind.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// The same 24 pixels decide when the real ball's chain is taut and how far the scene ball trails
// its figure, so changing it alters both.
constexpr double kSlack = 24;
constexpr double kKick = 2;
constexpr double kRestingPointX = 280, kRestingPointY = 184;

// The value becomes a 64-bit integer before it is compared, which makes this a different test from
// Truth(): a negative id fails atLeast 1.
bool Whole(const Value& value, int64_t atLeast) {
    return Real_ToInt64(value.Real()) >= atLeast;
}

// Both oBall and oBall2 start here. The owner stays 0 until other code assigns it, and the step
// events look it up afresh, so a later change of owner takes effect at once.
void BallCreate(CObjectInstance* self, CObjectInstance* other) {
    item_kind::Become(self, other, "Ball", -5, -5, 5, 5);
    gm::Set(self, "heavy", 1);
    gm::Set(self, "myGrav", 1);
    gm::Set(self, "owner", 0);
}

void ChainCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "type", "Chain");
    // Place reads this as quarters of the way from ball to player, so 2 hangs the link halfway.
    // The link's `ball` field is not set here and must be supplied before its End Step.
    gm::Set(self, "linkVal", 2);
}

// distance_to_object measures between bounding boxes, not origins, so this gap is smaller than the
// difference in x or y that TautPull and Ball2EndStep compare with kSlack.
double Gap(CObjectInstance* self, CObjectInstance* other, const Value& player) {
    return gm::Call(self, other, "distance_to_object", {player}).Real();
}

// Toward a player at `side` (+1 right, -1 left): his own speed when he walks away and the ball
// is not above him; otherwise a ball moving away is turned back at half speed and one at rest
// is kicked toward him.
void Pull(CObjectInstance* self, CObjectInstance* player, double side) {
    // Multiplying by side makes "away from the ball" positive in both directions: xVel 3 with side
    // 1 and xVel -3 with side -1 both give 3.
    const double hisSpeed = gm::GetReal(player, "xVel");
    if (Real_CompiledGt(hisSpeed * side, 0) &&
        Real_CompiledGe(gm::GetReal(self, "y"), gm::GetReal(player, "y"))) {
        gm::Set(self, "xVel", hisSpeed);
        return;
    }
    const double xVel = gm::GetReal(self, "xVel");
    // With side 1, an xVel of -4 becomes 2. A ball already moving toward the player matches
    // neither branch and keeps its speed.
    if (Real_CompiledLt(xVel * side, 0))
        gm::Set(self, "xVel", xVel * -0.5);
    else if (Real_CompiledEq(xVel, 0))
        gm::Set(self, "xVel", kKick * side);
}

void TautPull(CObjectInstance* self, CObjectInstance* player) {
    const double px = gm::GetReal(player, "x");
    // The chain is taut yet the two are nearly in one column, so the stretch is mostly vertical. A
    // grounded ball is braked here instead of pulled: 1.5 becomes 0.75, then 0.375, which is cut
    // to 0.
    if (Real_CompiledLt(std::fabs(px - gm::GetReal(self, "x")), kSlack) &&
        gm::Get(self, "colBot").Truth()) {
        gm::Set(self, "xVel", gm::GetReal(self, "xVel") * 0.5);
        if (Real_CompiledLt(std::fabs(gm::GetReal(self, "xVel")), 0.5)) gm::Set(self, "xVel", 0);
        return;
    }
    // Snapping to the player's column makes both comparisons below fail. Without it a hanging ball
    // would be pulled left and right in turn around that column.
    if (Real_CompiledLt(std::fabs(px - gm::GetReal(self, "x")), 1)) {
        gm::Set(self, "x", px);
        gm::Set(self, "xVel", 0);
    }
    const double x = gm::GetReal(self, "x");
    if (Real_CompiledGt(px, x))
        Pull(self, player, 1);
    else if (Real_CompiledLt(px, x))
        Pull(self, player, -1);
}

void BallStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const Value found = gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "owner")});
    CObjectInstance* player = gm::Instance(found.Int());
    // The tests run in this order so that the gap is measured only to a player who was found. A
    // slack chain stops a grounded ball dead but leaves an airborne one its horizontal speed.
    if (!Whole(found, 1) || !player || Real_CompiledLt(Gap(self, other, found), kSlack)) {
        if (gm::Get(self, "colBot").Truth()) gm::Set(self, "xVel", 0);
        return;
    }
    TautPull(self, player);
    // Y grows downward. With the player at 100 and the ball at 130 the ball hangs, its fall
    // cancelled; a player below the ball leaves yVel alone.
    const double py = gm::GetReal(player, "y"), y = gm::GetReal(self, "y");
    if (Real_CompiledGe(std::fabs(py - y), kSlack) && Real_CompiledLt(py, y))
        gm::Set(self, "yVel", 0);
    // The gap is measured again because TautPull may have moved the ball. At exactly 24 the ball
    // stays in hand.
    if (Whole(gm::Get(self, "held"), 1) && Real_CompiledGt(Gap(self, other, found), kSlack))
        gm::Script(self, other, res::script::scrPlayerDropItem, {gm::Id(self)});
}

// With the ball at x 100 and the target at 140, linkVal 1, 2 and 3 give 110, 120 and 130. Rounding
// keeps links on whole pixels.
void Place(CObjectInstance* link, CObjectInstance* ball, double towardX, double towardY) {
    const double linkVal = gm::GetReal(link, "linkVal");
    const double bx = gm::GetReal(ball, "x"), by = gm::GetReal(ball, "y");
    gm::Set(link, "x", gm::Call(link, ball, "round", {bx + (towardX - bx) * linkVal / 4}));
    gm::Set(link, "y", gm::Call(link, ball, "round", {by + (towardY - by) * linkVal / 4}));
}

// The link's ball, or null once the link has gone with it.
CObjectInstance* BallOf(CObjectInstance* self, CObjectInstance* other) {
    const Value ball = gm::Get(self, "ball");
    // Destroying the link does not end the C++ handler, so callers must return at once on null.
    if (!gm::Call(self, other, "instance_exists", {ball}).Truth()) {
        gm::Call(self, other, "instance_destroy");
        return nullptr;
    }
    return gm::Instance(ball.Int());
}

// A link keeps no owner of its own. Reading the ball's means that one assignment there redirects
// the whole chain.
Value PlayerOf(CObjectInstance* self, CObjectInstance* other, CObjectInstance* ball) {
    return gm::Script(self, other, res::script::findPlayer, {gm::Get(ball, "owner")});
}

// This runs as an End Step, after the ball and player have had their Step events; placed earlier,
// links would trail a frame behind. With no player found the link stays where it was.
void ChainEndStep(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* ball = BallOf(self, other);
    if (!ball) return;
    const Value found = PlayerOf(self, other, ball);
    CObjectInstance* player = gm::Instance(found.Int());
    if (found.Truth() && player)
        Place(self, ball, gm::GetReal(player, "x"), gm::GetReal(player, "y"));
}

bool SceneFigure(CObjectInstance* self, CObjectInstance* other, const Value& found) {
    return Whole(found, 1) && gm::Call(self, other, "instance_exists", {found}).Truth();
}

void Ball2EndStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    const Value found = gm::Script(self, other, res::script::findPlayer, {gm::Get(self, "owner")});
    CObjectInstance* figure = gm::Instance(found.Int());
    if (!SceneFigure(self, other, found) || !figure) return;
    const double fx = gm::GetReal(figure, "x");
    // The scene ball is only ever drawn rightward: a figure at 200 and a ball at 150 put the ball
    // at 176. A figure that is nearer, or to the left, leaves it still.
    if (Real_CompiledGe(fx - gm::GetReal(self, "x"), kSlack)) gm::Set(self, "x", fx - kSlack);
}

// With no figure found the scene's links hang toward a fixed point of the scene.
void Chain2EndStep(CObjectInstance* self, CObjectInstance* other) {
    CObjectInstance* ball = BallOf(self, other);
    if (!ball) return;
    const Value found = PlayerOf(self, other, ball);
    CObjectInstance* figure = gm::Instance(found.Int());
    if (SceneFigure(self, other, found) && figure) {
        Place(self, ball, gm::GetReal(figure, "x"), gm::GetReal(figure, "y"));
        return;
    }
    // This is the same quarter-way rule as in Place: ball x 200 and linkVal 2 give 80 * 2 * 0.25 +
    // 200 = 240.
    const double linkVal = gm::GetReal(self, "linkVal");
    const double bx = gm::GetReal(ball, "x"), by = gm::GetReal(ball, "y");
    gm::Set(self, "x",
            gm::Call(self, ball, "round", {(kRestingPointX - bx) * linkVal * 0.25 + bx}));
    gm::Set(self, "y",
            gm::Call(self, ball, "round", {(kRestingPointY - by) * linkVal * 0.25 + by}));
}

}  // namespace

void Items_RegisterBallAndChain(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oBall_Create_0", BallCreate);
    table.AddEvent("qvs_Object_oBall_Step_0", BallStep);
    table.AddEvent("qvs_Object_oChain_Create_0", ChainCreate);
    table.AddEvent("qvs_Object_oChain_Step_2", ChainEndStep);
    table.AddEvent("qvs_Object_oBall2_Create_0", BallCreate);
    table.AddEvent("qvs_Object_oBall2_Step_2", Ball2EndStep);
    table.AddEvent("qvs_Object_oChain2_Create_0", ChainCreate);
    table.AddEvent("qvs_Object_oChain2_Step_2", Chain2EndStep);
}
