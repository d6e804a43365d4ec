// Key names of the binding language: key names and one-character names to virtual-key codes,
// and codes to the display names the control page shows.
#pragma once

#include <string>

// The code of a key name of any length but one (letter case ignored), or -1.
double KeyNames_NameToKey(const std::string& name);
// The code of a one-character key name, or -1.
double KeyNames_CharToKey(const std::string& character);
// The display name of a code; every one translates back through the two readers above.
std::string KeyNames_KeyToName(double code);

// ASCII letters lowered: key names and device terms match without case.
std::string KeyNames_Lower(std::string text);
