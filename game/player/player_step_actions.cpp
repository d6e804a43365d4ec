// The Step's action section (to be written).
#include "game/player/player_step.h"

void PlayerStepActions(CObjectInstance*, CObjectInstance*) {}
