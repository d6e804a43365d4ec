// The process-wide error state: what the error reports, the error builtins and the game
// options read and set.
#pragma once

#include <string>

struct SCodeErrorState {
    std::string errorText;       // the current compile or run error text
    bool errorFlag = false;      // set by the first compile error, or an error while suppressed
    bool suppressed = false;     // the debugger evaluates a watch: errors only set errorFlag
    std::string lastError;       // error_last
    bool errorOccurred = false;  // error_occurred
    bool aborting = false;       // an error aborted the game: nothing further is shown
    bool display = true;         // off under -noerrors: no dialog, no variable dump
    bool abortOnError = false;   // game option: every shown error aborts
};
extern SCodeErrorState CodeErrorState;

// -noerrors turns it off; tests switch it off so that nothing waits on a dialog.
void Code_Error_SetDisplay(bool display);
