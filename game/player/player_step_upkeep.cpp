// The Step's upkeep section (to be written).
#include "game/player/player_step.h"

void PlayerStepUpkeep(CObjectInstance*, CObjectInstance*) {}
