// The Step's money counter, pickups and deliveries (to be written).
#include "game/player/player_step.h"

void PlayerStepMoney(CObjectInstance*, CObjectInstance*) {}
