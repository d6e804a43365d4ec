// Per-vertex lighting of the software device.
#include "engine/graphics/device/soft_lighting.h"

#include <algorithm>
#include <cmath>

namespace gfx::soft {

// Works out the normal matrix once per world matrix, so that Shade only multiplies by it for each
// vertex.
void VertexLighting::SetWorld(const Matrix& world) {
    world_ = world;
    const float* m = world.m;
    // Rows of the upper 3 x 3 (row vectors: n' = n x M), inverted and transposed by cofactors.
    float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
    float c00 = e * i - f * h, c01 = f * g - d * i, c02 = d * h - e * g;
    float c10 = c * h - b * i, c11 = a * i - c * g, c12 = b * g - a * h;
    float c20 = b * f - c * e, c21 = c * d - a * f, c22 = a * e - b * d;
    float det = a * c00 + b * c01 + c * c02;
    // A flattened matrix, such as one with a zero scale on an axis, has no inverse; normals then
    // pass through unchanged.
    if (det == 0.0f) {
        static constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        std::copy_n(kIdentity, 9, normalMatrix_);
        return;
    }
    // Scaling x by 2 gives diagonal cofactors 1, 2, 2 and determinant 2, hence 0.5, 1, 1: normals
    // shrink along the stretched axis.
    float inv = 1.0f / det;
    // (M^-1)^T holds the cofactors themselves over the determinant.
    const float n[9] = {c00 * inv, c01 * inv, c02 * inv, c10 * inv, c11 * inv,
                        c12 * inv, c20 * inv, c21 * inv, c22 * inv};
    std::copy_n(n, 9, normalMatrix_);
}

void VertexLighting::Shade(const float p[3], const float n[3], const uint32_t* vertexColour,
                           uint32_t ambientArgb, float out[4]) const {
    const float* m = world_.m;
    // The position counts as having w = 1, so the translation in m[12] to m[14] is added whole.
    const float wp[3] = {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
                         p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
                         p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
    // n' = n x (M^-1)^T as a row vector: the columns of the cofactor matrix.
    const float* q = normalMatrix_;
    // The result is not brought back to unit length: a uniform scale of 2 halves it, and with it
    // the light received.
    const float wn[3] = {n[0] * q[0] + n[1] * q[1] + n[2] * q[2],
                         n[0] * q[3] + n[1] * q[4] + n[2] * q[5],
                         n[0] * q[6] + n[1] * q[7] + n[2] * q[8]};
    float diffuse[4];
    if (vertexColour) {
        uint32_t c = *vertexColour;
        diffuse[0] = static_cast<float>((c >> 16) & 255) / 255.0f;
        diffuse[1] = static_cast<float>((c >> 8) & 255) / 255.0f;
        diffuse[2] = static_cast<float>(c & 255) / 255.0f;
        diffuse[3] = static_cast<float>(c >> 24) / 255.0f;
    } else {
        std::copy_n(material_.diffuse, 4, diffuse);
    }
    const float ambient[3] = {static_cast<float>((ambientArgb >> 16) & 255) / 255.0f,
                              static_cast<float>((ambientArgb >> 8) & 255) / 255.0f,
                              static_cast<float>(ambientArgb & 255) / 255.0f};
    float sum[3];
    // Emissive and ambient light are there even with every light off; nothing is clamped until all
    // lights are added.
    for (int k = 0; k < 3; ++k)
        sum[k] = material_.emissive[k] + material_.ambient[k] * ambient[k];
    for (int l = 0; l < kMaxLights; ++l) {
        if (!enabled_[l]) continue;
        const Light& light = lights_[l];
        float dir[3], attenuation = 1.0f;
        if (light.type == kLightPoint) {
            for (int k = 0; k < 3; ++k)
                dir[k] = light.position[k] - wp[k];
            float distance = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
            if (distance > light.range) continue;
            float denominator = light.attenuation0 + light.attenuation1 * distance +
                                light.attenuation2 * distance * distance;
            // With attenuation0 = 1, attenuation1 = 0.5 and distance 2 this gives 1 / 2; a
            // denominator of zero or less means no fading.
            attenuation = denominator > 0.0f ? 1.0f / denominator : 1.0f;
            // A vertex exactly at the light keeps a zero direction, so `facing` is 0 and the light
            // adds nothing.
            if (distance > 0.0f)
                for (float& k : dir)
                    k /= distance;
        } else {
            // Any type but a point light lands here. The direction may have any length except
            // zero, and is negated to point towards the light.
            float length = std::sqrt(light.direction[0] * light.direction[0] +
                                     light.direction[1] * light.direction[1] +
                                     light.direction[2] * light.direction[2]);
            if (length == 0.0f) continue;
            for (int k = 0; k < 3; ++k)
                dir[k] = -light.direction[k] / length;
        }
        float facing = wn[0] * dir[0] + wn[1] * dir[1] + wn[2] * dir[2];
        // Surfaces turned away are skipped, as a negative term would darken what other lights
        // gave.
        if (facing <= 0.0f) continue;
        for (int k = 0; k < 3; ++k)
            sum[k] += diffuse[k] * light.diffuse[k] * facing * attenuation;
    }
    // Clamping the finished sum lets several lights saturate together: 0.8 + 0.6 gives 255.
    for (int k = 0; k < 3; ++k)
        out[k] = std::clamp(sum[k], 0.0f, 1.0f) * 255.0f;
    // Alpha is the diffuse alpha alone; no light changes it.
    out[3] = std::clamp(diffuse[3], 0.0f, 1.0f) * 255.0f;
}

}  // namespace gfx::soft
