// Starting the game and moving from room to room: the running copy of each room, the kept
// copies of persistent rooms, the persistent instances carried across, and the start and
// end events in their fixed order.
#pragma once

#include <memory>
#include <vector>

class CRoomData;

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
