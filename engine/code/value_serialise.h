// The byte form of one script value inside a binary buffer (saved games, debugger snapshots).
#pragma once

// VMValue::WriteToBuffer writes the whole kind word, then a real, a text, or an array's rows
// with their elements; any other kind word is followed by nothing.
// VMValue::ReadFromBuffer reads one value into a fresh value (its old payload is not
// released). False when the buffer ends inside the value, the kind word names no kind or
// arrays nest too deep; what was read so far stays releasable.
#include "engine/code/vm_value.h"
