// What the skeletal runtime asks of the engine: page textures (from the image embedded in a
// record, or from page files in the save area or the program folder), whole files, and the
// room speed that turns animation seconds into frames.
#pragma once

#include <cstdint>

// The page image of the record being loaded; null data: pages come from files.
void SkeletonHost_SetEmbeddedPage(const uint8_t* data, uint32_t length, int width, int height);
// Installs the runtime's host callbacks.
void SkeletonHost_Install();
// The current room's speed, 30 without a room or a source.
int32_t SkeletonHost_RoomSpeed();
// Where the room speed comes from: the rooms sit above, so the run's wiring installs it. The
// source answers false without a room; null removes it.
using SkeletonRoomSpeedSource = bool (*)(int32_t* speed);
void SkeletonHost_SetRoomSpeedSource(SkeletonRoomSpeedSource source);
