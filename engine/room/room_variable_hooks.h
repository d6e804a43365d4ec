// Fills the room entries of the game-wide variable hooks from the current room.
#pragma once

void Room_InstallVariableHooks();
