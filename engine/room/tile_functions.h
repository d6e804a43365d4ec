// The room tile builtins, registered at their place in the graphics group.
#pragma once

void Tile_RegisterFunctions();
