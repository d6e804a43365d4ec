// oShopkeeper's Draw: the body mirrored 16 px on when he faces right, whatever his own scale,
// and the shotgun only while he is hostile and holds it whole. A unit test of the Draw event:
// each case writes the facing, status and gun it draws, which play would reach only through a
// different fight apiece.
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

class ShopkeeperDraw : public SharedScriptsTest {};

TEST_F(ShopkeeperDraw, TheBodyFacesByMirrorAndTheGunShowsOnlyWhenHostileAndHeld) {
    using namespace res::sprite;
    StartRoom();
    CObjectInstance* keeper = Create(res::object::oShopkeeper, 100, 80);
    const auto value = [&](const char* name) { return GetReal(keeper, name); };
    const struct {
        const char* facing;
        const char* status;
        double hasGun;
        std::vector<std::vector<double>> drawn;  // sprite, frame, x, y, xscale of each call
    } cases[] = {
        {"LEFT", "IDLE", 1, {{sShopLeft, 0, 100, 80, 1}}},  // keeping shop: no gun
        {"RIGHT", "FOLLOW", 1, {{sShopLeft, 0, 116, 80, -1}}},
        {"LEFT", "ATTACK", 1, {{sShopLeft, 0, 100, 80, 1}, {sShotgunLeft, 0, 106, 90, 1}}},
        {"RIGHT", "ATTACK", 1, {{sShopLeft, 0, 116, 80, -1}, {sShotgunRight, 0, 110, 90, 1}}},
        {"RIGHT", "ATTACK", 0.9, {{sShopLeft, 0, 116, 80, -1}}},  // taken as a whole number
        {"LEFT", "STUNNED", 0, {{sShopLeft, 0, 100, 80, 1}}},     // dropped it
    };
    Record({"draw_sprite_ext"});
    for (const auto& c : cases) {
        Set(keeper, "sprite_index", sShopLeft);
        Set(keeper, "image_index", 0);
        Set(keeper, "image_xscale", 3);  // his own scale is not what draws him
        Set(keeper, "facing", value(c.facing));
        Set(keeper, "status", value(c.status));
        Set(keeper, "hasGun", c.hasGun);
        Recorded().clear();
        gm::Call(keeper, keeper, "event_perform", {8, 0});
        std::vector<std::vector<double>> drawn;
        for (const SBuiltinCall& call : Recorded())
            drawn.push_back({call.args[0], call.args[1], call.args[2], call.args[3], call.args[4]});
        EXPECT_EQ(drawn, c.drawn) << c.facing << " " << c.status << " " << c.hasGun;
        for (const SBuiltinCall& call : Recorded())
            if (call.args[0] != sShopLeft)  // the gun: unscaled, unturned, white, opaque
                EXPECT_EQ(std::vector<double>(call.args.begin() + 5, call.args.end()),
                          (std::vector<double>{1, 0, 16777215, 1}));
    }
}

}  // namespace
}  // namespace game_test
