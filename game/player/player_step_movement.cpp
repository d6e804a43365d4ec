// The Step's movement block (to be written).
#include "game/player/player_step.h"

void PlayerStepMovement(CObjectInstance*, CObjectInstance*) {}
