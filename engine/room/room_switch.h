// Starting the game and moving from room to room: the running copy of each room, the kept
// copies of persistent rooms, the persistent instances carried across, and the start and
// end events in their fixed order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class CRoomData;

// What the game's and the rooms' start and end ask of the modules above the rooms: the
// extensions' own start and end functions (false: one failed or is missing), the removal
// of the effects' particles at each room start and of the virtual buttons at each room end.
// An empty entry does nothing and succeeds.
struct SRoomSwitchServices {
    std::function<bool()> startExtensions;
    std::function<bool()> endExtensions;
    std::function<void()> clearEffects;
    std::function<void()> clearVirtualButtons;
};
SRoomSwitchServices& RoomSwitch_Services();

CRoomData* Room_Current();
// The kept room copies by room index (the current room's copy among them); a saved game
// writes them all and a loaded one replaces them.
std::vector<std::unique_ptr<CRoomData>>& Room_KeptCopies();
void SetCurrentRoom(CRoomData* room);

bool StartGame();
void StartRoom(int room, bool gameStart);
void EndRoom(bool gameEnd);
void ChangeRoom(int room);
void Game_End();
// Deletes every kept room copy (shut-down).
void Room_FreeAll();
void FreeCarriedInstances();
