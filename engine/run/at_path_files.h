// Files named with '@' in the current folder become files in folders: "x@y@z" becomes
// the file z in the folder y inside the folder x.
#pragma once

#include <string>

// Every plain, writable, visible file of the current folder whose name holds '@'.
void MoveAtPathFiles();
// One file of the current folder; false when it was not moved. A name with an empty,
// "." or ".." part is refused, as is a move onto an existing file.
bool MoveAtPathFile(const std::string& name);
