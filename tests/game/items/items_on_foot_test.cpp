// Things a player spawns from the chat in the first level fall to the floor and lie there as a
// person sees them: the lowest row of each one's picture is the row just above the floor's
// top, and one the player picks up shows at the player's hands, not under the feet.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/resource_index.h"
#include "tests/game/packed_art.h"
#include "tests/game/play_driver.h"

namespace game_test {
namespace {

using namespace res::object;

class ItemsOnFoot : public PlayDriver {
protected:
    // The rows of the room the instance's picture covers now: its top and bottom.
    std::pair<int, int> PictureRows(CObjectInstance* instance) {
        const SPackSprite* sprite = PackedSprite(int(Read(instance, "sprite_index")));
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return {0, 0};
        int top = 1 << 20, bottom = -(1 << 20);
        const SPackImage& frame = sprite->frames[0];
        for (int r = 0; r < frame.height; ++r)
            for (int c = 0; c < frame.width; ++c)
                if (frame.pixels[size_t(r) * size_t(frame.width) + size_t(c)] >> 24) {
                    top = std::min(top, r);
                    bottom = std::max(bottom, r);
                }
        const int y = int(std::floor(Read(instance, "y")));
        return {y - sprite->originY + top, y - sprite->originY + bottom};
    }
    bool SolidAt(double x, double y) {
        return CallReal("instance_position", {x, y, double(oSolid)}) >= 0;
    }
};

TEST_F(ItemsOnFoot, SpawnedThingsLieOnTheFloorAndAHeldOneShowsAtTheHands) {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_TRUE(EnterDoorAt(392, res::room::rLevel)) << PlayerX();
    ASSERT_TRUE(Until([&] { return OnGround(); }, 300));
    const std::pair<const char*, int> things[] = {
        {"pistol", oPistol},   {"shotgun", oShotgun}, {"webcannon", oWebCannon},
        {"machete", oMachete}, {"key", oKey},         {"chest", oChest},
        {"crate", oCrate}};
    for (const auto& [name, object] : things)
        Say(std::string("/spawn ") + name);
    Wait(60);
    for (const auto& [name, object] : things) {
        // The one spawned at the player, not one the level put elsewhere.
        CObjectInstance* thing =
            gm::Instance(int(CallReal("instance_nearest", {PlayerX(), PlayerY(), double(object)})));
        ASSERT_NE(thing, nullptr) << name;
        ASSERT_EQ(Read(thing, "yVel"), 0) << name << " still falls";
        const auto [top, bottom] = PictureRows(thing);
        const double x = Read(thing, "x");
        EXPECT_TRUE(SolidAt(x, bottom + 1))
            << name << ": no floor under its picture's row " << bottom;
        EXPECT_FALSE(SolidAt(x, bottom))
            << name << ": its picture's row " << bottom << " is in the floor";
    }

    // Duck and take what lies at the feet: it rides at the hands, above the feet's row.
    Hold(kDown);
    Wait(4);
    Tap(kAction);
    Release(kDown);
    Wait(4);
    CObjectInstance* player = Player();
    ASSERT_NE(player, nullptr);
    CObjectInstance* held = gm::Instance(int(Read(player, "holdItem")));
    ASSERT_NE(held, nullptr) << "nothing picked up";
    const auto [top, bottom] = PictureRows(held);
    const double feet = Read(player, "bbox_bottom");
    EXPECT_LE(bottom, feet) << "the held thing's picture hangs under the feet";
    EXPECT_GE(top, Read(player, "bbox_top") - 8) << "the held thing's picture floats overhead";
}

}  // namespace
}  // namespace game_test
