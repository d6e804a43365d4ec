// The action tests' level and button presses.
#include "tests/game/player/actions_room.h"

#include <cmath>

#include "game/resource_index.h"

namespace game_test {
namespace {

std::vector<double> g_played;
int g_idolTriggers = 0;

VMValue* Neutral(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return result;
}

VMValue* RecordPlay(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    g_played.push_back(gm::ArgReal(argc, args, 0));
    return result;
}

VMValue* RecordIdolTrigger(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    ++g_idolTriggers;
    return result;
}

}  // namespace

void ActionsRoom::StartLevel(float x, float y, float floorRight) {
    // Other sections' scripts stay neutral whatever they grow into; the item and shop scripts
    // record what the actions asked of them.
    for (const char* script :
         {"characterStepEvent", "scrPlayerCombat", "scrPlayerContainers", "scrPlayerDoors",
          "scrPlayerExitLevel", "scrPlayerExitCheck", "scrPlayerDeathCam", "scrPlayerLights",
          "SS_IsSoundPlaying", "SS_StopSound"})
        ReplaceScript(script, Neutral);
    ReplaceScript("playSound", RecordPlay);
    ReplaceScript("scrGoldIdolTrigger", RecordIdolTrigger);
    StubScript("scrShopkeeperAnger");
    if (!realItemScripts)
        for (const char* script : {"scrPlayerSwitchItem", "scrUseItem", "scrStealItem",
                                   "scrFireBow", "scrPlayerDropItem"})
            StubScript(script);
    // The records outlive a test, so they are emptied here, before the room starts; a sound played
    // during the start therefore still counts.
    g_played.clear();
    g_idolTriggers = 0;
    down_ = 0;
    StartRoom();
    GoTo(res::room::rLevel);
    CallScript("scrClearGlobals", self_);
    SetRunGlobals();
    for (int stash = 0; stash < 3; ++stash)
        for (const char* item : {"hasStickyBombs", "hasMitt", "hasCape", "hasJetpack",
                                 "hasParachute", "hasSpringShoes", "bloodLevel"})
            gm::SetGlobal(item, 0, stash);
    for (int k = 0; k < 12; ++k)
        gm::SetGlobal("miscDeaths", 0, k);
    // Column and row share one flat index: column 2, row 3 is 2 * ARRAY_ROW_STRIDE + 3.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 5; ++row)
            gm::SetGlobal("roomPath", 0, column * ARRAY_ROW_STRIDE + row);
    for (const char* name : {"money", "collect", "collectCounter", "xmoney", "levelType", "arrows",
                             "isTunnelMan", "graphicsHigh", "thiefLevel", "murderer"})
        gm::SetGlobal(name, 0);
    gm::SetGlobal("currLevel", 1);
    // Bricks lie on the 16-pixel grid: x 100 gives floor(52 / 16) * 16 = 48. A negative floorRight
    // runs the floor to x + 48, here a last brick at 144; with floorRight 200 the last starts at
    // 176.
    const float firstCell = 16 * std::floor((x - 48) / 16);
    for (float bx = firstCell; bx <= (floorRight < 0 ? x + 48 : floorRight - 16); bx += 16)
        Create(res::object::oBrick, bx, y + 8);
    p = Player(x, y);
    ASSERT_NE(p, nullptr);
    for (const char* name : {"xVel", "yVel", "xAcc", "yAcc", "colTop", "kUp", "kDown", "kAttack",
                             "kAttackPressed", "kAttackReleased", "kItemPressed"})
        Set(p, name, 0);
    Set(p, "state", GetReal(p, "STANDING"));
    Set(p, "facing", GetReal(p, "RIGHT"));
}

// The mask is the whole set of buttons now down, not a change. Holding A and then passing A and B
// presses only B; passing the same mask again gives no edge, and 0 releases everything.
void ActionsRoom::Press(uint32_t held) {
    const uint32_t pressed = held & ~down_, released = down_ & ~held;
    dp.pressed = {{pressed}};
    dp.released = {{released}};
    dp.down = {{held}};
    // Needs the old mask, so down_ is updated only afterwards.
    dp.last = {{down_}};
    down_ = held;
    if (p) {
        Set(p, "kUp", (held & kUpButton) ? 1 : 0);
        Set(p, "kDown", (held & kDownButton) ? 1 : 0);
        Set(p, "kAttack", (held & kAttackButton) ? 1 : 0);
        Set(p, "kAttackPressed", (pressed & kAttackButton) ? 1 : 0);
        Set(p, "kAttackReleased", (released & kAttackButton) ? 1 : 0);
        Set(p, "kItemPressed", (pressed & kItemButton) ? 1 : 0);
    }
    Frames(1);
}

int ActionsRoom::CallsOf(const char* script) const {
    int count = 0;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) ++count;
    return count;
}

const std::vector<double>& ActionsRoom::Played() const {
    return g_played;
}

int ActionsRoom::IdolTriggers() const {
    return g_idolTriggers;
}

CObjectInstance* ActionsRoom::Thing(int object, float x, float y) {
    CObjectInstance* thing = Create(object, x, y);
    for (const char* name : {"xVel", "yVel", "held", "cost", "owner"})
        Set(thing, name, 0);
    return thing;
}

}  // namespace game_test
