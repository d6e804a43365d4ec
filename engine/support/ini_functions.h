// The current ini file of the ini_ builtins, and the native forms compiled game code calls.
#pragma once

class IniFile;

// Closes the current file as ini_close does (its text discarded) and opens the named one;
// a null name does nothing and gives null.
IniFile* F_IniOpen_Direct(const char* name);
// The value read as a real, else the default; with no file open, the error "Trying to read
// from undefined INI file" and the default.
double F_IniReadReal_Direct(const char* section, const char* key, double defaultValue);
// Stores the value as "%f" text.
void Ini_WriteReal(const char* section, const char* key, double value);
// The current file, null when none is open.
IniFile* Ini_Current();
