// The JSON text of a ds_map with everything its marks own, and a map built from JSON text,
// through json-c.
#pragma once

#include <string>

// The JSON text of the map; false (out emptied) when the index names no map. Reals are
// written with six decimals, or with all 17 significant digits when exactReals is set.
bool Json_EncodeMapToString(int mapIndex, std::string* out, bool exactReals = false);
// Parses the text; -1 on a parse error or when the top value is not an object. A negative
// map index makes a new map and returns its index; otherwise the members are added to that
// map and the result is -1.
int Json_DecodeIntoMap(const char* text, int mapIndex);
