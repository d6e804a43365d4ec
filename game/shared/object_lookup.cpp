// Objects by the names players type: short aliases, a random pick among
// bar-separated alternatives, an object name built from a plain word; a whole
// list into a row of `splitTable`; and the short display name of an object.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

// ObjectFind compares `alias` with the lowercased input, so an entry containing a capital letter
// could never match.
struct SAlias {
    const char* alias;  // lower case
    int object;
};
// Searched from the top, and before real object names are tried, so an alias can hide an object.
// Typing "rope" gives oRopePile although "oRope" could be built from it; oRope is reached by
// "ropeitem", "ropecoil" or its exact name, since "orope" is no alias.
constexpr SAlias kAliases[] = {
    {"solid", oSolid},
    {"tile", oTile},
    {"item", oItem},
    {"enemy", oEnemy},
    {"bombarmed", oBombArmed},
    {"armedbomb", oBombArmed},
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
    {"altar", oSacAltarLeft},
    {"pushable", oPushBlock},
    {"pushblock", oPushBlock},
    {"ladder", oLadderOrange},
    {"laddertop", oLadderTop},
    {"arrowtrapleft", oArrowTrapLeft},
    {"arrowtrapl", oArrowTrapLeft},
    {"arrowtrapright", oArrowTrapRight},
    {"arrowtrapr", oArrowTrapRight},
    {"repeaterl", oArrowRepeaterL},
    {"repeaterleft", oArrowRepeaterL},
    {"repeaterr", oArrowRepeaterR},
    {"repeaterright", oArrowRepeaterR},
    {"twomp", oThwompTrap},
    {"thwomp", oThwompTrap},
    {"thwomptrap", oThwompTrap},
    {"smash", oSmashTrap},
    {"smashtrap", oSmashTrap},
    {"speartrap", oSpearTrapTop},
    {"speartrapb", oSpearTrapBottom},
    {"springtrap", oSpringTrap},
    {"spike", oSpikes},
    {"spikes", oSpikes},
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
    {"emerald", oEmerald},
    {"emeraldbig", oEmeraldBig},
    {"saphire", oSapphire},
    {"sapphire", oSapphire},
    {"saphirebig", oSapphireBig},
    {"sapphirebig", oSapphireBig},
    {"ruby", oRuby},
    {"rubybig", oRubyBig},
    {"snake", oSnake},
    {"bat", oBat},
    {"spider", oSpider},
    {"spiderhang", oSpiderHang},
    {"bigspider", oGiantSpider},
    {"giantspider", oGiantSpider},
    {"gspider", oGiantSpider},
    {"bigspiderhang", oGiantSpiderHang},
    {"giantspiderhang", oGiantSpiderHang},
    {"caveman", oCaveman},
    {"frog", oFrog},
    {"bluefrog", oFrog},
    {"firefrog", oFireFrog},
    {"redfrog", oFireFrog},
    {"frogbomb", oFireFrogBomb},
    {"firefrogbomb", oFireFrogBomb},
    {"mantrap", oManTrap},
    {"manplant", oManTrap},
    {"plant", oManTrap},
    {"monkey", oMonkey},
    {"yeti", oYeti},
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
    {"colour", oColorBlock},
    {"color", oColorBlock},
    {"cblock", oColorBlock},
    {"colorblock", oColorBlock},
    {"red", oRed},
    {"green", oGreen},
    {"blue", oBlue},
};

// Called with a start and no length; the callers here rely on getting everything from `start`,
// counted from 1, to the end of the text.
gm::Value StringSub(CObjectInstance* self, CObjectInstance* other, const gm::Value& text,
                    double start) {
    return gm::Script(self, other, res::script::string_sub, {text, start});
}

// The index of the object of that exact name, or -1.
double ObjectNamed(CObjectInstance* self, CObjectInstance* other, const gm::Value& name) {
    // The type is checked first because asset_get_index finds assets of every kind. Without it,
    // the index of a sprite or sound of that name would be taken for an object index.
    if (!Real_CompiledEq(gm::Call(self, other, "asset_get_type", {name}).Real(), 0)) return -1;
    return gm::Call(self, other, "asset_get_index", {name}).Real();
}

// Tries the cheapest and most specific readings in order: a number, a bar-separated choice, an
// alias, the exact object name, then a built name. The result is an object index on success, but
// the given text when nothing matches, so callers must be ready for either type.
gm::Value ObjectFind(CObjectInstance* self, CObjectInstance* other, const gm::Value& name) {
    // An index that is already resolved passes through, so resolving a value twice does no harm.
    if (gm::Call(self, other, "is_real", {name}).Truth()) return name;
    // String positions count from 1, and 0 means no bar. This comes before the alias search
    // because a text with bars is a list, not a name.
    double bar = gm::Call(self, other, "string_pos", {"|", name}).Real();
    if (Real_CompiledGt(bar, 0)) {
        // Empty alternatives count: "bat|" may pick the empty name.
        std::vector<gm::Value> parts;
        gm::Value rest = name;
        // For "bat|frog" the bar is at 4: three characters, "bat", are stored, the rest from 5 is
        // "frog", and no bar remains, so the loop ends with one part stored.
        while (Real_CompiledGt(bar, 0)) {
            parts.push_back(gm::Call(self, other, "string_copy", {rest, 1, bar - 1}));
            rest = StringSub(self, other, rest, bar + 1);
            bar = gm::Call(self, other, "string_pos", {"|", rest}).Real();
        }
        // The text after the last bar has no bar behind it, so the loop never stores it; it is
        // added here.
        parts.push_back(rest);
        // irandom_range includes both ends, hence the minus one: three parts draw 0, 1 or 2.
        // Repeating a word raises its chance, so "bat|bat|frog" picks the bat two times in three.
        const double pick =
            gm::Call(self, other, "irandom_range", {0, double(parts.size()) - 1}).Real();
        const int64_t k = Real_ToInt64(pick);
        // The part holds no bar, so this recursion goes one level deep and the part gets the full
        // alias and name search.
        return ObjectFind(self, other, parts[size_t(k)]);
    }
    // Only the alias search ignores case; the steps after it use the name as typed.
    const std::string lower = gm::Call(self, other, "string_lower", {name}).Str();
    for (const SAlias& alias : kAliases)
        if (lower == alias.alias) return alias.object;
    const double exact = ObjectNamed(self, other, name);
    // Index 0 is a valid object, so the test is for 0 and up, not for truth.
    if (exact >= 0) return exact;
    const std::string first =
        gm::Call(self, other, "string_upper", {gm::Call(self, other, "string_char_at", {name, 1})})
            .Str();
    // Only the first letter is raised and the rest keeps its case: "fakeBones" becomes
    // "oFakeBones", while "fakebones" becomes "oFakebones", a different name.
    const gm::Value candidate("o" + first + StringSub(self, other, name, 2).Str());
    const double built = ObjectNamed(self, other, candidate);
    if (built >= 0) return built;
    return name;
}

VMValue* ObjectFindScript(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                          VMValue** args) {
    return gm::Return(result, ObjectFind(self, other, gm::Arg(argc, args, 0)));
}

// The parts land in one row of `splitTable` and are then resolved in place,
// left to right.
VMValue* ObjectFind2(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    // The row is needed as a whole number for the index arithmetic below, while the split script
    // receives the argument as it was given.
    const int32_t row = gm::Arg(argc, args, 1).Int();
    const gm::Value count = gm::Script(self, other, res::script::string_split2,
                                       {gm::Arg(argc, args, 0), gm::Arg(argc, args, 1), "|"});
    const int64_t n = Real_ToInt64(count.Real());
    for (int64_t column = 0; column < n; ++column) {
        // A global's row and column are packed into one index, so row 2, column 3 is 2 *
        // ARRAY_ROW_STRIDE + 3. A column as large as the stride would land in the next row.
        const int32_t index = row * ARRAY_ROW_STRIDE + int32_t(column);
        // The text was split at its bars beforehand, so every alternative is resolved and kept,
        // where ObjectFind alone would pick one at random. An entry that matches nothing is
        // written back as its text.
        gm::SetGlobal("splitTable", ObjectFind(self, other, gm::Global("splitTable", index)),
                      index);
    }
    return gm::Return(result, count);
}

// Drops the leading "o" of the object's name, so oBat gives "Bat". The tag does not always lead
// back through ObjectFind: "Rope", from oRope, meets the alias for oRopePile.
VMValue* ObjectGetTag(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                      VMValue** args) {
    const gm::Value object = gm::Arg(argc, args, 0);
    // Text is returned untouched, which suits a name that ObjectFind could not resolve.
    if (gm::Call(self, other, "is_string", {object}).Truth()) return gm::Return(result, object);
    const gm::Value name = gm::Call(self, other, "object_get_name", {object});
    if (std::string(gm::Call(self, other, "string_char_at", {name, 1}).Text()) == "o")
        return gm::Return(result, StringSub(self, other, name, 2));
    return gm::Return(result, name);
}

}  // namespace

void Shared_RegisterObjectLookup(CGameCodeTable& table) {
    table.AddScript("qvs_Script_object_find", ObjectFindScript);
    table.AddScript("qvs_Script_object_find2", ObjectFind2);
    table.AddScript("qvs_Script_object_get_tag", ObjectGetTag);
}
