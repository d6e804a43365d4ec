// Registration of the file builtin group.
#include "engine/support/file_functions.h"

#include "engine/support/file_groups.h"

// Runs the group's registrations in turn. The binary, text, older and search parts also blank
// their tables, so earlier ids stop working.
void InitFileFunctions() {
    File_RegisterBinFunctions();
    File_RegisterTextFunctions();
    File_RegisterLegacyFunctions();
    File_RegisterSystemFunctions();
    File_RegisterFindFunctions();
    File_RegisterNameFunctions();
    Ini_RegisterFunctions();
}
