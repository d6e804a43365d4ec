// The terrain tests' room, run globals, recorded scripts and answered draws.
#include "tests/game/terrain/terrain_room.h"

#include <algorithm>
#include <cmath>

#include "engine/object/object_instance.h"
#include "game/resource_index.h"

namespace game_test {

// Builds the room the terrain tests run in and gives them ways to destroy, find and count what is
// there. StartRoom installs the stubs before the game starts, edits the game's room data, runs one
// frame and then writes the globals, so that its values replace those set during start-up. The
// rand stub looks up the queued draws and randAnswer at each call, so a test can change them at
// any time after StartRoom. The other helpers query the running game, so they need StartRoom to
// have been called first.
void TerrainRoom::StartRoom(int room, int width, int height) {
    for (const char* script : {"playSoundAt", "scrGenerateItem", "scrShopkeeperAnger"})
        StubScript(script);
    // Recorded, and the item is let go as the real script does, so its own Destroy finds it
    // free.
    StubScript("scrPlayerDropItem", [](const SStubCall& call) {
        if (CObjectInstance* item = gm::Instance(int32_t(call.arguments.at(0))))
            gm::Set(item, "held", 0);
        return 0;
    });
    StubScript("rand", [this](const SStubCall& call) {
        const double low = call.arguments.at(0), high = call.arguments.at(1);
        // Queued draws come first, whatever range was asked for; they are not checked against low
        // and high.
        if (!draws_.empty()) {
            const double draw = draws_.front();
            draws_.pop_front();
            return draw;
        }
        if (randAnswer) return randAnswer(low, high);
        // Both ends are included: for rand(1, 100) the span is 100, the floor gives 0 to 99, and
        // adding low gives 1 to 100.
        const double span = high - low + 1;
        return std::floor(gm::Call(nullptr, nullptr, "random", {span}).Real()) + low;
    });
    StartEdited([&](SPackGame& game) {
        SPackRoom fresh;
        fresh.index = int(game.rooms.size());
        fresh.name = "rTerrainTest";
        // Stays on the new room when no index matches, as with the default of -1, so the edits
        // below serve both cases.
        SPackRoom* target = &fresh;
        for (SPackRoom& r : game.rooms)
            if (r.index == room) target = &r;
        target->instances.clear();
        target->tiles.clear();
        target->creationCode = -1;
        target->width = width;
        target->height = height;
        target->flags = 1;  // views on
        for (SPackView& view : target->views)
            view.visible = false;
        SPackView& view = target->views[0];
        view.visible = true;
        view.viewX = view.viewY = 0;
        view.viewW = view.portW = 320;
        view.viewH = view.portH = 240;
        target->instances.push_back({0, 0, res::object::dp, 200000});
        target->instances.push_back({0, 0, res::object::oGlobals, 200001});
        // Copies the room, so it must follow the edits; a change made to fresh afterwards would be
        // lost.
        if (target == &fresh) game.rooms.push_back(fresh);
        const int index = target == &fresh ? game.rooms.back().index : room;
        // The first room in the order is the one the game starts in.
        game.header.roomOrder.insert(game.header.roomOrder.begin(), index);
    });
    Frames(1);
    SetPlayerGlobals();
    for (const char* name : {"cleanSolids", "cityOfGold", "hasCrown", "checkWater", "messageTimer",
                             "murderer", "thiefLevel"})
        gm::SetGlobal(name, 0);
    // Only what the view shows is seen, for the one player.
    gm::SetGlobal("freezeRegion", 1);
    gm::SetGlobal("dp_single", 1);
    gm::SetGlobal("sndBreak", 7);
    gm::SetGlobal("sndChestOpen", 8);
    gm::SetGlobal("message", "");
    gm::SetGlobal("message2", "");
}

void TerrainRoom::Destroy(CObjectInstance* instance) {
    // The instance's Destroy event runs within this call, which is why tests can count the remains
    // without stepping a frame.
    gm::Call(instance, instance, "instance_destroy");
}

// Found among the live instances by address: a destroyed one may already be freed.
bool TerrainRoom::Exists(CObjectInstance* instance) {
    const std::vector<CObjectInstance*> live = All(kTargetAll);
    return std::find(live.begin(), live.end(), instance) != live.end();
}

std::vector<CObjectInstance*> TerrainRoom::All(int object) {
    // Callers get a separate list, so they can destroy instances while looping over it.
    std::vector<CObjectInstance*> found;
    const int count = InstanceCount(object);
    for (int k = 0; k < count; ++k) {
        const double id = CallReal("instance_find", {double(object), double(k)});
        if (CObjectInstance* instance = gm::Instance(int32_t(id))) found.push_back(instance);
    }
    return found;
}

std::vector<SStubCall> TerrainRoom::CallsOf(const char* script) const {
    std::vector<SStubCall> calls;
    for (const SStubCall& call : StubCalls())
        if (call.script == script) calls.push_back(call);
    return calls;
}

void TerrainRoom::AddTile(double x, double y, double depth) {
    VMValue id = Call("tile_add", {double(res::background::bgTiki), 0, 0, 16, 16, x, y, depth});
    // The returned tile id is not needed, but the value is owned here and has to be released.
    VMValue_Free(&id);
}

bool TerrainRoom::TileAt(double depth, double x, double y) {
    // tile_layer_find gives -1 when no tile of that depth covers the point. Depth comes first here
    // but last in AddTile.
    return CallReal("tile_layer_find", {depth, x, y}) != -1;
}

std::string TerrainRoom::Text(CObjectInstance* instance, const char* name) {
    return gm::Get(instance, name).Text();
}

}  // namespace game_test
