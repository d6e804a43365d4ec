// Starting the game and moving from room to room: the running copy of each room, the kept
// copies of persistent rooms, the persistent instances carried across, and the start and
// end events in their fixed order.
#pragma once

class CRoomData;

CRoomData* Room_Current();
void SetCurrentRoom(CRoomData* room);

bool StartGame();
void StartRoom(int room, bool gameStart);
void EndRoom(bool gameEnd);
void ChangeRoom(int room);
void Game_End();
// Deletes every kept room copy (shut-down).
void Room_FreeAll();
void FreeCarriedInstances();
