// The platform character's step as an ordered list of stages, run one after the other in a
// single call of characterStepEvent; the later stages are appended to the list after the
// opening ones, which sample the input and record what touches the character.
#pragma once

class CObjectInstance;

// A stage works on the character (self); other is passed on to the scripts it calls.
using TCharacterStage = void (*)(CObjectInstance* self, CObjectInstance* other);

// The opening stages, in the order they run.
void CharacterStep_SampleInput(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_LockJump(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_SampleAttack(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_KeepPosition(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_FreezeInput(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_RecordCollisions(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_RunState(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Walk(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_LadderStart(CObjectInstance* self, CObjectInstance* other);
