// The upkeep section's later stages, which live in their own file.
#pragma once

class CObjectInstance;

// Water entry, burning, lava, jetpack refuelling and falling out of the room.
void PlayerStepUpkeepSurroundings(CObjectInstance* self, CObjectInstance* other);
