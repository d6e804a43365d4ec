// The Step's death, revival and challenge records (to be written).
#include "game/player/player_step.h"

void PlayerStepDeath(CObjectInstance*, CObjectInstance*) {}
