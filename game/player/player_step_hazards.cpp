// The Step's life floor and hazard damage (to be written).
#include "game/player/player_step.h"

void PlayerStepHazards(CObjectInstance*, CObjectInstance*) {}
