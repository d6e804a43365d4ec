// The process-wide error state.
#include "engine/base/error_state.h"

SCodeErrorState CodeErrorState;

void Code_Error_SetDisplay(bool display) {
    CodeErrorState.display = display;
}
