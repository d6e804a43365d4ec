// Drawing a posed skeleton into the vertex batcher (regions as two triangles, meshes by their
// triangle lists), and the outlines of its bounding polygons.
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/primitives.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/texture/texture_table.h"

namespace {

// 0xAARRGGBB from the slot's and skeleton's colours, the script colour 0xBBGGRR and alpha.
uint32_t SlotColour(const skel::Skeleton& skeleton, const skel::Slot& slot, uint32_t colour,
                    float alpha) {
    // Multiplies the slot's and skeleton's factors with the low byte of c, which is why the caller
    // shifts the wanted channel down first. A slot at 0.5, a skeleton at 1 and a byte of 255 give
    // 127.5, cut to 127.
    const auto channel = [](float a, float b, uint32_t c) {
        return static_cast<uint32_t>(a * b * (static_cast<float>(c & 255) / 255.0f) * 255.0f);
    };
    const uint32_t a = static_cast<uint32_t>(slot.a * skeleton.a * alpha * 255.0f);
    const uint32_t r = channel(slot.r, skeleton.r, colour);
    const uint32_t g = channel(slot.g, skeleton.g, colour >> 8);
    const uint32_t b = channel(slot.b, skeleton.b, colour >> 16);
    // Red and blue change places between the script colour and the vertex colour: script 0x0000FF
    // with all factors at 1 becomes 0xFFFF0000. The masks keep a channel above 255 from spilling
    // into its neighbour.
    return (a & 255) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
}

// The page's texture number is the one the host callback stored when the atlas was read. An
// attachment without a region or page gives null.
SDeviceTexture* PageTexture(const skel::AtlasRegion* region) {
    return region && region->page ? Texture_GetDeviceTexture(region->page->texture) : nullptr;
}

}  // namespace

void CSkeletonAnimationData::DrawRegion(const skel::Slot& slot,
                                        const skel::RegionAttachment& region, uint32_t colour) {
    float world[8];
    region.ComputeWorldVertices(slot.bone, world);
    // The vertices are written straight into the batcher's memory, so exactly the six reserved
    // here may be filled. When nothing could be reserved the region is left out.
    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(
        kPrimTriangleList, PageTexture(region.region), kVertexPosColourUV, 6));
    if (!v) return;
    const float z = Draw_GetDepth();
    // Corners 1-4 are 0-3 here: (2, 3, 4) and (4, 1, 2).
    static constexpr int kOrder[6] = {1, 2, 3, 3, 0, 1};
    for (int i = 0; i < 6; ++i) {
        // Corner c has its x at 2 * c and its y right after, in the world positions and the
        // texture coordinates alike. The two triangles share the edge between corners 1 and 3.
        const int c = kOrder[i];
        v[i] = {world[2 * c], world[2 * c + 1],  z,
                colour,       region.uvs[2 * c], region.uvs[2 * c + 1]};
    }
}

// Computes the world position of each mesh vertex once, then writes one output vertex for each
// entry of the triangle list, so a vertex shared by several triangles is repeated.
void CSkeletonAnimationData::DrawMesh(const skel::Skeleton& skeleton, const skel::Slot& slot,
                                      const skel::MeshAttachment& mesh, uint32_t colour) {
    if (mesh.triangles.empty()) return;
    // Two floats for each vertex; the buffer needs its full size before ComputeWorldVertices
    // writes into it.
    std::vector<float> world(static_cast<size_t>(mesh.VertexCount()) * 2);
    mesh.ComputeWorldVertices(skeleton, slot, world.data());
    const int count = static_cast<int>(mesh.triangles.size());
    auto* v = static_cast<SVertexPCT*>(GR_D3D_ReserveVertices(
        kPrimTriangleList, PageTexture(mesh.region), kVertexPosColourUV, count));
    if (!v) return;
    const float z = Draw_GetDepth();
    for (int i = 0; i < count; ++i) {
        // Turns a vertex number into the place of its x: entry 5 gives k 10, so the position is
        // world[10], world[11] and the texture coordinates lie at the same places in uvs.
        const size_t k = static_cast<size_t>(mesh.triangles[static_cast<size_t>(i)]) * 2;
        v[i] = {world[k], world[k + 1], z, colour, mesh.uvs[k], mesh.uvs[k + 1]};
    }
}

// A skinned mesh's world vertices come from its bones' weights; the kit gives them as for any
// mesh, so it draws as one.
void CSkeletonAnimationData::DrawSkinnedMesh(const skel::Skeleton& skeleton, const skel::Slot& slot,
                                             const skel::MeshAttachment& mesh, uint32_t colour) {
    DrawMesh(skeleton, slot, mesh, colour);
}

void CSkeletonAnimationData::DrawSkeleton(const skel::Skeleton& skeleton, uint32_t colour,
                                          float alpha) {
    // Slots are sent in drawOrder, which settles what covers what, since the parts share one
    // depth. A slot without an attachment draws nothing.
    for (const skel::Slot* slot : skeleton.drawOrder) {
        const skel::Attachment* attachment = slot->attachment;
        if (!attachment) continue;
        const uint32_t c = SlotColour(skeleton, *slot, colour, alpha);
        // The type tag decides which class the pointer may be cast to. Both mesh kinds use
        // MeshAttachment.
        switch (attachment->type) {
            case skel::AttachmentType::kRegion:
                DrawRegion(*slot, *static_cast<const skel::RegionAttachment*>(attachment), c);
                break;
            case skel::AttachmentType::kMesh:
                DrawMesh(skeleton, *slot, *static_cast<const skel::MeshAttachment*>(attachment), c);
                break;
            case skel::AttachmentType::kSkinnedMesh:
                DrawSkinnedMesh(skeleton, *slot,
                                *static_cast<const skel::MeshAttachment*>(attachment), c);
                break;
            case skel::AttachmentType::kBoundingBox:
                break;  // collision only
        }
    }
}

// Draws the four sides of the box even when there are no polygons. Each polygon is closed by the
// modulo: a triangle gives the edges 0-1, 1-2 and 2-0.
void CSkeletonAnimationData::DrawBounds(const skel::SkeletonBounds& bounds) {
    const float l = bounds.minX, t = bounds.minY, r = bounds.maxX, b = bounds.maxY;
    Draw_Line(l, t, l, b);
    Draw_Line(l, b, r, b);
    Draw_Line(r, b, r, t);
    Draw_Line(r, t, l, t);
    for (const std::vector<float>& polygon : bounds.polygons) {
        const size_t n = polygon.size() / 2;
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            Draw_Line(polygon[2 * i], polygon[2 * i + 1], polygon[2 * j], polygon[2 * j + 1]);
        }
    }
}
