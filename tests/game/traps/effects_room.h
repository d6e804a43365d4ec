// The room of the effect and shot tests: the bases' room (cells, typed things, a holder) with
// the sound globals the effects play told apart, instances followed by id so a removed one is
// never touched, and decoration tiles.
#pragma once

#include <cstdint>

#include "tests/game/terrain/bases_room.h"

namespace game_test {

class EffectsRoom : public BasesRoom {
protected:
    void SetUp() override;
    // The instance of the id while it lives, else null.
    static CObjectInstance* Live(int32_t id) { return gm::Instance(id); }
    static int32_t IdOf(CObjectInstance* instance) { return gm::Id(instance); }
    // Steps until the instance is gone, at most `limit` frames; answers the frames stepped.
    int FramesUntilGone(int32_t id, int limit);
    // A 16 x 16 tile at (x, y) on the layer of that depth; whether one covers the point.
    void AddTile(double x, double y, double depth);
    bool TileAt(double depth, double x, double y);
    // A creature of the type at rest with `hp`, not protected.
    CObjectInstance* Creature(int object, float x, float y, const char* type, double hp);
};

// The sound globals' values in the recorded calls.
inline constexpr double kSndExplosion = 301, kSndSmallExplode = 302, kSndHit = 303, kSndHurt = 304,
                        kSndDamsel = 305;

}  // namespace game_test
