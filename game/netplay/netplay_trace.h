// The world's digest that two machines in one session share, and the lockstep trace that
// writes it once a frame when DELVANIX_NETPLAY_TRACE names a file.
#pragma once

#include <cstdint>

class CObjectInstance;

// The room and every active instance's object, position, sprite and frame, in the engine's
// order: what both machines of a session must agree on after each lockstep frame.
uint64_t Netplay_WorldDigest(CObjectInstance* dp);

// An engine step at which the lockstep frame was due but an input was missing.
void Netplay_TraceWaiting();
// One line for the lockstep frame about to step: its number, the time, the engine steps it
// waited for a missing input, the round trip to the first other machine, the input delay, the
// generator's seed and the world's digest. Nothing without the switch.
void Netplay_TraceFrame(CObjectInstance* dp);
