// The saved game: one stream of the run header, the named globals, every kept room with
// its instances and the virtual buttons, written to a file in the save area or into a
// script's buffer, and loaded at the start of the next step.
#pragma once

#include <cstdint>
#include <string>

class IBuffer;
struct SRunnerHooks;

inline constexpr int32_t kSaveMarker = 851;

// Writes the four parts at the buffer's position.
void GameSave_Write(IBuffer* buffer);
// Writes the save to the name in the save area: a temporary file beside it first, renamed
// over the target only when every byte is written. False (with a console line) when the
// name leaves the save area or the file cannot be written.
bool GameSave_ToFile(const std::string& name);
// Writes into the script buffer of that id; false when there is none.
bool GameSave_ToBuffer(int32_t id);

// Reads the whole save from the buffer's position and, only when every part is sound,
// replaces the run state with it. With wholeStream a saved-game buffer must end with the
// last part (a file holds one save). False, with a console warning, leaves the running
// game as it was.
bool GameLoad_FromStream(IBuffer* buffer, bool wholeStream);
// Queues the script buffer of that id for the next step (true when queued).
bool GameLoad_QueueBuffer(int32_t id);
// Reads the file (save area first, else the game's folder) and queues it.
void GameLoad_FromFile(const std::string& name);
// Carries out the queued load; true when one was carried out.
bool GameLoad_RunQueued();
// Drops whatever is queued (a new run, or tests).
void GameLoad_ClearQueue();

// The name game_load was last given, for the pending-load room code.
void GameLoad_KeepName(const std::string& name);

// runQueuedGameLoad and loadGameFromFile.
void Save_InstallRunnerHooks(SRunnerHooks& hooks);
