// The game loader's entry points as the runner calls them.
#pragma once

// Takes the game data from the path (or its save-area form). Without any data it shows
// "Unable to find game!!: %s" and ends the process with exit code 1.
bool RunnerLoadGame(const char* gamePath);
// Reads the chunks of the kept game data; false when the game cannot start.
bool LoadGameData();
// The preparation chain; false when a step failed.
bool PrepareGame();
// Frees what the loader kept.
void RunnerUnloadGame();
