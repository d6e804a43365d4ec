// The character, area and pushing queries: which character touches a side of the caller, what
// overlaps the caller's box, whether two rectangles overlap, and who may push or land.
#include "game/character/collision_box.h"
#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"

namespace {

using gm::Value;

// A character against the caller's side is found by probing the visited box's opposite side.
template <ECollisionSide kSide>
constexpr ECollisionSide kFacing = kSide == ECollisionSide::kLeft    ? ECollisionSide::kRight
                                   : kSide == ECollisionSide::kRight ? ECollisionSide::kLeft
                                   : kSide == ECollisionSide::kTop   ? ECollisionSide::kBottom
                                                                     : ECollisionSide::kTop;

// Writes the variable on every instance of the object; none is no error.
void SetOnEvery(int object, const char* name, const Value& value, CObjectInstance* self) {
    gm::With(object, self, self,
             [&](CObjectInstance* each, CObjectInstance*) { gm::Set(each, name, value); });
}

// The count comes back as a real, so it is compared with 0.5, halfway between none and one, and
// not tested for equality.
bool AnyInstance(int object) {
    return gm::Call(nullptr, nullptr, "instance_number", {object}).Real() > 0.5;
}

// The test runs from the other side: the caller's id is left on oGame, then each visited instance
// probes the side of its own box that faces the caller, at distance argument 0, for that id. For
// kLeft that is the visited box's right side. The optional argument 1 picks which instances are
// visited.
template <ECollisionSide kSide>
VMValue* CharacterEdgeTest(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                           VMValue** args) {
    const double d = gm::ArgReal(argc, args, 0);
    const Value id = gm::Get(self, "id");
    SetOnEvery(res::object::oGame, "collisionTempId", id, self);
    // The top side goes by the argument count alone, so a 0 or noone that is passed in stays as
    // given. The other three sides turn both of these into oCharacter.
    if (kSide == ECollisionSide::kTop) {
        gm::Set(self, "w", argc >= 2 ? gm::Arg(argc, args, 1) : Value(res::object::oCharacter));
    } else {
        const Value chosen = gm::Arg(argc, args, 1);
        const bool fallback = VMValue_Equal(chosen.Raw(), Value(0).Raw()) ||
                              VMValue_Equal(chosen.Raw(), Value(gm::kNoone).Raw());
        gm::Set(self, "w", fallback ? Value(res::object::oCharacter) : chosen);
    }
    // Without a controller there is no id to test against: nothing touches.
    if (!AnyInstance(res::object::oGame)) return gm::Return(result, 0);
    bool hit = false;
    // The choice is read back from the caller's variable w, which keeps it after the call; it is
    // set even when the test ends early for want of an oGame.
    gm::With(gm::Get(self, "w").Int(), self, other,
             [&](CObjectInstance* visited, CObjectInstance* caller) {
                 const Value target = gm::GetOn(res::object::oGame, "collisionTempId");
                 hit = CollisionBox_Found(
                     CollisionBox_Probe(visited, caller, kFacing<kSide>, d, target));
                 // Returning false ends the walk, so the first hit settles the answer and a later
                 // miss cannot overwrite it.
                 return !hit;
             });
    return gm::Return(result, hit ? 1 : 0);
}

// Unlike the edge tests this keeps the caller's id on the characters themselves and needs no
// oGame. It returns what the probe gave, not 1 or 0, and the starting 0 when there is no character
// to visit.
VMValue* GetIdCollisionCharacterTop(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                    int argc, VMValue** args) {
    const double d = gm::ArgReal(argc, args, 0);
    SetOnEvery(res::object::oCharacter, "tempId", gm::Get(self, "id"), self);
    Value found(0);
    gm::With(res::object::oCharacter, self, other,
             [&](CObjectInstance* visited, CObjectInstance* caller) {
                 found = CollisionBox_Probe(visited, caller, ECollisionSide::kBottom, d,
                                            gm::Get(visited, "tempId"));
                 return false;  // the first visited instance answers
             });
    return gm::Return(result, found);
}

// The box as a rectangle, right and bottom edges one pixel in, not rounded.
Value BoxRectangle(CObjectInstance* self, CObjectInstance* other, const SCollisionBox& box,
                   const Value& target) {
    // A box with left 10 and right 26 is asked as 10 to 25, which covers its sixteen pixel columns
    // and leaves out the one just past its edge.
    return gm::PreciseRectangle(self, other, box.lb, box.tb, box.rb - 1, box.bb - 1, target);
}

// The object is a template parameter so that each use is a plain function the script table can
// hold, with no argument to read at run time.
template <int kObject>
VMValue* AreaTest(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const SCollisionBox box = CollisionBox_Compute(self, other);
    return gm::Return(result, CollisionBox_Found(BoxRectangle(self, other, box, kObject)) ? 1 : 0);
}

// Ladders count only in the inner part of the box, so a character must be well onto one.
VMValue* IsCollisionLadder(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                           VMValue**) {
    const SCollisionBox box = CollisionBox_Compute(self, other);
    for (int object : {res::object::oLadderTop, res::object::oLadder}) {
        // Taking 8 off every side leaves little of a small box: one from 100 to 116 shrinks to the
        // single column 108, and a narrower one would have its left beyond its right.
        const Value found = gm::PreciseRectangle(self, other, box.lb + 8, box.tb + 8, box.rb - 8,
                                                 box.bb - 8, object);
        if (CollisionBox_Found(found)) return gm::Return(result, 1);
    }
    return gm::Return(result, 0);
}

// Each character's box against the caller's mask; `firstOnly` answers for the first visited.
Value CharacterOverlap(CObjectInstance* self, CObjectInstance* other, bool firstOnly) {
    // This writes tempId on every character, the caller included when it is one, and the walk
    // below visits it too. It must come before the walk, which reads the id from the visited
    // instance.
    SetOnEvery(res::object::oCharacter, "tempId", gm::Get(self, "id"), self);
    Value answer(0);
    gm::With(res::object::oCharacter, self, other,
             [&](CObjectInstance* visited, CObjectInstance* caller) {
                 const SCollisionBox box = CollisionBox_Compute(visited, caller);
                 const Value found = BoxRectangle(visited, caller, box, gm::Get(visited, "tempId"));
                 if (firstOnly) {
                     answer = found;
                     return false;
                 }
                 // A miss goes on to the next character; with `firstOnly` the walk has already
                 // ended above, hit or miss.
                 if (!CollisionBox_Found(found)) return true;
                 answer = Value(1);
                 return false;
             });
    return answer;
}

VMValue* IsCollisionCharacter(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                              VMValue**) {
    return gm::Return(result, CharacterOverlap(self, other, false));
}

// The value is the rectangle query's own result for the first visited character, or 0 when there
// is none, whereas IsCollisionCharacter tries them in turn and gives 1 or 0.
VMValue* GetIdCollisionCharacter(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                                 int, VMValue**) {
    return gm::Return(result, CharacterOverlap(self, other, true));
}

// Arguments 0 to 3 are the left, top, right and bottom of A, and 4 to 7 those of B. A rectangle
// with no width or height, or with its corners swapped, overlaps nothing.
VMValue* IsCollisionRectangle(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                              VMValue** args) {
    double a[8];
    for (int k = 0; k < 8; ++k)
        a[k] = gm::ArgReal(argc, args, k);
    double w1 = a[2] - a[0], h1 = a[3] - a[1], w2 = a[6] - a[4], h2 = a[7] - a[5];
    // These variables stay on the caller: sizes after the early return, right and bottom edges
    // after a full run.
    gm::Set(self, "w1", w1);
    gm::Set(self, "h1", h1);
    gm::Set(self, "w2", w2);
    gm::Set(self, "h2", h2);
    if (Real_CompiledLe(w2, 0) || Real_CompiledLe(h2, 0) || Real_CompiledLe(w1, 0) ||
        Real_CompiledLe(h1, 0))
        return gm::Return(result, 0);
    // From sizes back to the right and bottom edges of B and A.
    w2 += a[4];
    h2 += a[5];
    w1 += a[0];
    h1 += a[1];
    gm::Set(self, "w2", w2);
    gm::Set(self, "h2", h2);
    gm::Set(self, "w1", w1);
    gm::Set(self, "h1", h1);
    // With all sizes above zero the first half of each pair cannot hold, so the second halves
    // decide. A 0,0,10,10 and B 10,0,20,10 only touch: w1 is 10, not greater than 10, and the
    // answer is 0. With B starting at 9 it is 1.
    const bool overlap = (Real_CompiledLt(w2, a[4]) || Real_CompiledGt(w2, a[0])) &&
                         (Real_CompiledLt(h2, a[5]) || Real_CompiledGt(h2, a[1])) &&
                         (Real_CompiledLt(w1, a[0]) || Real_CompiledGt(w1, a[4])) &&
                         (Real_CompiledLt(h1, a[1]) || Real_CompiledGt(h1, a[5]));
    return gm::Return(result, overlap ? 1 : 0);
}

// Only the player characters push moveable solids and land on platforms.
VMValue* DescendsFromCharacter(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                               VMValue**) {
    // The answer depends on the caller's object and not on its state, so instances of one object
    // all get the same.
    return gm::Return(result, gm::Call(self, other, "object_is_ancestor",
                                       {gm::Get(self, "object_index"), res::object::oCharacter}));
}

}  // namespace

void Character_RegisterQueries(CGameCodeTable& table) {
    table.AddScript("qvs_Script_isCollisionCharacterLeft",
                    CharacterEdgeTest<ECollisionSide::kLeft>);
    table.AddScript("qvs_Script_isCollisionCharacterRight",
                    CharacterEdgeTest<ECollisionSide::kRight>);
    table.AddScript("qvs_Script_isCollisionCharacterBottom",
                    CharacterEdgeTest<ECollisionSide::kBottom>);
    table.AddScript("qvs_Script_isCollisionCharacterTop", CharacterEdgeTest<ECollisionSide::kTop>);
    table.AddScript("qvs_Script_getIdCollisionCharacterTop", GetIdCollisionCharacterTop);
    table.AddScript("qvs_Script_isCollisionRectangle", IsCollisionRectangle);
    table.AddScript("qvs_Script_isCollisionSolid", AreaTest<res::object::oSolid>);
    table.AddScript("qvs_Script_isCollisionLadder", IsCollisionLadder);
    // The mover wants this to be 0 before a landing: a character already inside a platform falls
    // on through it.
    table.AddScript("qvs_Script_isCollisionPlatform", AreaTest<res::object::oPlatform>);
    table.AddScript("qvs_Script_isCollisionCharacter", IsCollisionCharacter);
    table.AddScript("qvs_Script_getIdCollisionCharacter", GetIdCollisionCharacter);
    // Pushing and landing share one function, so a change to it alters both rules in the mover.
    table.AddScript("qvs_Script_canPushMoveableSolids", DescendsFromCharacter);
    table.AddScript("qvs_Script_canLandOnPlatforms", DescendsFromCharacter);
}
