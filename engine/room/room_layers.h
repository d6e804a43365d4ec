// The running room's eight background layers, eight views and its tiles, and the game-wide
// tile id counter.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kRoomBackgroundCount = 8;
inline constexpr int kRoomViewCount = 8;

struct SRoomBackground {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;
    float x = 0, y = 0;
    bool htiled = true, vtiled = true;
    float hspeed = 0, vspeed = 0;
    float xscale = 1, yscale = 1;
    int32_t blend = 0xffffff;
    float alpha = 1;
};

struct SRunningView {
    bool visible = false;
    float xview = 0, yview = 0, wview = 640, hview = 480;
    int32_t xport = 0, yport = 0, wport = 640, hport = 480;
    float angle = 0;
    int32_t hborder = 32, vborder = 32;
    int32_t hspeed = -1, vspeed = -1;
    int32_t object = -1;
    int32_t surfaceId = -1;  // made -1, never touched by a reset or a copy
};

struct SRunningTile {
    float x = 0, y = 0;
    int32_t background = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
    float depth = 0;
    int32_t id = 0;
    float xscale = 1, yscale = 1;
    int32_t blend = 0xffffff;
    float alpha = 1;
    bool visible = true;
};

struct SRoomLayers {
    std::array<SRoomBackground, kRoomBackgroundCount> backgrounds{};
    bool viewsEnabled = false;
    std::array<SRunningView, kRoomViewCount> views{};
    std::vector<SRunningTile> tiles;
};

// New tiles take the last tile id + 1, which becomes the last id.
void Room_SetLastTileID(int32_t id);
int32_t Room_LastTileId();
int32_t Room_NextTileId();
