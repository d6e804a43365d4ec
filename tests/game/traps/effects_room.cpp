// The effect and shot tests' room.
#include "tests/game/traps/effects_room.h"

#include "game/resource_index.h"

namespace game_test {

// Gives each sound its own number, so a recorded play call tells which sound was asked for. The
// last three globals are starting values: a test that needs another one sets it after this has
// run.
void EffectsRoom::SetUp() {
    StartRoom();
    for (const auto& [name, value] : {std::pair<const char*, double>{"sndExplosion", kSndExplosion},
                                      {"sndSmallExplode", kSndSmallExplode},
                                      {"sndHit", kSndHit},
                                      {"sndHurt", kSndHurt},
                                      {"sndDamsel", kSndDamsel},
                                      {"freezeRegion", 0},
                                      {"graphicsHigh", 1},
                                      {"hasSpectacles", 0}})
        gm::SetGlobal(name, value);
}

// An id already gone answers 0. An answer equal to `limit` is ambiguous: the instance may have
// gone in that last step or still be alive, so callers pick a limit above the count they expect.
int EffectsRoom::FramesUntilGone(int32_t id, int limit) {
    int frames = 0;
    while (Live(id) && frames < limit) {
        Frames(1);
        ++frames;
    }
    return frames;
}

void EffectsRoom::AddTile(double x, double y, double depth) {
    VMValue id = Call("tile_add", {double(res::background::bgTiki), 0, 0, 16, 16, x, y, depth});
    VMValue_Free(&id);
}

bool EffectsRoom::TileAt(double depth, double x, double y) {
    // The search answers -1 when no tile of that layer covers the point.
    return CallReal("tile_layer_find", {depth, x, y}) != -1;
}

CObjectInstance* EffectsRoom::Creature(int object, float x, float y, const char* type, double hp) {
    CObjectInstance* creature = Thing(object, x, y, type);
    Set(creature, "hp", hp);
    Set(creature, "invincible", 0);
    return creature;
}

}  // namespace game_test
