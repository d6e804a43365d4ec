// The runner's paths: the executable, the game's folder and the save-area prefix.
#pragma once

#include <functional>
#include <optional>
#include <string>

const std::string& GetExecutablePath();
// The text before the path's last '\' (else '/'), without it; empty when there is none.
std::string File_GetDirectory(const std::string& path);
// The game path's folder with a trailing '/' (the program's own folder when the game is
// embedded in it); "./" when the path names no folder.
const std::string& GetGameDirectory();
void Paths_ForgetGameDirectory();
// The folder of the first game path the loader took, up to its last '/' (else '\\'); empty
// for a bare name or before any. Set once per run of a game: later calls keep the first
// until the run globals are freed. Logged between two rules of '#'. It is what
// working_directory answers.
void Variable_InitProgramDirectory(const std::string& gamePath);
const std::string& Paths_ProgramDirectory();
bool Paths_ProgramDirectoryKnown();
void Paths_ForgetProgramDirectory();

// The save area of this game: the data home plus the game name, ending with '/', logged
// "SavePrePend = %s\n" when made. None while the folder or a usable game name is lacking;
// the next request tries again.
std::optional<std::string> GetSavePrePend();
// Where the save area's folder name comes from: the game's name, empty before the header is
// read. Returns the previous source.
using PathsGameName = std::function<std::string()>;
PathsGameName Paths_SetGameNameSource(PathsGameName source);
// The save area of a named folder of the data home (a game name or a launch argument),
// made when missing; none when the name is not one plain folder name.
std::optional<std::string> Paths_SaveAreaFor(const std::string& folderName);
// The save area of a folder given by its full path (a save-area path another game passed
// on), made when missing; none unless it lies below the data home.
std::optional<std::string> Paths_SaveAreaAt(const std::string& folderPath);
