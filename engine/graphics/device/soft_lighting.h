// The software device's per-vertex lighting: directional and point lights, the ambient state
// and the material, evaluated in world space as the fixed-function pipeline does it.
#pragma once

#include <cstdint>

#include "engine/graphics/device/gfx_device.h"

namespace gfx::soft {

class VertexLighting {
public:
    void SetLight(int index, const Light& light) { lights_[index] = light; }
    void Enable(int index, bool on) { enabled_[index] = on; }
    void SetMaterial(const Material& material) { material_ = material; }
    // Normals follow the inverse transpose of the world matrix's upper 3 x 3.
    void SetWorld(const Matrix& world);
    // Colour of one vertex (0..255 per channel) from its model-space position and normal;
    // the vertex colour, when there is one, stands for the material's diffuse colour.
    void Shade(const float position[3], const float normal[3], const uint32_t* vertexColour,
               uint32_t ambientArgb, float out[4]) const;
    // Hands each part of the lighting state to `put`, for a byte-exact record of it.
    template <class Put>
    void Describe(Put&& put) const {
        put(lights_), put(enabled_), put(material_), put(world_), put(normalMatrix_);
    }

private:
    Light lights_[kMaxLights];
    bool enabled_[kMaxLights] = {};
    Material material_;  // all zero until set, as on a fresh device
    Matrix world_ = Matrix::Identity();
    float normalMatrix_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

}  // namespace gfx::soft
