// The parts of the file builtin group, each registered by its own file in the group's order.
#pragma once

void File_RegisterBinFunctions();
void File_RegisterTextFunctions();
void File_RegisterLegacyFunctions();
void File_RegisterSystemFunctions();
void File_RegisterFindFunctions();
void File_RegisterNameFunctions();
void Ini_RegisterFunctions();
