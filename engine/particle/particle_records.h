// The records of the particle engine: types, live particles, systems and the parts a system
// owns. Plain data, zero-filled when a table grows, so every record is trivially copyable.
#pragma once

#include <cstdint>

inline constexpr int kParticleShapeCount = 14;

struct CParticleType {
    uint8_t inUse;
    int32_t sprite;  // -1: the built-in shape
    uint8_t animate, stretch, randomFrame;
    int32_t shape;
    float sizeMin, sizeMax, sizeIncrease, sizeWiggle;
    float xscale, yscale;
    int32_t lifeMin, lifeMax;
    int32_t deathType, deathNumber;
    int32_t stepType, stepNumber;
    float speedMin, speedMax, speedIncrease, speedWiggle;
    float directionMin, directionMax, directionIncrease, directionWiggle;
    float gravityAmount, gravityDirection;
    float orientationMin, orientationMax, orientationIncrease, orientationWiggle;
    uint8_t orientationRelative;
    int32_t colourKind;  // 0 one, 1 two, 2 three colours, 3 RGB, 4 HSV ranges, 5 mix
    int32_t colours[6];
    float alphaStart, alphaMiddle, alphaEnd;
    uint8_t additive;
};

struct CParticle {
    uint8_t inUse;
    int32_t type;
    int32_t age, lifetime;
    float x, y;
    float xPrevious, yPrevious;
    float speed, direction, orientation;
    uint32_t colour;  // 0xBBGGRR
    float alpha, size;
    int32_t frame;
    int32_t wigglePhase;  // 0..99999
};

struct CParticleEmitter {
    uint8_t inUse;
    int32_t streamNumber;
    float xmin, xmax, ymin, ymax;
    int32_t distribution;  // 0 linear, 1 gaussian, 2 inverse gaussian
    int32_t shape;         // 0 rectangle, 1 ellipse, 2 diamond, 3 line
    int32_t streamType;
};

struct CParticleAttractor {
    uint8_t inUse;
    float x, y;
    float force, distance;
    int32_t kind;  // 0 constant, 1 linear, 2 quadratic
    uint8_t additive;
};

struct CParticleDestroyer {
    uint8_t inUse;
    float xmin, xmax, ymin, ymax;
    int32_t shape;
};

struct CParticleDeflector {
    uint8_t inUse;
    float xmin, xmax, ymin, ymax;
    int32_t kind;  // 0 vertical, 1 horizontal
    float friction;
};

struct CParticleChanger {
    uint8_t inUse;
    float xmin, xmax, ymin, ymax;
    int32_t shape;
    int32_t typeFrom, typeTo;
    int32_t kind;  // 0 all, 1 shape, 2 motion
};

// A slot array of one kind of part: grows one slot at a time, destroyed slots stay.
template <class T>
struct TParticleSlots {
    int32_t count;
    T* items;
};

struct CParticleSystem {
    uint8_t inUse;
    int32_t capacity;
    CParticle* particles;  // oldest first
    int32_t count;
    TParticleSlots<CParticleEmitter> emitters;
    TParticleSlots<CParticleAttractor> attractors;
    TParticleSlots<CParticleDestroyer> destroyers;
    TParticleSlots<CParticleDeflector> deflectors;
    TParticleSlots<CParticleChanger> changers;
    uint8_t oldToNew;
    float depth;
    float x, y;
    uint8_t automaticUpdate, automaticDraw;
};
