// Making the running copy of a room from its definition, and the scrolling of its layers.
#include "engine/room/room_data.h"

#include "engine/code/code_table.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"

static_assert(form_layout::room::kLayers == kRoomLayerCount);
static_assert(form_layout::room::kViews == kRoomViewCount);

CRoomData::~CRoomData() {
    Room_ClearInstances(&lists);
}

void CRoomData::CopyFrom(const SRoomRecord& definition, bool createInstances) {
    Room_ClearInstances(&lists);
    createdIds.clear();
    tiles.clear();
    cachedTile_ = -1;
    caption = definition.caption;
    width = definition.width;
    height = definition.height;
    speed = definition.speed;
    persistent = definition.persistent;
    colour = definition.colour;
    showColour = definition.showColour;
    creationCode =
        definition.creationCode >= 0 ? Code_GetByIndex(definition.creationCode) : nullptr;
    viewsEnabled = definition.viewsEnabled;
    clearViewBackground = definition.clearWindowWithViews;
    clearDisplay = definition.clearWindowBeforePreDraw;
    layers = definition.layers;
    // The surface a view draws into is the room's own, not the definition's.
    for (int v = 0; v < kRoomViewCount; ++v)
        static_cast<SRoomView&>(views[static_cast<size_t>(v)]) =
            definition.views[static_cast<size_t>(v)];
    if (!createInstances) return;
    createdIds.reserve(definition.instances.size());
    for (const SRoomInstance& made : definition.instances) {
        if (made.object < 0) continue;
        auto* instance = new CObjectInstance(static_cast<float>(made.x), static_cast<float>(made.y),
                                             made.id, made.object, true);
        instance->creationCode =
            made.creationCode >= 0 ? Code_GetByIndex(made.creationCode) : nullptr;
        instance->SetImageXScale(made.xscale);
        instance->SetImageYScale(made.yscale);
        instance->imageBlend = static_cast<int32_t>(made.colour & 0xffffffu);
        instance->imageAlpha = static_cast<float>(made.colour >> 24) / 255.0f;
        instance->SetImageAngle(made.rotation);
        lists.active.InsertSorted(instance);
        InstanceTable_Add(instance);
        createdIds.push_back(made.id);
    }
    // Tiles keep the definition's ids; the tile counter does not move.
    tiles.reserve(definition.tiles.size());
    for (const SRoomTile& made : definition.tiles) {
        SRoomRunTile tile;
        tile.x = static_cast<float>(made.x);
        tile.y = static_cast<float>(made.y);
        tile.background = made.background;
        tile.left = made.left;
        tile.top = made.top;
        tile.width = made.width;
        tile.height = made.height;
        tile.depth = static_cast<float>(made.depth);
        tile.id = made.id;
        tile.xscale = made.xscale;
        tile.yscale = made.yscale;
        tile.blend = static_cast<int32_t>(made.colour & 0xffffffu);
        tile.alpha = static_cast<float>(made.colour >> 24) / 255.0f;
        tiles.push_back(tile);
    }
}

void CRoomData::ScrollBackgrounds() {
    for (SRoomBackgroundLayer& layer : layers) {
        layer.x += layer.hspeed;
        layer.y += layer.vspeed;
    }
}
