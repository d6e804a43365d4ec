// Device lights: a white material, the ambient state with red and blue exchanged, and each
// light's diffuse colour from the script colour's bytes.
#include "engine/graphics/device/lights.h"

#include "engine/graphics/device/d3d_device.h"
#include "engine/graphics/device/vertex_batcher.h"

namespace {

// The script colour holds red in its lowest byte, so 0x0080FF becomes about 1.0, 0.5, 0.0. Its top
// byte is ignored and alpha stays 0.
void Diffuse(gfx::Light& light, uint32_t scriptColour) {
    light.diffuse[0] = static_cast<float>(scriptColour & 255) / 255.0f;
    light.diffuse[1] = static_cast<float>((scriptColour >> 8) & 255) / 255.0f;
    light.diffuse[2] = static_cast<float>((scriptColour >> 16) & 255) / 255.0f;
    light.diffuse[3] = 0.0f;
}

void Vec3_Set(float (&v)[3], float x, float y, float z) {
    v[0] = x, v[1] = y, v[2] = z;
}

// Lights change how the next vertices are lit, so what is already batched goes first.
gfx::GfxDevice* FlushedDevice() {
    // Null when there is no device; nothing is flushed then, and the callers below do nothing.
    gfx::GfxDevice* d = GR_D3D_Device();
    if (d) GR_D3D_FlushBatch();
    return d;
}

}  // namespace

void GR_D3D_SetAmbientLight(uint32_t scriptColour) {
    gfx::GfxDevice* d = FlushedDevice();
    if (!d) return;
    // Emissive keeps its default of zero, so the material adds no glow of its own. The light
    // setters below leave the material alone.
    gfx::Material material;
    for (float* c : {material.diffuse, material.ambient, material.specular})
        for (int k = 0; k < 4; ++k)
            c[k] = 1.0f;
    material.power = 1.0f;
    d->SetMaterial(material);
    // Green and the top byte stay in place while the outer two swap: 0x00112233 becomes
    // 0x00332211.
    uint32_t argb = (scriptColour & 0xFF000000u) | (scriptColour & 0xFF) << 16 |
                    (scriptColour & 0xFF00) | ((scriptColour >> 16) & 0xFF);
    d->SetRenderState(gfx::kRsAmbient, argb);
}

void GR_D3D_SetDirectionalLight(int index, float dx, float dy, float dz, uint32_t scriptColour) {
    gfx::GfxDevice* d = FlushedDevice();
    if (!d) return;
    gfx::Light light;
    light.type = gfx::kLightDirectional;
    Diffuse(light, scriptColour);
    Vec3_Set(light.direction, dx, dy, dz);
    // The mask wraps instead of refusing: index 8 replaces light 0.
    d->SetLight(index & 7, light);
}

void GR_D3D_SetPointLight(int index, float x, float y, float z, float range,
                          uint32_t scriptColour) {
    gfx::GfxDevice* d = FlushedDevice();
    if (!d) return;
    gfx::Light light;
    light.type = gfx::kLightPoint;
    Diffuse(light, scriptColour);
    Vec3_Set(light.position, x, y, z);
    light.range = range;
    light.attenuation0 = 1.0f;
    // With the usual 1 / (a0 + a1 * distance) falloff, range 100 gives 0.01 and half brightness at
    // distance 100. A range of zero or less skips the division.
    light.attenuation1 = range > 0.0f ? 1.0f / range : 0.0f;
    d->SetLight(index & 7, light);
}

// Setting a light does not switch it on; that takes this call.
void GR_D3D_EnableLight(int index, bool on) {
    if (gfx::GfxDevice* d = FlushedDevice()) d->LightEnable(index & 7, on);
}
