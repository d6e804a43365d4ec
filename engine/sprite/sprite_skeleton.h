// The skeleton a skeletal sprite owns, as the sprite sees it: read from a record or from files,
// and drawn where the sprite is drawn. The skeletal-animation module above implements it and
// installs its maker; without one a skeletal sprite reads no skeleton and draws nothing.
#pragma once

#include <cstdint>
#include <memory>

// Where a skeleton stands: the frame it is posed at, its position, scales and angle (degrees).
struct SSkeletonPlace {
    int frame = 0;
    float x = 0, y = 0, xscale = 1, yscale = 1, angle = 0;
};

class ISpriteSkeleton {
public:
    virtual ~ISpriteSkeleton() = default;
    // The record's texts start at data: skeleton text, atlas text, then the page image.
    virtual bool LoadFromRecord(const uint8_t* data, uint32_t skeletonLength, uint32_t atlasLength,
                                uint32_t textureLength, int textureWidth, int textureHeight) = 0;
    virtual bool LoadFromFile(const char* path) = 0;
    virtual bool IsValid() const = 0;
    // For the current draw instance when it has a state, else a plain temporary draw.
    virtual void DrawForInstance(const SSkeletonPlace& at, uint32_t colour, float alpha) = 0;
};

using SpriteSkeletonMaker = std::unique_ptr<ISpriteSkeleton> (*)();
// Null removes the maker.
void Sprite_SetSkeletonMaker(SpriteSkeletonMaker maker);
// A new, empty skeleton from the installed maker; null without one.
std::unique_ptr<ISpriteSkeleton> Sprite_MakeSkeleton();
// Whether any sprite skeleton was ever made in this process: until then no sprite is skeletal,
// so per-instance lookups for one can be skipped.
bool Sprite_AnySkeletonMade();
