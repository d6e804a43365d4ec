// Debris the level features leave: jittered pieces, scattered drops and the rubble burst.
#include "game/terrain/feature_debris.h"

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace {

// Creates the loose pieces a broken block leaves around the calling instance. Offsets come from
// the game's rand script, two draws to a jittered axis and one to a scattered axis. The draws keep
// a fixed order, y before x, because another order would put the same random sequence in different
// places. The rubble burst is built on the jittered creation.
double Rand(CObjectInstance* self, CObjectInstance* other, int low, int high) {
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

// base + 8 + rand(0, 8) - rand(0, 8), the added number drawn before the subtracted one.
double Jitter(CObjectInstance* self, CObjectInstance* other, double base) {
    // Two statements, because C++ does not fix which side of a single expression would draw first.
    // With base 100, draws of 5 and 2 give 111, and the result stays within 100 to 116.
    const double added = Rand(self, other, 0, 8);
    const double subtracted = Rand(self, other, 0, 8);
    return base + 8 + added - subtracted;
}

}  // namespace

bool Terrain_CleanRemoval(CObjectInstance* self) {
    return gm::Get(self, "cleanDeath").Truth() || gm::Global("cleanSolids").Truth();
}

double Terrain_CreateJittered(CObjectInstance* self, CObjectInstance* other, int object) {
    // Held in a local so that y is drawn first; written inside the braces below, x would be drawn
    // before it.
    const double y = Jitter(self, other, gm::GetReal(self, "y"));
    const double x = Jitter(self, other, gm::GetReal(self, "x"));
    return gm::Call(self, other, "instance_create", {x, y, object}).Real();
}

void Terrain_CreateScattered(CObjectInstance* self, CObjectInstance* other, int object, int count) {
    // A count of 0 or less creates nothing and draws no numbers.
    for (int k = 0; k < count; ++k) {
        const double y = gm::GetReal(self, "y") + Rand(self, other, 0, 16);
        const double x = gm::GetReal(self, "x") + Rand(self, other, 0, 16);
        gm::Call(self, other, "instance_create", {x, y, object});
    }
}

void Terrain_RubbleBurst(CObjectInstance* self, CObjectInstance* other, int bigSprite,
                         int smallSprite) {
    const auto piece = [&](int object, int sprite) {
        const double made = Terrain_CreateJittered(self, other, object);
        if (sprite >= 0) gm::SetOn(int32_t(made), "sprite_index", sprite);
    };
    piece(res::object::oRubble, bigSprite);
    piece(res::object::oRubbleSmall, smallSprite);
    piece(res::object::oRubbleSmall, smallSprite);
}

void Terrain_TanRubble(CObjectInstance* self, CObjectInstance* other) {
    Terrain_RubbleBurst(self, other, res::sprite::sRubbleTan, res::sprite::sRubbleTanSmall);
}
