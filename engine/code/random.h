// The runner's one pseudo-random generator (WELL512a): seeding, raw draws and their mappings.
// Script builtins, compiled direct calls, particles and actions all draw from this state, so
// every draw anywhere shifts what the game sees next; it never touches the C library's rand.
#pragma once

#include <cstdint>

struct SRandomState {
    uint32_t state[16];
    uint32_t index;      // 4 bits used
    uint32_t last_seed;  // what random_get_seed reads
};

// Keeps the seed, fills the sixteen words from it (each below 32768) and resets the index.
uint32_t Random_SetSeed(uint32_t seed);
uint32_t Random_GetSeed();
// The next unsigned 32-bit number of the WELL512a sequence.
uint32_t Random_Next();
// A real in [0, x): the next number divided by 2^32, times x.
double Random_Real(double x);
// The next number modulo |n|, as unsigned numbers; n must not be 0.
uint32_t Random_IntBelow(int32_t n);
// A 63-bit draw: (second draw AND 0x7fffffff) * 2^32 + first draw.
uint64_t Random_Next63();
// The seed randomize derives from a 64-bit clock reading (microseconds).
uint32_t Random_SeedFromClock(uint64_t micros);

// Read-only view for tests and diagnostics.
const SRandomState& Random_State();
