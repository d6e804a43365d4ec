// Making the running copy of a room from its definition, and the scrolling of its layers.
#include "engine/room/room_data.h"

#include "engine/code/code_table.h"
#include "engine/form/chunk_records.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"

namespace {

SRoomBackground BackgroundFrom(const SRoomBackgroundLayer& layer) {
    SRoomBackground background;
    background.visible = layer.visible;
    background.foreground = layer.foreground;
    background.index = layer.index;
    background.x = layer.x;
    background.y = layer.y;
    background.htiled = layer.htiled;
    background.vtiled = layer.vtiled;
    background.hspeed = layer.hspeed;
    background.vspeed = layer.vspeed;
    background.xscale = layer.xscale;
    background.yscale = layer.yscale;
    // Only the low 24 bits are kept, so 0xff8040c0 becomes 0x8040c0. Unlike a tile's, the layer's
    // alpha has a field of its own and isn't taken from the top byte.
    background.blend = static_cast<int32_t>(layer.blend & 0xffffffu);
    background.alpha = layer.alpha;
    return background;
}

// Fills the caller's view in place, so whatever isn't assigned here keeps the value it had.
void CopyViewFrom(const SRoomView& from, SRunningView* view) {
    view->visible = from.visible;
    view->xview = from.viewX;
    view->yview = from.viewY;
    view->wview = from.viewW;
    view->hview = from.viewH;
    view->xport = from.portX;
    view->yport = from.portY;
    view->wport = from.portW;
    view->hport = from.portH;
    view->angle = from.angle;
    view->hborder = from.hborder;
    view->vborder = from.vborder;
    view->hspeed = from.hspeed;
    view->vspeed = from.vspeed;
    view->object = from.follow;
}

SRunningTile TileFrom(const SRoomTile& from) {
    SRunningTile tile;
    tile.x = static_cast<float>(from.x);
    tile.y = static_cast<float>(from.y);
    tile.background = from.background;
    tile.left = from.left;
    tile.top = from.top;
    tile.width = from.width;
    tile.height = from.height;
    tile.depth = static_cast<float>(from.depth);
    tile.id = from.id;  // a tile made from a definition keeps its id
    tile.xscale = from.xscale;
    tile.yscale = from.yscale;
    tile.blend = static_cast<int32_t>(from.colour & 0xffffffu);
    // The top byte of the colour is the alpha: 0x80ffffff gives 128 / 255, about 0.5, with a blend
    // of 0xffffff.
    tile.alpha = static_cast<float>(from.colour >> 24) / 255.0f;
    return tile;
}

}  // namespace

void CRoomData::CopyLayersFrom(const SRoomRecord& definition, bool createTiles) {
    // The shorter of the two arrays sets the end. With 8 places and 3 defined layers, places 3 to
    // 7 keep what they held; the views below follow the same rule.
    for (size_t i = 0; i < layers.backgrounds.size() && i < definition.layers.size(); ++i)
        layers.backgrounds[i] = BackgroundFrom(definition.layers[i]);
    layers.viewsEnabled = definition.viewsEnabled;
    for (size_t i = 0; i < layers.views.size() && i < definition.views.size(); ++i)
        CopyViewFrom(definition.views[i], &layers.views[i]);
    // Cleared before the flag is looked at, so a copy without tiles leaves the room with none
    // rather than with its earlier ones.
    layers.tiles.clear();
    if (!createTiles) return;
    layers.tiles.reserve(definition.tiles.size());
    for (const SRoomTile& tile : definition.tiles)
        layers.tiles.push_back(TileFrom(tile));
}

SRoomPhysicsHooks& Room_PhysicsHooks() {
    // One table for the whole program, made on the first call with every hook null; callers get a
    // reference, so what they set is seen by all later calls.
    static SRoomPhysicsHooks hooks;
    return hooks;
}

CRoomData::~CRoomData() {
    // The hook runs while the room's instances still exist; the lists are emptied only afterwards.
    if (Room_PhysicsHooks().freed) Room_PhysicsHooks().freed(this);
    ClearActiveList();
    ClearDeactivatedList();
}

void CRoomData::CopyFrom(const SRoomRecord& definition, bool createInstances) {
    // A room can be filled again: its earlier instances leave the lists and the id table before
    // the new ones, which may carry the same ids, are entered.
    ClearActiveList();
    ClearDeactivatedList();
    createdIds.clear();
    caption = definition.caption;
    width = definition.width;
    height = definition.height;
    speed = definition.speed;
    persistent = definition.persistent;
    colour = definition.colour;
    showColour = definition.showColour;
    clearViewBackground = definition.clearWindowWithViews;
    clearDisplay = definition.clearWindowBeforePreDraw;
    creationCode = Code_GetByIndex(definition.codeObject);
    creationCodeText = definition.creationCodeText;
    physicsWorld = definition.physicsWorld;
    gravityX = definition.gravityX;
    gravityY = definition.gravityY;
    pixelsToMetres = definition.pixelsToMetres;
    // The one flag decides both: a copy made without instances gets no tiles either.
    CopyLayersFrom(definition, createInstances);
    // The world comes first: each instance's body is made in it as the instance is made.
    if (Room_PhysicsHooks().prepared) Room_PhysicsHooks().prepared(this, &definition);
    // By now the settings, layers, views and physics hook are done whatever the flag says; only
    // the placed instances are left out, and createdIds stays empty.
    if (!createInstances) return;
    createdIds.reserve(definition.instances.size());
    for (const SRoomInstance& made : definition.instances) {
        // An entry with a negative object index makes no instance and leaves no id, so createdIds
        // can be shorter than the definition's list.
        if (made.object < 0) continue;
        // Once inserted below, the instance belongs to the active list, and clearing that list
        // deletes it.
        auto* instance = new CObjectInstance(static_cast<float>(made.x), static_cast<float>(made.y),
                                             made.id, made.object, true);
        // The walk put the code object of the placed instance's creation code in the code table.
        instance->creationCode = Code_GetByIndex(made.codeObject);
        instance->SetImageXScale(made.xscale);
        instance->SetImageYScale(made.yscale);
        instance->imageBlend = static_cast<int32_t>(made.colour & 0xffffffu);
        instance->imageAlpha = static_cast<float>(made.colour >> 24) / 255.0f;
        instance->SetImageAngle(made.rotation);
        // Comes after the scales and the angle, so the body is made from an instance that already
        // has its placed size and turn.
        instance->CreatePhysicsBody(&lists);
        lists.active.InsertSorted(instance);
        InstanceTable_Add(instance);
        // Ids are kept in the definition's order, which can differ from the order InsertSorted
        // gives the list.
        createdIds.push_back(made.id);
    }
}

void CRoomData::ScrollBackgrounds() {
    for (SRoomBackground& background : layers.backgrounds) {
        // Hidden layers move as well, and the offset isn't wrapped here: at hspeed 2, 30 calls add
        // 60 to x.
        background.x += background.hspeed;
        background.y += background.vspeed;
    }
}
