// scrComSpawn: a typed name through its own table of short names, then every instance of the
// object removed and counted, one created at a point, or the object only looked up.
#include <string>
#include <vector>

#include "game/chat/chat_objects.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace res::object;

// Both are negative so that they cannot be mistaken for an object index. ComSpawn tests for
// entry.object < 0 to send them to Special.
constexpr int kAltar = -100, kSpearTrap = -101;  // the two keys with their own handling

// One short name and what it stands for: an object index, or one of the negative keys above. Keys
// must be in lower case, because ComSpawn compares them with the lower-cased name.
struct SKey {
    const char* key;
    int object;
};

// In the order the keys are tested.
constexpr SKey kKeys[] = {
    {"solid", oSolid},
    {"tile", oTile},
    {"item", oItem},
    {"enemy", oEnemy},
    {"webgun", oWebCannon},
    {"webcannon", oWebCannon},
    {"webball", oWebBall},
    {"webbullet", oWebBall},
    {"idol", oGoldIdol},
    {"goldidol", oGoldIdol},
    {"crystalskull", oCrystalSkull},
    {"ropeitem", oRope},
    {"ropecoil", oRope},
    {"rock", oRock},
    {"stone", oRock},
    {"altar", kAltar},
    {"pushable", oPushBlock},
    {"pushblock", oPushBlock},
    {"ladder", oLadderOrange},
    {"laddertop", oLadderTop},
    {"twomp", oThwompTrap},
    {"thwomp", oThwompTrap},
    {"thwomptrap", oThwompTrap},
    {"smash", oSmashTrap},
    {"smashtrap", oSmashTrap},
    {"speartrap", kSpearTrap},
    {"lockedchest", oLockedChest},
    {"eyechest", oLockedChest},
    {"goldchest", oLockedChest},
    {"flares", oFlareCrate},
    {"bombfrog", oFireFrogArmed},
    {"bombbag", oBombBag},
    {"bagofbombs", oBombBag},
    {"bombbox", oBombBox},
    {"boxofbombs", oBombBox},
    {"rope", oRopePile},
    {"parachute", oParaPickup},
    {"springs", oSpringShoes},
    {"springshoes", oSpringShoes},
    {"springboots", oSpringShoes},
    {"spikeshoes", oSpikeShoes},
    {"spikeboots", oSpikeShoes},
    {"udjat", oUdjatEye},
    {"udjateye", oUdjatEye},
    {"eye", oUdjatEye},
    {"cape", oCapePickup},
    {"chunk", oGoldChunk},
    {"goldchunk", oGoldChunk},
    {"nugget", oGoldNugget},
    {"goldnugget", oGoldNugget},
    {"bar", oGoldBar},
    {"goldbar", oGoldBar},
    {"bars", oGoldBars},
    {"goldbars", oGoldBars},
    {"emerald", oEmeraldBig},
    {"sapphire", oSapphireBig},
    {"ruby", oRubyBig},
    {"bigspider", oGiantSpider},
    {"giantspider", oGiantSpider},
    {"gspider", oGiantSpider},
    {"bigspiderhang", oGiantSpiderHang},
    {"giantspiderhang", oGiantSpiderHang},
    {"spiderhang", oSpiderHang},
    {"firefrog", oFireFrog},
    {"redfrog", oFireFrog},
    {"frogbomb", oFireFrogBomb},
    {"firefrogbomb", oFireFrogBomb},
    {"mantrap", oManTrap},
    {"manplant", oManTrap},
    {"plant", oManTrap},
    {"yetiking", oYetiKing},
    {"ufo", oUFO},
    {"alienboss", oAlienBoss},
    {"alienlord", oAlienBoss},
    {"cultist", oHawkman},
    {"hawkman", oHawkman},
    {"magmaman", oMagmaMan},
    {"fireman", oMagmaMan},
    {"tomblord", oTombLord},
    {"mummy", oTombLord},
    {"nosolid", oNoSolid},
    {"insolid", oInSolid},
    {"hassolid", oInSolid},
    {"notile", oNoTile},
    {"intile", oInTile},
    {"hastile", oInTile},
};
// Adding or removing a key stops the build until this count is changed too.
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == 86);

// Runs a builtin with the same instance as both self and other.
Value Call(CObjectInstance* self, const char* builtin, std::initializer_list<Value> args = {}) {
    return gm::Call(self, self, builtin, args);
}

// The object of that exact name, or -1.
double ObjectNamed(CObjectInstance* self, const Value& name) {
    // Type 0 is an object in GameMaker, so a sprite, sound or script that happens to have this
    // name is turned down before its index could be taken for an object's.
    if (!Real_CompiledEq(Call(self, "asset_get_type", {name}).Real(), 0)) return -1;
    return Call(self, "asset_get_index", {name}).Real();
}

// An exact object name, else "o" with the first character raised before the rest.
double ByName(CObjectInstance* self, const Value& name) {
    // The exact name wins. Otherwise "cobra" is tried as "oCobra", and "giantBat" as "oGiantBat".
    // Only the first character is changed, so the caller must pass the name as typed and not
    // lower-cased.
    const double exact = ObjectNamed(self, name);
    if (exact >= 0) return exact;
    const Value first = Call(self, "string_upper", {Call(self, "string_char_at", {name, 1})});
    const Value rest = gm::Script(self, self, res::script::string_sub, {name, 2});
    return ObjectNamed(self, gm::Plus(gm::Plus("o", first), rest));
}

Value Create(CObjectInstance* self, double x, double y, int object) {
    return Call(self, "instance_create", {x, y, object});
}

// When clear is given, it names a variable set to 0 on each instance before that instance is
// destroyed, so code run by the destruction sees the cleared value. With nullptr the instances are
// simply destroyed.
void DestroyAll(CObjectInstance* self, CObjectInstance* other, int object, const char* clear) {
    gm::With(object, self, other, [&](CObjectInstance* instance, CObjectInstance*) {
        if (clear) gm::Set(instance, clear, 0);
        gm::Call(instance, self, "instance_destroy");
    });
}

// The special keys' work; true with the result when it ends the script there.
bool Special(CObjectInstance* self, CObjectInstance* other, int key, double x, double y, int mode,
             Value* out) {
    // Altars and spear traps are made of two objects, a left and right half or a bottom and top
    // half, which one table entry could not express. lower and upper hold the two indexes for the
    // modes below.
    const bool altar = key == kAltar;
    const int lower = altar ? oSacAltarLeft : oSpearTrapBottom;
    const int upper = altar ? oSacAltarRight : oSpearTrapTop;
    switch (mode) {
        case 0:
            if (altar) {
                DestroyAll(self, other, lower, "defile");  // not a desecration
            } else {
                DestroyAll(self, other, lower, nullptr);
                DestroyAll(self, other, upper, nullptr);
            }
            // Returning false leaves out unset and sends ComSpawn on to look the word up by name,
            // so the final result comes from there.
            return false;
        case 1:
            if (altar) {
                // The halves lie 16 pixels apart. For x = 160 the left altar is made at 144 and
                // the right at 160; a spear trap instead has its top 16 above its bottom. The half
                // created second is the one returned.
                Create(self, x - 16, y, lower);
                *out = Create(self, x, y, upper);
            } else {
                Create(self, x, y, lower);
                *out = Create(self, x, y - 16, upper);
            }
            return true;
        case 2:
            *out = Value(lower);
            // A lookup can return only one index, so the left or bottom half stands for the pair.
            return true;
        default:
            return false;
    }
}

// Declared early because PickAlternative and ComSpawn call each other.
Value ComSpawn(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& name,
               int mode);

// Splits the name at each bar and spawns one part, drawn with equal chance. "bat|cobra|ufo" gives
// three parts, and "bat|bat|ufo" makes the bat twice as likely. No part still holds a bar, so the
// call back into ComSpawn goes only one level deep.
Value PickAlternative(CObjectInstance* self, CObjectInstance* other, double x, double y, Value name,
                      int mode) {
    std::vector<Value> parts;
    double p = chat::Pos("|", name);
    while (Real_CompiledGt(p, 0)) {
        parts.push_back(chat::Copy(name, 1, p - 1));
        name = gm::Script(self, other, res::script::string_sub, {name, p + 1});
        p = chat::Pos("|", name);
    }
    parts.push_back(name);
    gm::Script(self, other, res::script::trace, {double(parts.size())});
    // irandom_range includes both ends, so the upper bound is the count less one: three parts give
    // 0, 1 or 2.
    const int k = Call(self, "irandom_range", {0, double(parts.size()) - 1}).Int();
    return ComSpawn(self, other, x, y, parts[size_t(k)], mode);
}

Value ComSpawn(CObjectInstance* self, CObjectInstance* other, double x, double y, const Value& name,
               int mode) {
    if (Real_CompiledGt(chat::Pos("|", name), 0))
        return PickAlternative(self, other, x, y, name, mode);
    // Only the table search uses the lower-cased key. The original name is kept for ByName, where
    // its capitals matter.
    const std::string key = chat::Lower(name);
    double object = -1;
    for (const SKey& entry : kKeys) {
        if (key != entry.key) continue;
        if (entry.object < 0) {
            Value out;
            if (Special(self, other, entry.object, x, y, mode, &out)) return out;
        } else {
            object = entry.object;
        }
        break;
    }
    // Reached with -1 when no key matched or when Special returned false. Table objects skip the
    // name lookup.
    if (object < 0) object = ByName(self, name);
    // A second controller would end the run or leave two fighting over the same state.
    if (object < 0 || chat::IsSingleController(object)) return Value(-1);
    const int index = Real_ToInt32(object);
    // Mode 0 destroys the instances and returns how many there were, mode 1 creates one and
    // returns it, and mode 2 returns the object index without touching the room. The controller
    // check above covers all three, so a controller cannot be removed or looked up here either.
    switch (mode) {
        case 0: {
            int count = 0;
            gm::With(index, self, other, [&](CObjectInstance* instance, CObjectInstance*) {
                ++count;
                gm::Call(instance, self, "instance_destroy");
            });
            return Value(count);
        }
        case 1: {
            const Value made = Create(self, x, y, index);
            // Kinds descended from oItem get a cost of 0 once they exist. This has to follow the
            // creation, since it is set on the new instance.
            if (Call(self, "object_is_ancestor", {index, oItem}).Truth())
                gm::SetOn(made.Int(), "cost", 0);
            return made;
        }
        case 2:
            return Value(object);
        default:
            return Value();
    }
}

VMValue* ComSpawnScript(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                        VMValue** args) {
    // The script's arguments are x, y, name and mode, in that order.
    const Value out = ComSpawn(self, other, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1),
                               gm::Arg(argc, args, 2), gm::Arg(argc, args, 3).Int());
    // An undefined value means there is nothing to report, so result is left as the caller passed
    // it.
    if (out.IsUndefined()) return result;
    return gm::Return(result, out);
}

}  // namespace

void Chat_RegisterSpawnAlias(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComSpawn", ComSpawnScript);
}
