// The profiler's markers: the engine's timed sites, the switch that says a frame is measured,
// and the two calls a marker makes, which the profiler installs when it measures a frame.
#pragma once

// Marker kinds, kept in the top 4 bits of a marker key.
inline constexpr int kProfileBuiltin = 0;  // a builtin's index in the builtin table
inline constexpr int kProfileCode = 1;     // a code object's code index
inline constexpr int kProfileSection = 6;  // an engine section of kProfileSectionNames

inline constexpr int kProfileSectionCount = 27;
// The sections' indices into kProfileSectionNames; 18, 19, 22, 23 and 24 have names only.
enum EProfileSection : int {
    kSectionHandleCollision = 0,
    kSectionCollisionInstance = 1,
    kSectionComputeBoundingBox = 2,
    kSectionPreciseCollision = 3,
    kSectionHandleStep = 4,
    kSectionHandleInstanceMovement = 5,
    kSectionHandleAlarm = 8,
    kSectionHandleMouse = 9,
    kSectionHandleOther = 10,
    kSectionParticleUpdateAll = 11,
    kSectionDrawRoom = 12,
    kSectionDrawTheRoom = 13,
    kSectionGraphicsFlush = 14,
    kSectionSpriteDraw = 15,
    kSectionSpriteDrawSimple = 16,
    kSectionStartFrame = 25,
    kSectionEndFrame = 26,
};
inline constexpr int kProfileSectionStep = 21;  // DoAStep

// Set for a frame in which markers are measured: the one test every instrumented site makes.
extern bool g_ProfilerActive;
// What opening and closing a marker does; set before g_ProfilerActive is.
extern void (*g_ProfileMarkerBegin)(int kind, int index);
extern void (*g_ProfileMarkerEnd)();

// Around one builtin call or one code execution; nothing unless the frame is measured.
struct SProfileScope {
    SProfileScope(int kind, int index) : open(g_ProfilerActive) {
        if (open) [[unlikely]]
            g_ProfileMarkerBegin(kind, index);
    }
    ~SProfileScope() {
        if (open) [[unlikely]]
            g_ProfileMarkerEnd();
    }
    SProfileScope(const SProfileScope&) = delete;
    SProfileScope& operator=(const SProfileScope&) = delete;
    bool open;
};

// Around one engine function's work, as the section of its name.
struct SProfileSection : SProfileScope {
    explicit SProfileSection(EProfileSection section) : SProfileScope(kProfileSection, section) {}
};
