// characterStepEvent: the eighteen stages of the character step, in the one list they run in.
#include "game/character/character_step.h"

#include <iterator>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Drives the character's step from a single table that pairs each stage with its function. The
// step script runs the whole table, while the other two entry points run part of it or one stage.
// A compile-time check ties table order to the enum values, which lets a stage be found by its
// number.
struct SStage {
    ECharacterStage stage;
    TCharacterStage run;
};

constexpr SStage kStages[] = {
    {ECharacterStage::kHangCountMax, CharacterStep_HangCountMax},
    {ECharacterStage::kInput, CharacterStep_Input},
    {ECharacterStage::kKeepPosition, CharacterStep_KeepPosition},
    {ECharacterStage::kFreezeInput, CharacterStep_FreezeInput},
    {ECharacterStage::kCollisions, CharacterStep_RecordCollisions},
    {ECharacterStage::kRunState, CharacterStep_RunState},
    {ECharacterStage::kWalk, CharacterStep_Walk},
    {ECharacterStage::kLadder, CharacterStep_Ladder},
    {ECharacterStage::kGravity, CharacterStep_Gravity},
    {ECharacterStage::kGroundContact, CharacterStep_GroundContact},
    {ECharacterStage::kJump, CharacterStep_Jump},
    {ECharacterStage::kLookUp, CharacterStep_LookUp},
    {ECharacterStage::kGrab, CharacterStep_Grab},
    {ECharacterStage::kHang, CharacterStep_Hang},
    {ECharacterStage::kDown, CharacterStep_Down},
    {ECharacterStage::kStateMoves, CharacterStep_StateMoves},
    {ECharacterStage::kMotion, CharacterStep_Motion},
    {ECharacterStage::kSprite, CharacterStep_Sprite},
};

// Each stage's value must be its position plus one and the table must be full, so a stage added,
// left out or moved on one side only stops the build.
constexpr bool InOrder() {
    for (int k = 0; k < int(std::size(kStages)); ++k)
        if (int(kStages[k].stage) != k + 1) return false;
    return int(std::size(kStages)) == kCharacterStageCount;
}
static_assert(InOrder(), "the stages stand in the list in the order they run");

VMValue* CharacterStepEvent(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                            VMValue**) {
    for (const SStage& stage : kStages)
        stage.run(self, other);
    return result;
}

}  // namespace

// The last stage is included: passing kHang, value 14, runs the first fourteen.
void CharacterStep_RunThrough(CObjectInstance* self, CObjectInstance* other, ECharacterStage last) {
    for (const SStage& stage : kStages) {
        if (int(stage.stage) > int(last)) break;
        stage.run(self, other);
    }
}

void CharacterStep_Run(CObjectInstance* self, CObjectInstance* other, ECharacterStage stage) {
    // Values count from 1 and the table from 0, so kJump, 11, is entry 10. A value outside the
    // table does nothing.
    const int k = int(stage) - 1;
    if (k >= 0 && k < int(std::size(kStages))) kStages[k].run(self, other);
}

void Character_RegisterStep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_characterStepEvent", CharacterStepEvent);
}
