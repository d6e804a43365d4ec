// The Step's knocked-out and dead player (to be written).
#include "game/player/player_step.h"

void PlayerStepKnockedOut(CObjectInstance*, CObjectInstance*) {}
