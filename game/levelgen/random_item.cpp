// scrGenerateItem: a random piece of equipment, from the chain of chances the templates and
// shopkeepers use (table 1) or, free of charge, from the even draw embedded in blocks (table 2).
#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;
namespace obj = res::object;

// Creates one article at or near the point given in the first two arguments and leaves its
// instance id in the caller's obj variable. The third argument picks the method: 1 walks a chain
// of odds and stops at the first hit, 2 draws one of nineteen rows evenly, and another number
// creates nothing and leaves obj as it was.
struct SChance {
    double oneIn;
    int object;
};
// Order matters, since a row is rolled only when the rows before it have failed: the jetpack comes
// once in 40, the cape 39/40 x 1/25, about 3.9 per cent.
constexpr SChance kTable1[] = {{40, obj::oJetpack}, {25, obj::oCapePickup}, {20, obj::oShotgun},
                               {10, obj::oGloves},  {10, obj::oTeleporter}, {8, obj::oMattock},
                               {8, obj::oPaste},    {8, obj::oSpringShoes}, {8, obj::oSpikeShoes},
                               {8, obj::oCompass},  {8, obj::oPistol},      {8, obj::oMachete}};

// The offsets shift the article from the requested point, in pixels.
struct SEmbedded {
    int object;
    double dx, dy;
};
// The row count is tied to the 0 to 18 draw and its clamp in ScrGenerateItem; change them
// together.
constexpr SEmbedded kTable2[19] = {
    {obj::oJetpack, 0, -2},   {obj::oCapePickup, 0, 0}, {obj::oShotgun, 0, 0},
    {obj::oMattock, 0, 0},    {obj::oTeleporter, 0, 3}, {obj::oGloves, 0, -1},
    {obj::oSpectacles, 0, 0}, {obj::oWebCannon, -2, 0}, {obj::oPistol, 0, 0},
    {obj::oMitt, 0, -1},      {obj::oPaste, 0, 0},      {obj::oSpringShoes, 0, 0},
    {obj::oSpikeShoes, 0, 0}, {obj::oMachete, 0, 0},    {obj::oBombBox, 0, -2},
    {obj::oBow, 0, 0},        {obj::oCompass, 0, 0},    {obj::oParaPickup, 0, 0},
    {obj::oRopePile, 0, 0}};

VMValue* ScrGenerateItem(Inst* self, Inst*, VMValue* result, int argc, VMValue** args) {
    const double x = gm::ArgReal(argc, args, 0), y = gm::ArgReal(argc, args, 1);
    const double table = gm::ArgReal(argc, args, 2);
    if (Real_CompiledEq(table, 1)) {
        // Stays the result when all twelve rolls fail, which is about 28 per cent of the time.
        int object = obj::oBombBox;
        for (const SChance& row : kTable1)
            if (OneIn(self, row.oneIn)) {
                object = row.object;
                break;
            }
        gm::Set(self, "obj", Create(self, x, y, object));
    } else if (Real_CompiledEq(table, 2)) {
        const int k = Real_ToInt32(Rand(self, 0, 18));
        const SEmbedded& row = kTable2[k < 0 ? 0 : k > 18 ? 18 : k];
        const int32_t id = Create(self, x + row.dx, y + row.dy, row.object);
        gm::Set(self, "obj", id);
        Inst* article = gm::Instance(id);
        // Set after creation, so these replace whatever price and sale state the article was
        // created with.
        gm::Set(article, "cost", 0);
        gm::Set(article, "forSale", 0);
    }
    return result;
}

}  // namespace

void Levelgen_RegisterRandomItem(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrGenerateItem", ScrGenerateItem);
}
