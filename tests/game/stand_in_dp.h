// The harness's stand-in netplay controller: the event functions it runs in place of dp's
// own, and its dp_quickplay.
#pragma once

#include "engine/code/code_compiled.h"

namespace game_test {

// The stand-in's function for one of dp's events (by compiled name): creation and room start
// as the framework's; every other event does nothing.
TEventFunction StandInDp_Event(const char* name);
TScriptFunction StandInDp_Quickplay();

}  // namespace game_test
