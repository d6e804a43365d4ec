// What the action builtins need of modules that other owners fill in: text, backgrounds, resource
// replacement, the high-score table, mouse buttons and the window. An empty entry makes the action
// that needs it do nothing (a query answers no).
#pragma once

#include <cstdint>
#include <string>

struct SActionTextHooks {
    // Current font, alignment, colour and alpha; separation and width -1 (the defaults).
    void (*draw)(float x, float y, const char* text) = nullptr;
    void (*drawTransformed)(float x, float y, const char* text, float xscale, float yscale,
                            float angle) = nullptr;
    void (*setFont)(int32_t font) = nullptr;
    void (*setHAlign)(int32_t alignment) = nullptr;
};

struct SActionResourceHooks {
    bool (*backgroundExists)(int32_t background) = nullptr;
    // The background scaled at (x, y), repeated as asked to cover the region.
    void (*backgroundDrawTiled)(int32_t background, float x, float y, float xscale, float yscale,
                                bool tileHorizontal, bool tileVertical, float left, float top,
                                float width, float height, uint32_t colour, float alpha) = nullptr;
    bool (*soundExists)(int32_t sound) = nullptr;
    // Each reloads the resource from an existing file (full path), keeping its index and
    // its own current loading settings.
    void (*spriteReplace)(int32_t sprite, const std::string& path, int32_t images) = nullptr;
    void (*soundReplace)(int32_t sound, const std::string& path) = nullptr;
    void (*backgroundReplace)(int32_t background, const std::string& path) = nullptr;
};

struct SActionSystemHooks {
    void (*highscoreDraw)(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = nullptr;
    void (*highscoreClear)() = nullptr;
    // Mouse buttons 1 left, 2 right, 3 middle of device 0.
    bool (*mouseButtonDown)(int32_t button) = nullptr;
    bool (*mouseButtonReleased)(int32_t button) = nullptr;
    int32_t (*mouseCurrentButton)() = nullptr;  // 0 when none is held
    bool (*getFullscreen)() = nullptr;
    void (*setFullscreen)(bool fullscreen) = nullptr;
    void (*setCursor)(int32_t cursor) = nullptr;  // 0 the arrow, -1 no system cursor
    void (*screenSave)(const char* file) = nullptr;
};

struct SActionHooks {
    SActionTextHooks text;
    SActionResourceHooks resources;
    SActionSystemHooks system;
};

// The table in use; owners fill their entries at start-up, tests install doubles.
SActionHooks& Action_Hooks();
// Replaces the whole table and returns the previous one.
SActionHooks Action_SetHooks(const SActionHooks& hooks);
