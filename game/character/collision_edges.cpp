// The collision box scripts, the eleven edge tests that probe one side of the box with a
// one-pixel line, and the tolerance test the movers apply to speeds.
#include <algorithm>
#include <cmath>

#include "engine/code/code_compiled.h"
#include "engine/code/code_function.h"
#include "engine/room/instance_queries.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "game/character/collision_box.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

bool SolidEdgeTouches(CObjectInstance* self, CObjectInstance* other, ECollisionSide side, double d);

template <ECollisionSide kSide, int kObject>
VMValue* EdgeTest(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const double d = gm::ArgReal(argc, args, 0);
    bool found;
    if constexpr (kObject == res::object::oSolid)
        found = SolidEdgeTouches(self, other, kSide, d);
    else
        found = CollisionBox_Found(CollisionBox_Probe(self, other, kSide, d, kObject));
    return gm::Return(result, found ? 1.0 : 0.0);
}

template <ECollisionSide kSide>
VMValue* GetIdTest(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    return gm::Return(result, CollisionBox_Probe(self, other, kSide, gm::ArgReal(argc, args, 0),
                                                 res::object::oSolid, true));
}

VMValue* SetCollisionBounds(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                            VMValue** args) {
    gm::Set(self, "collisionBoundsOffsetLeftX", gm::Arg(argc, args, 0));
    gm::Set(self, "collisionBoundsOffsetTopY", gm::Arg(argc, args, 1));
    gm::Set(self, "collisionBoundsOffsetRightX", gm::Arg(argc, args, 2));
    gm::Set(self, "collisionBoundsOffsetBottomY", gm::Arg(argc, args, 3));
    return result;
}

// bound = position + offset, as compiled code's + adds them. A real position adds the offset
// read as a number (not a number for a string, an array or undefined) and gives a real, so
// the sum is written as one without the values made for it, and answered; a variable without
// a slot goes through + and answers false. In line: the four sides' passes are most of a box.
[[gnu::always_inline]] inline bool SetPositionPlus(CObjectInstance* self, gm::Name bound,
                                                   double position, gm::Name offset,
                                                   double* written) {
    if (const VMValue* raw = gm::Peek(self, offset)) {
        *written = position + VMValue_AsNumber(raw, std::nan(""));
        gm::Set(self, bound, *written);
        return true;
    }
    gm::Set(self, bound, gm::Plus(Value(position), gm::Get(self, offset)));
    return false;
}

// The script's writes; true when each edge took a real, which `box` then holds as a read of
// the edge would find it.
bool WriteCollisionBounds(CObjectInstance* self, SCollisionBox* box) {
    // x and y are read once each, as their getters give them: nothing between the reads can
    // move the instance.
    const double x = self->x, y = self->y;
    bool reals = SetPositionPlus(self, "lb", x, "collisionBoundsOffsetLeftX", &box->lb);
    reals &= SetPositionPlus(self, "tb", y, "collisionBoundsOffsetTopY", &box->tb);
    reals &= SetPositionPlus(self, "rb", x, "collisionBoundsOffsetRightX", &box->rb);
    reals &= SetPositionPlus(self, "bb", y, "collisionBoundsOffsetBottomY", &box->bb);
    return reals;
}

VMValue* CalculateCollisionBounds(CObjectInstance* self, CObjectInstance*, VMValue* result, int,
                                  VMValue**) {
    SCollisionBox box;
    WriteCollisionBounds(self, &box);
    return result;
}

// Whether the game's calculateCollisionBounds is the one above (a test may put its own there).
bool BoundsScriptIsOurs() {
    const CScript* script = Script_Get(res::script::calculateCollisionBounds);
    const SCompiledCodeEntry* entry = script ? script->GetCompiledEntry() : nullptr;
    return entry && entry->script == CalculateCollisionBounds;
}

VMValue* ApproximatelyZero(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                           VMValue** args) {
    const double v = gm::ArgReal(argc, args, 0);
    const bool zero = Real_CompiledGt(v + 0.1, 0) && Real_CompiledLt(v - 0.1, 0);
    return gm::Return(result, zero ? 1.0 : 0.0);
}

}  // namespace

namespace {

// The box as CollisionBox_Compute gives it; *own is whether the game's bounds script wrote it
// from real offsets.
SCollisionBox ComputeBox(CObjectInstance* instance, CObjectInstance* other, bool* own) {
    // Every edge probe computes the box first: the script's writes made in place, with the
    // edges taken as written rather than read back.
    *own = false;
    if (BoundsScriptIsOurs()) {
        SCollisionBox box;
        if (WriteCollisionBounds(instance, &box)) {
            *own = true;
            return box;
        }
    } else {
        gm::Script(instance, other, res::script::calculateCollisionBounds);
    }
    return {gm::GetReal(instance, "lb"), gm::GetReal(instance, "tb"), gm::GetReal(instance, "rb"),
            gm::GetReal(instance, "bb")};
}

}  // namespace

SCollisionBox CollisionBox_Compute(CObjectInstance* instance, CObjectInstance* other) {
    bool own;
    return ComputeBox(instance, other, &own);
}

namespace {

struct SSideLine {
    double x1, y1, x2, y2;
};

// Out of line, so that the pass below stays in its callers.
[[gnu::noinline]] int32_t RoundFraction(double v) {
    return Real_RoundToInt32(v);
}

// Real_RoundToInt32 of a probe's coordinate, most of which are whole already.
inline int32_t RoundCoordinate(double v) {
    if (v > -2147483648.0 && v < 2147483648.0) {
        const auto whole = static_cast<int32_t>(v);
        if (static_cast<double>(whole) == v) return whole;
    }
    return RoundFraction(v);
}

// The one-pixel segment of a side, as the probe gives it to collision_line.
SSideLine SideLine(const SCollisionBox& box, ECollisionSide side, double d, bool skipTopRows) {
    const double top = skipTopRows ? box.tb + 5 : box.tb;
    switch (side) {
        case ECollisionSide::kLeft:
            return {box.lb - d, top, box.lb - d, box.bb - 1};
        case ECollisionSide::kRight:
            return {(box.rb + d) - 1, top, (box.rb + d) - 1, box.bb - 1};
        case ECollisionSide::kTop:
            return {box.lb, box.tb - d, box.rb - 1, box.tb - d};
        case ECollisionSide::kBottom:
            return {box.lb, (box.bb + d) - 1, box.rb - 1, (box.bb + d) - 1};
    }
    return {};
}

Value ProbeBox(CObjectInstance* self, CObjectInstance* other, const SCollisionBox& box,
               ECollisionSide side, double d, const Value& target, bool skipTopRows,
               const CNearLineQueries* near = nullptr) {
    const SSideLine line = SideLine(box, side, d, skipTopRows);
    return CollisionBox_Line(self, other, line.x1, line.y1, line.x2, line.y2, target, near);
}

struct SRoundedLine {
    int32_t x1, y1, x2, y2;
};

SRoundedLine Rounded(double x1, double y1, double x2, double y2) {
    return {RoundCoordinate(x1), RoundCoordinate(y1), RoundCoordinate(x2), RoundCoordinate(y2)};
}

// collision_line's own query over the rounded segment, as the builtin asks it.
int32_t FindRoundedLine(CObjectInstance* self, const SRoundedLine& line, int32_t target,
                        const CNearLineQueries* near) {
    if (near && near->Covers({std::min(line.x1, line.x2), std::min(line.y1, line.y2),
                              std::max(line.x1, line.x2), std::max(line.y1, line.y2)}))
        return near->FindLine(line.x1, line.y1, line.x2, line.y2);
    return Collision_FindLine(self, line.x1, line.y1, line.x2, line.y2, target, true, true);
}

// Whether the side's one-pixel line meets a solid. An answer kept from an earlier probe of the
// same line stands while the solids stay as they were (answers are kept only where the builtin
// answers, whose binding holds from one load to the next, and a load gives a new version);
// `near` gives the shared candidates, asked for only when the line is probed.
template <class Near>
bool SolidLineFound(CObjectInstance* self, CObjectInstance* other, const SSideLine& side,
                    CKeptAnswers& kept, Near&& near) {
    const SKeptQuery line{
        SKeptQuery::kSolidLine, res::object::oSolid, side.x1, side.y1, side.x2, side.y2};
    bool found;
    if (kept.Find(line, &found)) return found;
    {
        const gm::DirectBuiltin builtin("collision_line");
        if (builtin.Bound()) {
            found = FindRoundedLine(self, Rounded(side.x1, side.y1, side.x2, side.y2),
                                    res::object::oSolid, near()) > 0;
            kept.Keep(line, found);
            return found;
        }
    }
    return CollisionBox_Found(CollisionBox_Line(self, other, side.x1, side.y1, side.x2, side.y2,
                                                res::object::oSolid, near()));
}

bool SolidEdgeTouches(CObjectInstance* self, CObjectInstance* other, ECollisionSide side,
                      double d) {
    const SSideLine line = SideLine(CollisionBox_Compute(self, other), side, d, false);
    CKeptAnswers kept(self);
    return SolidLineFound(self, other, line, kept, [] { return nullptr; });
}

constexpr int kSolidEdgeScripts[] = {res::script::isCollisionLeft, res::script::isCollisionRight,
                                     res::script::isCollisionTop, res::script::isCollisionBottom};
constexpr TScriptFunction kSolidEdgeTests[] = {
    EdgeTest<ECollisionSide::kLeft, res::object::oSolid>,
    EdgeTest<ECollisionSide::kRight, res::object::oSolid>,
    EdgeTest<ECollisionSide::kTop, res::object::oSolid>,
    EdgeTest<ECollisionSide::kBottom, res::object::oSolid>};

}  // namespace

Value CollisionBox_Probe(CObjectInstance* self, CObjectInstance* other, ECollisionSide side,
                         double d, const Value& target, bool skipTopRows) {
    return ProbeBox(self, other, CollisionBox_Compute(self, other), side, d, target, skipTopRows);
}

bool CSolidEdges::Ours(ECollisionSide side) const {
    const auto k = static_cast<size_t>(side);
    const CScript* script = Script_Get(kSolidEdgeScripts[k]);
    const SCompiledCodeEntry* entry = script ? script->GetCompiledEntry() : nullptr;
    return entry && entry->script == kSolidEdgeTests[k];
}

const SCollisionBox& CSolidEdges::Box() {
    if (!placed_) {
        bool own;
        box_ = ComputeBox(self_, other_, &own);
        own_ = own_ && own;
        placed_ = true;
    }
    return box_;
}

const CNearLineQueries* CSolidEdges::Near() {
    if (nearState_ == ENear::kUntried) {
        nearState_ = ENear::kNone;
        // The sides' probes one pixel out, whose lines the shared candidates must hold: the
        // least and greatest of their ends, rounded as the probes round them (which keeps the
        // order, within reach).
        const SCollisionBox& box = Box();
        double left = box.lb, top = box.tb, right = box.lb, bottom = box.tb;
        for (ECollisionSide side : {ECollisionSide::kLeft, ECollisionSide::kRight,
                                    ECollisionSide::kTop, ECollisionSide::kBottom}) {
            const SSideLine line = SideLine(box, side, 1, false);
            left = std::min({left, line.x1, line.x2});
            right = std::max({right, line.x1, line.x2});
            top = std::min({top, line.y1, line.y2});
            bottom = std::max({bottom, line.y1, line.y2});
        }
        constexpr double kReach = 1 << 30;
        if (left > -kReach && top > -kReach && right < kReach && bottom < kReach &&
            near_.Gather(self_, res::object::oSolid,
                         {RoundCoordinate(left), RoundCoordinate(top), RoundCoordinate(right),
                          RoundCoordinate(bottom)}))
            nearState_ = ENear::kGathered;
    }
    return nearState_ == ENear::kGathered ? &near_ : nullptr;
}

bool CSolidEdges::Touches(ECollisionSide side, double d) {
    if (!Ours(side)) {
        // The script may change what the shared candidates were gathered from, and the solids.
        nearState_ = ENear::kNone;
        kept_.reset();
        own_ = false;
        return gm::Script(self_, other_, kSolidEdgeScripts[static_cast<size_t>(side)], {d}).Truth();
    }
    if (!kept_) kept_.emplace(self_);
    return SolidLineFound(self_, other_, SideLine(Box(), side, d, false), *kept_,
                          [&] { return Near(); });
}

void CSolidEdges::Unasked(ECollisionSide side, double d) {
    if (!Ours(side)) {
        nearState_ = ENear::kNone;
        kept_.reset();
        own_ = false;
        gm::Script(self_, other_, kSolidEdgeScripts[static_cast<size_t>(side)], {d});
        return;
    }
    Box();
}

Value CollisionBox_Line(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                        double x2, double y2, const Value& target, const CNearLineQueries* near) {
    // The edge tests make about a thousand probes a frame: collision_line's own query, with the
    // arguments it would read from these values, saves making them and the table's dispatch.
    if (target.IsNumber()) {
        const gm::DirectBuiltin builtin("collision_line");
        if (builtin.Bound())
            return Value(double(FindRoundedLine(
                self, Rounded(x1, y1, x2, y2),
                Code_GetArgRoundedInt(const_cast<VMValue*>(target.Raw()), 0), near)));
    }
    return gm::Call(self, other, "collision_line",
                    {Real_RoundToInt32(x1), Real_RoundToInt32(y1), Real_RoundToInt32(x2),
                     Real_RoundToInt32(y2), target, 1, 1});
}

void Character_RegisterEdges(CGameCodeTable& table) {
    using res::object::oMoveableSolid, res::object::oMovingSolid, res::object::oPlatform,
        res::object::oSolid, res::object::oWater;
    table.AddScript("qvs_Script_setCollisionBounds", SetCollisionBounds);
    table.AddScript("qvs_Script_calculateCollisionBounds", CalculateCollisionBounds);
    table.AddScript("qvs_Script_isCollisionLeft", EdgeTest<ECollisionSide::kLeft, oSolid>);
    table.AddScript("qvs_Script_isCollisionRight", EdgeTest<ECollisionSide::kRight, oSolid>);
    table.AddScript("qvs_Script_isCollisionTop", EdgeTest<ECollisionSide::kTop, oSolid>);
    table.AddScript("qvs_Script_isCollisionBottom", EdgeTest<ECollisionSide::kBottom, oSolid>);
    table.AddScript("qvs_Script_isCollisionMoveableSolidLeft",
                    EdgeTest<ECollisionSide::kLeft, oMoveableSolid>);
    table.AddScript("qvs_Script_isCollisionMoveableSolidRight",
                    EdgeTest<ECollisionSide::kRight, oMoveableSolid>);
    table.AddScript("qvs_Script_isCollisionMovingSolidBottom",
                    EdgeTest<ECollisionSide::kBottom, oMovingSolid>);
    table.AddScript("qvs_Script_isCollisionPlatformBottom",
                    EdgeTest<ECollisionSide::kBottom, oPlatform>);
    table.AddScript("qvs_Script_isCollisionWaterTop", EdgeTest<ECollisionSide::kTop, oWater>);
    table.AddScript("qvs_Script_getIdCollisionLeft", GetIdTest<ECollisionSide::kLeft>);
    table.AddScript("qvs_Script_getIdCollisionRight", GetIdTest<ECollisionSide::kRight>);
    table.AddScript("qvs_Script_approximatelyZero", ApproximatelyZero);
}
