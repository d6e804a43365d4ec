// The game-structure packet (the debugger's command 2) and the images reply (command 17).
#pragma once

#include "engine/debug/debug_wire.h"

// The whole packet, header and length included.
void Debug_WriteGameStructure(CReplyWriter& w);
// Reads n image requests and writes each texture's or surface's pixels, or -1.
void Debug_WriteImages(CUnitReader& r, CReplyWriter& w);
