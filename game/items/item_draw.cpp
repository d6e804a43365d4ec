// scrDrawItem: the first frame of an item's picture drawn from its kind name alone, weapons
// and tools facing right.
#include <utility>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;
using namespace res::sprite;

constexpr std::pair<const char*, int> kPictures[] = {
    {"Rock", sRock},
    {"Jar", sJar},
    {"Skull", sSkull},
    {"Fish Bone", sFishBone},
    {"Arrow", sArrowRight},
    {"Machete", sMacheteRight},
    {"Mattock", sMattockRight},
    {"Mattock Head", sMattockHead},
    {"Pistol", sPistolRight},
    {"Web Cannon", sWebCannonR},
    {"Teleporter", sTeleporter},
    {"Shotgun", sShotgunRight},
    {"Bow", sBowRight},
    {"Flare", sFlare},
    {"Sceptre", sSceptreRight},
    {"Key", sKeyRight},
    {"Paste", sPaste},
    {"Parachute", sParaPickup},
    {"Compass", sCompass},
    {"Spring Shoes", sSpringShoes},
    {"Spike Shoes", sSpikeShoes},
    {"Skyhops", sSkyhops},
    {"Gloves", sGlove},
    {"Mitt", sMitt},
    {"Jetpack", sJetpackRight},
    {"Cape", sCape},
};

// A kind outside the table, or no text at all, draws nothing.
VMValue* DrawItem(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                  VMValue** args) {
    const Value kind = gm::Arg(argc, args, 0);
    for (const auto& [name, sprite] : kPictures)
        if (kind.Is(name)) {
            gm::Call(self, other, "draw_sprite",
                     {sprite, 0, gm::Arg(argc, args, 1), gm::Arg(argc, args, 2)});
            break;
        }
    return result;
}

}  // namespace

void Items_RegisterItemDraw(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrDrawItem", DrawItem);
}
