// Registrar of the text builtins of the graphics group: font selection, alignment, string
// measuring and text drawing; and the direct-call forms the compiled game uses.
#pragma once

// draw_set_font ... draw_text_ext_transformed_colour, in the group's order; the graphics
// group calls it after texture_set_priority.
void Text_RegisterFunctions();

void F_DrawSetFont_Direct(int font);
void F_DrawSetHalign_Direct(int align);
void F_DrawSetValign_Direct(int align);
