// The game's rand(low, high), one draw of the engine's generator, for compiled code that
// draws thousands of times (the level generator) and need not call the script to do it.
#pragma once

class CObjectInstance;

// What rand(low, high) run by self returns, with the same draw and the same randNum left;
// the script itself is called only when the code table holds another rand.
double Shared_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high);
