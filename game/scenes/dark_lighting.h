// The dark level's light map, drawn by the frame overlay before the HUD.
#pragma once

class CObjectInstance;

// Draws the lights on oScreen's darkSurf and multiplies the screen surface by it; self is
// oScreen.
void Scenes_DrawLightMap(CObjectInstance* self, CObjectInstance* other);
