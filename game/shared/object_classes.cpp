// Object classification by the game's family tree: blocks, movers, creatures with health,
// holdable things, and whether the caller may be swapped for another object.
#include "game/shared/object_classes.h"

#include <initializer_list>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// Converts the index to a whole number once, then compares it exactly. Ancestry plays no part, so
// a child of a listed object does not match.
bool IsOneOf(double object, std::initializer_list<int> objects) {
    const int64_t whole = Real_ToInt64(object);
    for (int o : objects)
        if (whole == o) return true;
    return false;
}

VMValue* Answer(VMValue* result, bool yes) {
    return gm::Return(result, yes ? 1 : 0);
}

// The four wrappers from here on only unpack argument 0 and answer 1 or 0; the tests themselves
// are the Object_ functions below, which C++ code can call directly.
VMValue* ObjectIsBlock(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                       VMValue** args) {
    return Answer(result, Object_IsBlock(gm::ArgReal(argc, args, 0)));
}
VMValue* ObjectHasVelocity(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                           VMValue** args) {
    return Answer(result, Object_HasVelocity(gm::ArgReal(argc, args, 0)));
}
VMValue* ObjectHasHealth(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                         VMValue** args) {
    return Answer(result, Object_HasHealth(gm::ArgReal(argc, args, 0)));
}
VMValue* ObjectIsHoldable(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                          VMValue** args) {
    return Answer(result, Object_IsHoldable(gm::ArgReal(argc, args, 0)));
}

// Altars are never swapped; `held` is read only for a holdable object.
VMValue* InstanceSwappable(CObjectInstance* self, CObjectInstance*, VMValue* result, int,
                           VMValue**) {
    const double object = gm::GetReal(self, "object_index");
    if (Real_CompiledEq(object, oSacAltarLeft) || Real_CompiledEq(object, oSacAltarRight))
        return Answer(result, false);
    if (!Object_IsHoldable(object)) return Answer(result, false);
    // Reached only by a holdable object that is not an altar. A `held` of 0 answers 1, and a
    // `held` of 1 answers 0.
    return Answer(result, Real_CompiledLe(gm::GetReal(self, "held"), 0.5));
}

}  // namespace

// Both instances are null because the question concerns object indices, not a running instance.
bool Object_Descends(double object, int family) {
    return Value_TruthCompiled(
        gm::Call(nullptr, nullptr, "object_is_ancestor", {object, family}).Real());
}

// Both tests are strict: oSolid itself is not a block, and the second test rules out descendants
// of oMovingSolid but not oMovingSolid itself.
bool Object_IsBlock(double object) {
    return Object_Descends(object, oSolid) && !Object_Descends(object, oMovingSolid);
}

bool Object_HasVelocity(double object) {
    for (int family : {oItem, oEnemy, oTreasure, oCharacter, oDetritus})
        if (Object_Descends(object, family)) return true;
    // These four match by exact index, unlike the families above. A child of oBullet counts only
    // if it also descends from one of the five families.
    return IsOneOf(object, {oExplosion, oBullet, oFly, oWebBall});
}

// oDamsel is named apart and matches exactly; everything else must descend from oEnemy.
bool Object_HasHealth(double object) {
    return Object_Descends(object, oEnemy) || IsOneOf(object, {oDamsel});
}

// One family is enough. InstanceSwappable relies on this test too, so widening it also widens what
// may be swapped.
bool Object_IsHoldable(double object) {
    return Object_Descends(object, oItem) || Object_Descends(object, oEnemy) ||
           Object_Descends(object, oPlayer);
}

// The wrappers have internal linkage, so this table is how they are reached from outside; each is
// stored under its full script name.
void Shared_RegisterObjectClasses(CGameCodeTable& table) {
    table.AddScript("qvs_Script_object_is_block", ObjectIsBlock);
    table.AddScript("qvs_Script_object_has_velocity", ObjectHasVelocity);
    table.AddScript("qvs_Script_object_has_health", ObjectHasHealth);
    table.AddScript("qvs_Script_object_is_holdable", ObjectIsHoldable);
    table.AddScript("qvs_Script_instance_swappable", InstanceSwappable);
}
