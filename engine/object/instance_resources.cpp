// The installed sprite and path sources of instances.
#include "engine/object/instance_resources.h"

namespace {
// Both pointers are borrowed: nothing here deletes them, so an implementation must live as long as
// it stays installed.
IInstanceSprites* g_instanceSprites = nullptr;
IInstancePaths* g_instancePaths = nullptr;
}  // namespace

IInstanceSprites* Instance_SetSprites(IInstanceSprites* sprites) {
    IInstanceSprites* previous = g_instanceSprites;
    g_instanceSprites = sprites;
    return previous;
}
IInstancePaths* Instance_SetPaths(IInstancePaths* paths) {
    IInstancePaths* previous = g_instancePaths;
    g_instancePaths = paths;
    return previous;
}
IInstanceSprites* Instance_Sprites() {
    return g_instanceSprites;
}
IInstancePaths* Instance_Paths() {
    return g_instancePaths;
}

bool Instance_SpriteFacts(int32_t sprite, SSpriteFacts* out) {
    // Tested left to right: with a negative index or no source installed the answer is false, and
    // out is left as it was.
    return sprite >= 0 && g_instanceSprites && g_instanceSprites->Facts(sprite, out);
}
