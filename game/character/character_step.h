// The platform character's step as one ordered list of eighteen stages, run one after the
// other in a single call of characterStepEvent; a stage may be run on its own or the step run
// up to a stage, so the stages can be examined as they stand at that point of the step.
#pragma once

class CObjectInstance;

// A stage works on the character (self); other is passed on to the scripts it calls.
using TCharacterStage = void (*)(CObjectInstance* self, CObjectInstance* other);

// The stages in the order they run; the values count from 1.
enum class ECharacterStage {
    kHangCountMax = 1,  // the jump-off's re-grab delay for this step
    kInput,             // the control flags, the jump lock and the attack flags
    kKeepPosition,      // xPrev, yPrev
    kFreezeInput,       // no input while stunned or dead
    kCollisions,        // what touches the character's box
    kRunState,          // runKey, wasOnGround, runHeld
    kWalk,              // horizontal input into xAcc and facing
    kLadder,            // climbing and the jump off a ladder, or the ladderTimer countdown
    kGravity,           // gravity in the air
    kGroundContact,     // landing, walking off, ceiling and wall, kJumped
    kJump,              // the jump chain and the held-jump timing
    kLookUp,            // looking up
    kGrab,              // ledge and arrow grabs
    kHang,              // the hangCount countdown and the hanging block
    kDown,              // the down control on the ground
    kStateMoves,        // box, ladder grabs, friction and the other state moves
    kMotion,            // limits, integration and moving
    kSprite,            // sprite, state history, animation and the end-of-step box
};

inline constexpr int kCharacterStageCount = 18;

// Runs the stages from the first through `last`.
void CharacterStep_RunThrough(CObjectInstance* self, CObjectInstance* other, ECharacterStage last);
// Runs one stage alone.
void CharacterStep_Run(CObjectInstance* self, CObjectInstance* other, ECharacterStage stage);

// The stages, each in the file of its concern.
void CharacterStep_HangCountMax(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Input(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_KeepPosition(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_FreezeInput(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_RecordCollisions(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_RunState(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Walk(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Ladder(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Gravity(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_GroundContact(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Jump(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_LookUp(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Grab(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Hang(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Down(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_StateMoves(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Motion(CObjectInstance* self, CObjectInstance* other);
void CharacterStep_Sprite(CObjectInstance* self, CObjectInstance* other);
