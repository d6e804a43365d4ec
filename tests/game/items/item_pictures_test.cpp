// Every item's and treasure's picture stands over the box it collides and rests with: lying on
// a floor, the lowest row of the picture is the box's lowest row, and the picture is centred
// on the box; so, too, for the sprites it turns to in a holder's hands.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/packed_art.h"
#include "tests/game/terrain/bases_room.h"

namespace game_test {
namespace {

using namespace res::object;
namespace spr = res::sprite;

// The opaque rows and columns of every frame of a sprite, about its origin.
struct SPictureExtent {
    int top = 1 << 20, bottom = -(1 << 20), left = 1 << 20, right = -(1 << 20);
    bool Empty() const { return bottom < top; }
};

SPictureExtent ExtentOf(const SPackSprite& sprite) {
    SPictureExtent e;
    for (const SPackImage& frame : sprite.frames)
        for (int r = 0; r < frame.height; ++r)
            for (int c = 0; c < frame.width; ++c) {
                if ((frame.pixels[size_t(r) * size_t(frame.width) + size_t(c)] >> 24) == 0)
                    continue;
                e.top = std::min(e.top, r - sprite.originY);
                e.bottom = std::max(e.bottom, r - sprite.originY);
                e.left = std::min(e.left, c - sprite.originX);
                e.right = std::max(e.right, c - sprite.originX);
            }
    return e;
}

// Where the game's data fixes both a picture's origin and the box it lies with, and the two
// disagree: the ball and chain's ball sits a row low; the rope bag, which wears the thrown
// rope's end, two rows high in its taller box. Rows the picture's bottom lies below the box's.
const std::map<std::string, int> kGivenDepartures = {
    {"oBall as sBall", 1}, {"oBall2 as sBall", 1}, {"oRopeBag as sRopeEnd", -2}};

class ItemPictures : public BasesRoom {
protected:
    void SetUp() override { StartRoom(); }

    // The objects of the item and treasure families that are ever made.
    std::vector<int> Carriables() {
        std::vector<int> objects;
        for (int o = 0; CallReal("object_exists", {double(o)}) > 0.5; ++o)
            if (CallReal("object_is_ancestor", {double(o), double(oItem)}) > 0.5 ||
                CallReal("object_is_ancestor", {double(o), double(oTreasure)}) > 0.5)
                objects.push_back(o);
        return objects;
    }

    // The sprites the thing shows: its own, those a holder facing each way turns it to, and
    // those it takes on by itself lying (an opened chest, a die's faces, an arrow's flight).
    std::set<int> SpritesShown(CObjectInstance* thing, CObjectInstance* holder) {
        std::set<int> sprites = {int(GetReal(thing, "sprite_index"))};
        const std::map<int, std::vector<int>> byItself = {
            {oChest, {spr::sChestOpen}},
            {oDice,
             {spr::sDice1, spr::sDice2, spr::sDice3, spr::sDice4, spr::sDice5, spr::sDice6,
              spr::sDiceRoll}},
            {oArrow, {spr::sArrowLeft}}};
        const auto found = byItself.find(int(gm::GetReal(thing, "object_index")));
        if (found != byItself.end()) sprites.insert(found->second.begin(), found->second.end());
        Hold(holder, thing);
        for (double facing : {18, 19}) {
            Set(holder, "facing", facing);
            Frames(1);
            if (gm::Instance(gm::Id(thing))) sprites.insert(int(GetReal(thing, "sprite_index")));
        }
        Set(holder, "holdItem", 0);
        return sprites;
    }
};

TEST_F(ItemPictures, EachPictureRestsOnTheBoxItLiesWith) {
    CObjectInstance* holder = Holder(100, 60);
    const std::vector<int> objects = Carriables();
    ASSERT_GT(objects.size(), 50u);
    for (int object : objects) {
        CObjectInstance* thing = Create(object, 100, 60);
        const std::string name = gm::Call(thing, thing, "object_get_name", {object}).Str();
        const double top = GetReal(thing, "collisionBoundsOffsetTopY");
        const double bottom = GetReal(thing, "collisionBoundsOffsetBottomY");
        const double left = GetReal(thing, "collisionBoundsOffsetLeftX");
        const double right = GetReal(thing, "collisionBoundsOffsetRightX");
        const int32_t id = gm::Id(thing);
        for (int sprite : SpritesShown(thing, holder)) {
            if (sprite < 0) continue;
            const SPackSprite* packed = PackedSprite(sprite);
            ASSERT_NE(packed, nullptr) << name;
            const SPictureExtent e = ExtentOf(*packed);
            if (e.Empty()) continue;
            std::ostringstream where;
            where << name << " as " << packed->name << ": picture rows " << e.top << ".."
                  << e.bottom << " columns " << e.left << ".." << e.right << ", box rows " << top
                  << ".." << bottom - 1 << " columns " << left << ".." << right - 1;
            // The box's last row is the one above the floor it stands on.
            const auto given = kGivenDepartures.find(name + " as " + packed->name);
            const int departure = given == kGivenDepartures.end() ? 0 : given->second;
            EXPECT_EQ(e.bottom, bottom - 1 + departure) << where.str();
            EXPECT_LE(std::abs((e.left + e.right) - (left + right - 1)), 3) << where.str();
        }
        if (CObjectInstance* alive = gm::Instance(id)) gm::Call(alive, alive, "instance_destroy");
        Frames(1);
    }
}

}  // namespace
}  // namespace game_test
