// The Step's limp body and looking down or up (to be written).
#include "game/player/player_step.h"

void PlayerStepLimpBody(CObjectInstance*, CObjectInstance*) {}
