// scrTreasureGen: at most one thing on a block by the space above it: litter on an open
// surface, or by the nook, pit and open-ground tables webs, chests, the damsel, bones and gold.
#include "game/levelgen/levelgen.h"
#include "game/shared/game_code.h"

namespace {

using namespace lg;
namespace obj = res::object;

struct SBlock {
    Inst* self;
    double x, y;
    bool At(double dx, double dy, int object) const { return lg::At(self, x + dx, y + dy, object); }
    void Make(double dx, double dy, int object) const { Create(self, x + dx, y + dy, object); }
    // A loose piece lying on the block, 6 to 10 pixels in.
    void Lay(double dy, int object) const {
        const double r = gm::Call(self, self, "irandom_range", {6, 10}).Real();
        Create(self, x + r, y + dy, object);
    }
};

double Level() {
    return gm::GlobalReal("currLevel");
}

void Skeleton(const SBlock& b) {
    if (OneIn(b.self, 8)) {
        b.Make(0, -16, obj::oFakeBones);
        return;
    }
    b.Make(0, -16, obj::oBones);
    b.Make(12, -4, obj::oSkull);
}

bool Web(const SBlock& b, double menuChance) {
    gm::Set(b.self, "n", 60);
    if (Real_CompiledGt(DistanceTo(b.self, obj::oMenu), 0.5)) gm::Set(b.self, "n", menuChance);
    if (Real_CompiledEq(gm::GlobalReal("levelType"), 2) || !OneIn(b.self, gm::GetReal(b.self, "n")))
        return false;
    b.Make(0, -16, obj::oWeb);
    return true;
}

void Damsel(const SBlock& b) {
    const int32_t id = Create(b.self, b.x + 8, b.y - 8, obj::oDamsel);
    gm::Set(b.self, "obj", id);
    gm::Set(gm::Instance(id), "cost", 0);
    gm::Set(gm::Instance(id), "forSale", 0);
    gm::SetOn(obj::oGame, "damsel", 1);
}

// Until the locked chest stands, a nook that reaches its roll gets nothing else.
void Nook(const SBlock& b) {
    Inst* self = b.self;
    if (Web(b, 5)) return;
    if (WholeFlag("genUdjatEye") && !Flag("LockedChest")) {
        if (OneIn(self, gm::GlobalReal("lockedChestChance"))) {
            b.Make(8, -8, obj::oLockedChest);
            gm::SetGlobal("LockedChest", 1);
        } else {
            gm::SetGlobal("lockedChestChance", gm::GlobalReal("lockedChestChance") - 1);
        }
    } else if (OneIn(self, 10)) {
        b.Make(8, -8, obj::oCrate);
    } else if (OneIn(self, 15)) {
        b.Make(8, -8, obj::oChest);
    } else if (!gm::GetOn(obj::oGame, "damsel").Truth() && OneIn(self, 8) &&
               !b.At(8, -8, obj::oWater)) {
        Damsel(b);
    } else if (Real_CompiledLe(Rand(self, 1, 40 - 2 * Level()), 1)) {
        Skeleton(b);
    } else if (OneIn(self, 3)) {
        b.Lay(-4, obj::oGoldBar);
    } else if (OneIn(self, 6)) {
        b.Make(8, -8, obj::oGoldBars);
    } else if (OneIn(self, 6)) {
        b.Lay(-4, obj::oEmeraldBig);
    } else if (OneIn(self, 8)) {
        b.Lay(-4, obj::oSapphireBig);
    } else if (OneIn(self, 10)) {
        b.Lay(-4, obj::oRubyBig);
    }
}

void Pit(const SBlock& b) {
    Inst* self = b.self;
    if (Web(b, 10)) return;
    if (OneIn(self, 4))
        b.Lay(-4, obj::oGoldBar);
    else if (OneIn(self, 8))
        b.Make(8, -8, obj::oGoldBars);
    else if (Real_CompiledLe(Rand(self, 1, 80 - Level()), 1))
        Skeleton(b);
    else if (OneIn(self, 8))
        b.Lay(-4, obj::oEmeraldBig);
    else if (OneIn(self, 9))
        b.Lay(-4, obj::oSapphireBig);
    else if (OneIn(self, 10))
        b.Lay(-4, obj::oRubyBig);
}

void OpenGround(const SBlock& b) {
    Inst* self = b.self;
    if (OneIn(self, 40))
        b.Lay(-4, obj::oGoldBar);
    else if (OneIn(self, 50))
        b.Make(8, -8, obj::oGoldBars);
    else if (Real_CompiledLe(Rand(self, 1, 140 - 2 * Level()), 1))
        Skeleton(b);
}

VMValue* ScrTreasureGen(Inst* self, Inst*, VMValue* result, int, VMValue**) {
    // Doors and the idol keep their surroundings clear, without a draw.
    if (Real_CompiledLt(DistanceTo(self, obj::oEntrance), 32) ||
        Real_CompiledLt(DistanceTo(self, obj::oExit), 32) ||
        Real_CompiledLt(DistanceTo(self, obj::oGoldIdol), 64))
        return result;
    const SBlock b{self, X(self), Y(self)};
    // Covered: a solid, chest, spikes or door above, which also keeps the open ground bare.
    // Each is asked once: nothing is made between here and the open ground's test.
    const bool covered = b.At(0, -16, obj::oSolid) || b.At(0, -8, obj::oChest) ||
                         b.At(0, -8, obj::oSpikes) || b.At(0, -8, obj::oEntrance) ||
                         b.At(0, -8, obj::oExit);
    const bool blocked = covered || b.At(0, -1, obj::oTreasure);
    gm::Set(self, "blockedAbove", blocked ? 1 : 0);
    if (!blocked) {
        if (OneIn(self, 100)) {
            b.Lay(-4, obj::oRock);
            return result;
        }
        if (OneIn(self, 40)) {
            b.Lay(-6, obj::oJar);
            return result;
        }
        if (b.At(0, -32, obj::oSolid) &&
            (b.At(-16, -16, obj::oSolid) || b.At(16, -16, obj::oSolid) ||
             b.At(-16, -16, obj::oBlock) || b.At(16, -16, obj::oBlock))) {
            Nook(b);
            return result;
        }
        if (b.At(-16, -16, obj::oSolid) && b.At(16, -16, obj::oSolid)) {
            Pit(b);
            return result;
        }
    }
    if (!covered) OpenGround(b);
    return result;
}

}  // namespace

void Levelgen_RegisterTreasureGen(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrTreasureGen", ScrTreasureGen);
}
