// Where the names that scripts and services give lead: the save area for writing, the
// program folder for reading, and the files the player picked in a dialog.
#pragma once

#include <optional>
#include <string>

// The save area's folder as the run names it, ending with '/' (made when missing); none while
// the game has named none. Modules below the run read it here.
std::optional<std::string> LoadSave_SaveAreaPrefix();
// The folder of the game's path, ending with '/' ("./" for a bare name).
const std::string& LoadSave_GameDirectory();

// The full path at which a name is written: inside the save area, or a file the player picked
// for saving. Empty means refused, with "Error! not allowing save with filename '%s'\n" on
// the runner console. Backslashes are separators, "." and ".." are folded, a name that differs
// only in case from an existing file or folder takes that one's name, and a path whose
// symbolic links lead out of the save area is refused.
std::string LoadSave_MakeSavePath(const char* name);
// The absolute, folded path of a name as the resolution sees it (for messages).
std::string LoadSave_FullPath(const char* name);
// Writes the refusal line for a path that may not be written.
void LoadSave_ReportRefusedSave(const std::string& full);
// True once a game has named its save area (before that nothing can be saved).
bool LoadSave_HasSaveArea();
// True when the path is the save area's own folder (links followed).
bool LoadSave_IsSaveAreaRoot(const std::string& path);
// The full path at which a name is read from the program folder, or a file the player picked
// for opening; empty (silently) when it lies anywhere else.
std::string LoadSave_MakeProgramPath(const char* name);

// Paths the file dialogs returned; the comparisons ignore case.
void LoadSave_AddOpenPick(const std::string& path);
// A prefix pick covers every path below it. Scripts name those folders, so only one inside
// the save area is taken; false when it is refused.
bool LoadSave_AddSavePick(const std::string& path, bool prefix);
void LoadSave_ForgetPicks();
