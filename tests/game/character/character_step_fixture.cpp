// The character step tests' fixture: the player as its own object leaves it before a step.
#include "tests/game/character/character_step_fixture.h"

#include <vector>

#include "engine/object/event.h"
#include "game/resource_index.h"

namespace game_test {

void CharacterStepRoom::StartStepRoom(float x, float y) {
    // These tests run the character step themselves: the player object's own Step, which acts
    // on the same keys, stays out of their frames. The items they place (a ball, an arrow)
    // stand as placed: the item base's Step and End Step, which would move them and forget
    // their owner, stay out too, and so do their own events.
    StartRoom(true, [](SPackGame& game, SPackRoom&) {
        for (SPackObject& object : game.objects) {
            if (object.index == res::object::oPlayer1)
                std::erase_if(object.events, [](const SPackEvent& e) {
                    return e.type == kEventStep && e.number == 0;
                });
            if (object.index == res::object::oItem)
                std::erase_if(object.events,
                              [](const SPackEvent& e) { return e.type == kEventStep; });
            // The things placed as plain stand-ins keep only what they inherit.
            if (object.index == res::object::oArrow || object.index == res::object::oBall ||
                object.index == res::object::oChain || object.index == res::object::oMonkey)
                object.events.clear();
        }
    });
    SetGlobal("isTunnelMan", 0);
    SetGlobal("sndJump", 77);
    SetGlobal("downToRun", 0);
    for (const char* item :
         {"hasGloves", "hasCape", "hasJetpack", "hasSkyhops", "hasSpringShoes", "hasSpikeShoes"})
        for (int stash = 0; stash < 3; ++stash)
            gm::SetGlobal(item, 0, stash);
    PlacePlayer(x, y);
}

void CharacterStepRoom::PlacePlayer(float x, float y) {
    c = Player(x, y);
    // What the player object gives its character before the step runs.
    for (const char* name :
         {"dp_index", "cantJump", "idleFrames", "stunned", "dead", "holdItem", "whipping",
          "pushTimer", "ladderTimer", "fallTimer", "jetpackFuel", "stash", "kJumped", "jumps"})
        Set(c, name, 0);
    Set(c, "index", 1);
    Set(c, "sprHang", res::sprite::sHangLeft);
    SetStates(kStanding);
}

void CharacterStepRoom::SetStates(int state) {
    for (const char* name : {"state", "state0", "state1", "state2"})
        Set(c, name, state);
}

void CharacterStepRoom::Press(uint32_t held) {
    dp.pressed = {{held & ~dp.down[0][0]}};
    dp.released = {{dp.down[0][0] & ~held}};
    dp.down = {{held}};
    Frames(1);
}

void CharacterStepRoom::Stages(ECharacterStage first, ECharacterStage last) {
    for (int stage = int(first); stage <= int(last); ++stage)
        CharacterStep_Run(c, c, ECharacterStage(stage));
}

}  // namespace game_test
