// The button queries as the action scripts call them natively: 1 or 0, and 0 for a player or
// button out of range.
#pragma once

#include "game/shared/runtime.h"

class CGameCodeTable;

// The bit of the button in the named applied-state word array of the dp controller.
double Bindings_ButtonBit(gm::Name array, double player, double button);
// The same of a controller the caller has found (null reads 0).
double Bindings_ButtonBitOf(CObjectInstance* dp, gm::Name array, double player, double button);
double Bindings_ButtonCheck(double player, double button);
double Bindings_ButtonPressed(double player, double button);
double Bindings_ButtonReleased(double player, double button);
double Bindings_ButtonReleasedOf(CObjectInstance* dp, double player, double button);

void Bindings_RegisterQueries(CGameCodeTable& table);
