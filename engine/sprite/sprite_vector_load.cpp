// A sprite's vector frames: loading them from a record or a file and the facts the sprite
// takes from them (size, box, masks, frame count).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_vector.h"
#include "engine/support/load_save_files.h"

bool CSprite::LoadVector(const uint8_t* data, size_t size, int xorigin_, int yorigin_,
                         bool fromFile) {
    auto loaded = std::make_unique<SVectorData>();
    if (!data || !Vector_Parse(data, size, *loaded)) return false;
    vector_ = std::move(loaded);
    kind = kSpriteVector;
    const SVectorData& v = *vector_;
    FreeMasks();
    if (!v.maskRuns.empty()) {
        width = v.maskWidth;
        height = v.maskHeight;
        if (fromFile) precise = true;
        LoadVectorMasks();
    } else {
        width = static_cast<int32_t>(v.right);
        height = static_cast<int32_t>(v.bottom);
        if (fromFile) precise = false;
    }
    if (fromFile) {
        bboxMode = 0;
        preload = true;
    }
    if (fromFile || precise) {
        bbox = {static_cast<int32_t>(v.left), static_cast<int32_t>(v.top),
                static_cast<int32_t>(v.right), static_cast<int32_t>(v.bottom)};
        xorigin = xorigin_;
        yorigin = yorigin_;
    }
    frameCount = static_cast<int32_t>(v.frames.size());
    transparent = true;
    // The farthest box corner from the origin.
    double radius = 0;
    for (int32_t cx : {bbox.left, bbox.right})
        for (int32_t cy : {bbox.top, bbox.bottom})
            radius = std::max(radius, std::hypot(double(cx) - xorigin, double(cy) - yorigin));
    // A damaged record's box and origin can put a corner beyond the int range.
    boundingRadius = static_cast<int32_t>(std::min<double>(radius, INT32_MAX));
    return true;
}

void CSprite::LoadVectorMasks() {
    FreeMasks();
    if (!vector_ || !precise || vector_->maskRuns.empty()) return;
    masks_ = Vector_DecodeMasks(*vector_);
    masksPresent_ = !masks_.empty();
}

void CSprite::FreeVector() {
    vector_.reset();  // the data frees its textures
}

bool CSprite::LoadVectorFile(const char* name, int xorigin_, int yorigin_) {
    if (!name) return false;
    std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadSaveFile(name);
    if (!bytes) bytes = LoadSave_ReadProgramFile(name);
    if (!bytes) return false;
    Clear();
    return LoadVector(bytes->data(), bytes->size(), xorigin_, yorigin_, true);
}
