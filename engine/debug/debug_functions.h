// The debug builtins of the misc group: show_debug_message and show_debug_overlay.
#pragma once

// Registers show_debug_message (1 argument) and show_debug_overlay (1), in that order.
void Debug_RegisterFunctions();

// The direct form compiled game code calls: the text and a line end on the debug console.
void F_ShowDebugMessage_Direct(const char* text);
