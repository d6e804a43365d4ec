// The file builtin group ("File.." on the runner console): binary, text and older single
// files, files and folders, search, file names, command-line parameters and ini files.
#pragma once

// Empties the file tables and registers the group.
void InitFileFunctions();
// At game end: every open binary file is closed, written back when it was writable. Text
// files still open are not written.
void File_CloseAllBinFiles();
