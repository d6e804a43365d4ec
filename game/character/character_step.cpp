// characterStepEvent: the stages of the character step run in order; the list holds the
// opening stages (input, collision state, run state, walking, ladder start).
#include "game/character/character_step.h"

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr TCharacterStage kStages[] = {
    CharacterStep_SampleInput,  CharacterStep_LockJump,    CharacterStep_SampleAttack,
    CharacterStep_KeepPosition, CharacterStep_FreezeInput, CharacterStep_RecordCollisions,
    CharacterStep_RunState,     CharacterStep_Walk,        CharacterStep_LadderStart,
    // The later stages follow here, continuing the ladder block.
};

VMValue* CharacterStepEvent(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                            VMValue**) {
    for (TCharacterStage stage : kStages)
        stage(self, other);
    return result;
}

}  // namespace

void Character_RegisterStep(CGameCodeTable& table) {
    table.AddScript("qvs_Script_characterStepEvent", CharacterStepEvent);
}
