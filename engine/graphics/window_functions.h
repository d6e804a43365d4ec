// The display and window builtins and the vector-sprite antialiasing switches.
#pragma once

// The display, draw_enable_drawevent and window families, first in the graphics group.
void Window_RegisterFunctions();
// draw_enable_swf_aa, draw_set_swf_aa_level, draw_get_swf_aa_level, last in the group.
void Window_RegisterVectorSwitches();
// window_set_caption as compiled code calls it.
void F_WindowSetCaption_Direct(const char* text);
