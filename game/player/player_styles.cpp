// The character styles: the four playable characters' display names and pose sprites, and the
// ducking test on the pose shown.
#include <cstring>

#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace sprite = res::sprite;

// Sizes both the name list and the sprite array of each style. Extra entries fail to compile, but
// missing ones are silently filled with null or 0, so a new pose needs the count, a name and a
// sprite in every style.
constexpr int kPoseCount = 28;
constexpr const char* kPoses[kPoseCount] = {
    "sprStand", "sprHold",   "sprLook", "sprRun",        "sprLookRun", "sprJump",   "sprFall",
    "sprDuck",  "sprCrawl",  "sprHang", "sprDuckToHang", "sprClimb",   "sprClimb2", "sprClimb3",
    "sprPush",  "sprAttack", "sprWhoa", "sprBounce",     "sprDead",    "sprDieL",   "sprDieR",
    "sprDieF",  "sprStun",   "sprExit", "sprWait",       "sprKiss",    "sprYell",   "sprEaten"};

// Sprites are matched to poses purely by position: sprites[k] belongs to kPoses[k]. For example,
// kPoses[7] is sprDuck, and entry 7 of the first style is sDuckLeft. Reordering one list without
// the others gives poses the wrong pictures. Styles may repeat a sprite where they have no
// separate one for a pose.
struct SStyle {
    const char* name;
    int sprites[kPoseCount];
};

// Index 0 is the default style, worn for any name the table below does not accept.
constexpr SStyle kStyles[] = {
    {"Delvanaut",
     {sprite::sStandLeft, sprite::sDieLBounce, sprite::sLookLeft,    sprite::sRunLeft,
      sprite::sLookRunL,  sprite::sJumpLeft,   sprite::sFallLeft,    sprite::sDuckLeft,
      sprite::sCrawlLeft, sprite::sHangLeft,   sprite::sDuckToHangL, sprite::sClimbUp,
      sprite::sClimbUp2,  sprite::sClimbUp3,   sprite::sPushLeft,    sprite::sAttackLeft,
      sprite::sWhoaLeft,  sprite::sDieLBounce, sprite::sDieL,        sprite::sDieLL,
      sprite::sDieLR,     sprite::sDieLFall,   sprite::sStunL,       sprite::sPExit,
      sprite::sStandLeft, sprite::sPKissL,     sprite::sYellLeft,    sprite::sManTrapEatL}},
    {"Damsel", {sprite::sDamselLeft,       sprite::sDamselHoldL,  sprite::sDamselLookL,
                sprite::sDamselRunL,       sprite::sDamselRunL,   sprite::sDamselDieLR,
                sprite::sDamselFallL,      sprite::sDamselDuckL,  sprite::sDamselCrawlL,
                sprite::sDamselHangL,      sprite::sDamselDtHL,   sprite::sDamselClimb,
                sprite::sDamselClimb2,     sprite::sDamselClimb3, sprite::sDamselPushL,
                sprite::sDamselAttackL,    sprite::sDamselWhoaL,  sprite::sDamselBounceL,
                sprite::sDamselDieL,       sprite::sDamselDieLL,  sprite::sDamselDieLR,
                sprite::sDamselFallL,      sprite::sDamselStunL,  sprite::sDamselExit,
                sprite::sDamselLeft,       sprite::sDamselKissL,  sprite::sDamselYellL,
                sprite::sManTrapEatDamselL}},
    {"Tunnel Man", {sprite::sTunnelLeft,       sprite::sTunnelLBounce,  sprite::sTunnelLookL,
                    sprite::sTunnelRunL,       sprite::sTunnelLookRunL, sprite::sTunnelJumpL,
                    sprite::sTunnelFallL,      sprite::sTunnelDuckL,    sprite::sTunnelCrawlL,
                    sprite::sTunnelHangL,      sprite::sTunnelDtHL,     sprite::sTunnelClimb,
                    sprite::sTunnelClimb2,     sprite::sTunnelClimb3,   sprite::sTunnelPushL,
                    sprite::sTunnelAttackL,    sprite::sTunnelWhoaL,    sprite::sTunnelLBounce,
                    sprite::sTunnelDieL,       sprite::sTunnelDieLL,    sprite::sTunnelDieLR,
                    sprite::sTunnelLFall,      sprite::sTunnelStunL,    sprite::sTunnelExit,
                    sprite::sTunnelLeft,       sprite::sTunnelKissL,    sprite::sTunnelYellL,
                    sprite::sManTrapEatTunnelL}},
    {"Cube", {sprite::sCubeStand, sprite::sCubeHold,  sprite::sCubeLook, sprite::sCubeRun,
              sprite::sCubeRun,   sprite::sCubeJump,  sprite::sCubeFall, sprite::sCubeDuck,
              sprite::sCubeDuck,  sprite::sCubeHang,  sprite::sCubeDTH,  sprite::sCubeClimb,
              sprite::sCubeClimb, sprite::sCubeClimb, sprite::sCubeRun,  sprite::sCubeAttack,
              sprite::sCubeWhoa,  sprite::sCubeDuck,  sprite::sCubeDie,  sprite::sCubeDieL,
              sprite::sCubeDieR,  sprite::sCubeDieF,  sprite::sCubeStun, sprite::sCubeExit,
              sprite::sCubeWait,  sprite::sCubeYell,  sprite::sCubeYell, sprite::sManTrapEatL}},
};

// The style number is a position in kStyles, so inserting or moving a style there means
// renumbering here. Keys must be written in lower case, because LoadStyle lowers the requested
// name before comparing. Several keys may lead to one style.
constexpr struct {
    const char* key;
    int style;
} kAcceptedNames[] = {{"damsel", 1}, {"lady", 1}, {"mattock", 2},   {"tunnelman", 2},
                      {"tunnel", 2}, {"cube", 3}, {"quadropod", 3}, {"qpod", 3}};

// Dresses the calling instance in the style named by the first argument. "QPOD" is lowered to
// "qpod", matches the last key, gives style 3 and so stores "Cube" in sprStyle.
VMValue* LoadStyle(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                   VMValue** args) {
    const gm::Value key = gm::Call(self, other, "string_lower", {gm::Arg(argc, args, 0)});
    // Stays 0 when no key matches, so an unknown or empty name falls back to the default style
    // instead of failing. The comparison covers the whole string: "tunnel" is accepted, "tunnels"
    // is not.
    int chosen = 0;
    for (const auto& accepted : kAcceptedNames)
        if (std::strcmp(key.Text(), accepted.key) == 0) {
            chosen = accepted.style;
            break;
        }
    const SStyle& style = kStyles[chosen];
    // Stores the display name from the style table, not the key that was asked for.
    gm::Set(self, "sprStyle", style.name);
    // Each pose name is also the name of the instance field that receives its sprite. The loop
    // replaces all of these fields but leaves sprite_index alone, so the picture on show does not
    // change here.
    for (int k = 0; k < kPoseCount; ++k)
        gm::Set(self, kPoses[k], style.sprites[k]);
    return result;
}

// Ducking is read from the pose shown, not from the state.
VMValue* PlayerIsDucking(CObjectInstance* self, CObjectInstance*, VMValue* result, int, VMValue**) {
    // Compares against the instance's own pose fields rather than fixed sprites, so the test works
    // for whichever style LoadStyle has stored. Crawling counts as ducking too; the cube uses one
    // sprite for both poses, so either comparison matches it.
    const gm::Value shown = gm::Get(self, "sprite_index");
    const bool ducking = VMValue_Equal(shown.Raw(), gm::Get(self, "sprDuck").Raw()) ||
                         VMValue_Equal(shown.Raw(), gm::Get(self, "sprCrawl").Raw());
    return gm::Return(result, ducking ? 1 : 0);
}

}  // namespace

// Enters both functions in the table under their script names. The strings are the lookup keys, so
// renaming a C++ function is harmless, but changing a string is not.
void Player_RegisterStyles(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrLoadStyle", LoadStyle);
    table.AddScript("qvs_Script_scrPlayerIsDucking", PlayerIsDucking);
}
