// The debugger link's state, shared by its server and its protocol files.
#pragma once

#include <string>

struct SDebugLinkState {
    bool connected = false;
    bool paused = false;
    int stepKind = -1;
    int pickedInstance = -1;
    bool pickButtonDown = false;  // the left button as the last pick saw it
    double fpsSum = 0;
    int fpsSamples = 0;
    bool logMade = false;
    std::string log;
    std::string errorText;  // the runtime error kept for the paused state, empty for none
};
SDebugLinkState& DebugLink();
