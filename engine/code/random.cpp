// WELL512a generator state and its draws; seeded with 0 before any game code runs.
#include "engine/code/random.h"

namespace {

SRandomState MakeSeeded(uint32_t seed) {
    SRandomState s{};
    s.last_seed = seed;
    uint32_t x = seed;
    for (uint32_t& word : s.state) {
        // The masked 15-bit value, not the full product, feeds the next step: seed 0 gives 38,
        // then 162.
        x = ((x * 214013u + 2531011u) >> 16) & 0x7fffu;
        word = x;
    }
    s.index = 0;
    return s;
}

SRandomState g_random = MakeSeeded(0);

}  // namespace

uint32_t Random_SetSeed(uint32_t seed) {
    // Replaces the whole state, index included, so equal seeds replay equal sequences.
    g_random = MakeSeeded(seed);
    return seed;
}

uint32_t Random_GetSeed() {
    return g_random.last_seed;
}

uint32_t Random_Next() {
    uint32_t* const S = g_random.state;
    uint32_t i = g_random.index;
    uint32_t a = S[i];
    uint32_t c = S[(i + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = S[(i + 9) & 15];
    c ^= c >> 11;
    a = b ^ c;
    S[i] = a;
    const uint32_t d = a ^ ((a & 0xfed22169u) << 5);
    // Steps the index back by one modulo 16, from 0 to 15; the new word there is both stored and
    // returned, so each call rewrites two words.
    i = (i + 15) & 15;
    a = S[i];
    S[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    g_random.index = i;
    return S[i];
}

double Random_Real(double x) {
    const double unit = static_cast<double>(Random_Next()) / 4294967296.0;
    return x == 1.0 ? unit : unit * x;
}

uint32_t Random_IntBelow(int32_t n) {
    const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    // Drawn even for n = 0, so the generator advances the same either way.
    const uint32_t draw = Random_Next();
    return magnitude == 0 ? 0 : draw % magnitude;
}

uint64_t Random_Next63() {
    // Two separate statements: the first draw is the low half.
    const uint64_t low = Random_Next();
    const uint64_t high = Random_Next() & 0x7fffffffu;
    return (high << 32) | low;
}

uint32_t Random_SeedFromClock(uint64_t micros) {
    const uint32_t lo = static_cast<uint32_t>(micros);
    const uint32_t hi = static_cast<uint32_t>(micros >> 32);
    // Folds the low half onto itself: a reading of 1 gives 1 ^ 0 ^ 65536 = 65537.
    return (hi + lo) ^ ((lo >> 16) & 0xffffu) ^ (lo << 16);
}

const SRandomState& Random_State() {
    return g_random;
}
