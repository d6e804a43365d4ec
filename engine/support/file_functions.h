// The file builtin group ("File.." on the runner console): binary, text and older single
// files, files and folders, search, file names, command-line parameters and ini files.
#pragma once

#include <string>

// Empties the file tables and registers the group.
void InitFileFunctions();
// At game end: every open binary file is closed, written back when it was writable. Text
// files still open are not written.
void File_CloseAllBinFiles();
// file_bin_close of the id and then file_bin_open of the name in the mode, as one call: a file
// read from the save area and written there in place is opened again over the bytes its close
// kept, at the path its name resolved to, without resolving the name anew. The new id or -1.
int File_BinReopen(int id, const std::string& name, int mode);
