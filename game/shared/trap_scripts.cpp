// The spear trap's step (a thrust at the first victim in reach, left side first) and the
// trap the gold idol springs in each level area.
#include <cmath>
#include <iterator>

#include "game/resource_index.h"
#include "game/shared/direct_queries.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using namespace res::object;

struct SVictimKind {
    int object;
    double correction;  // added to the vertical distance
};
constexpr SVictimKind kVictims[] = {{oPlayer, -8}, {oEnemy, 0}, {oMoveableSolid, 0}, {oItem, -8}};

double Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The side (-1 or 1) of a victim the trap reaches, or 0 where it reaches none: the tests of
// reach but the side's, and the victim's side. An idle damsel never sets the trap off.
double ReachedSide(CObjectInstance* trap, CObjectInstance* other, const gm::Value& victim,
                   double correction) {
    const double x = gm::GetReal(trap, "x"), y = gm::GetReal(trap, "y");
    if (victim.Int() <= 0) return 0;
    const double vx = gm::GetOn(victim.Int(), "x").Real();
    const double vy = gm::GetOn(victim.Int(), "y").Real();
    if (!Real_CompiledLt(std::fabs(vy - y + correction), gm::GetReal(trap, "prox"))) return 0;
    const double side = Sign(vx - x - 8);
    if (side == 0) return 0;
    const double distance = gm::Call(trap, other, "point_distance", {x + 8, y + 8, vx, vy}).Real();
    if (!Real_CompiledLt(distance, gm::GetReal(trap, "range"))) return 0;
    if (Real_CompiledEq(gm::GetOn(victim.Int(), "object_index").Real(), oDamsel)) {
        const gm::Value status = gm::GetOn(victim.Int(), "status");
        const gm::Value idle = gm::GetOn(victim.Int(), "IDLE");
        if (VMValue_Equal(status.Raw(), idle.Raw())) return 0;
    }
    return side;
}

// The thrust goes at the first kind's nearest victim in reach on the left, else the first on
// the right. Nothing the tests ask changes the room, so each kind's nearest is found and
// tested once for both sides, and a trap still recovering from a thrust reaches nobody.
VMValue* ScrSpearTrapLogic(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                           VMValue** args) {
    const gm::Value fired = gm::Get(self, "fired");
    if (fired.IsReal() && Real_CompiledGt(fired.Real(), 0))
        gm::Set(self, "fired", fired.Real() - 1);
    gm::Set(self, "range", gm::Arg(argc, args, 0));
    if (!Real_CompiledLe(gm::GetReal(self, "fired"), 0.5)) return result;
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    constexpr size_t kKinds = std::size(kVictims);
    double reached[kKinds];
    for (size_t k = 0; k < kKinds; ++k) {
        const gm::Value victim = gm::Nearest(self, other, x, y, kVictims[k].object);
        reached[k] = ReachedSide(self, other, victim, kVictims[k].correction);
    }
    for (double side : {-1.0, 1.0}) {
        for (size_t k = 0; k < kKinds; ++k) {
            if (reached[k] != side) continue;
            if (side < 0) {
                gm::Call(self, other, "instance_create", {x - 16, y, oSpearsLeft});
            } else {
                const gm::Value spears =
                    gm::Call(self, other, "instance_create", {x + 16, y, oSpearsLeft});
                gm::Set(self, "spears", spears);
                gm::Set(gm::Instance(spears.Int()), "sprite_index", res::sprite::sSpearsRight);
            }
            gm::Set(self, "fired", gm::Get(self, "firedMax"));
            return result;
        }
    }
    return result;
}

void Shake(CObjectInstance* self, CObjectInstance* other, double amount) {
    gm::Script(self, other, res::script::scrShake, {amount});
}

// The trap blocks' distance is measured from each block to the idol.
double DistanceToIdol(CObjectInstance* block, CObjectInstance* idol) {
    return gm::Call(block, idol, "distance_to_object", {gm::Id(idol)}).Real();
}

// Opens a door near the idol; the room may have none there.
void OpenDoor(CObjectInstance* self, CObjectInstance* other, double x, double y) {
    const gm::Value door = gm::Call(self, other, "instance_nearest", {x, y, oDoor});
    gm::Set(self, "trap", door);
    CObjectInstance* found = gm::Instance(door.Int());
    if (!door.Truth() || !found) return;
    gm::Set(found, "status", 1);
    gm::Set(found, "yVel", 1);
}

VMValue* ScrGoldIdolTrigger(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                            VMValue**) {
    if (!gm::Get(self, "trigger").Truth()) return gm::Return(result, 0);
    gm::Set(self, "trigger", 0);
    gm::AddGlobal("idolsGrabbed", 1);
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    const double levelType = gm::GlobalReal("levelType");
    if (Real_CompiledEq(levelType, 0)) {
        const gm::Value head =
            gm::Call(self, other, "instance_nearest", {x, y - 64, oGiantTikiHead});
        gm::Set(self, "trap", head);
        // A level without the head still counts the idol and shakes.
        gm::Set(gm::Instance(head.Int()), "alarm", 100, 0);
        Shake(self, other, 100);
    } else if (Real_CompiledEq(levelType, 1)) {
        if (gm::Global("cemetary").Int() > 0 && !gm::Global("ghostExists").Truth())
            gm::Script(self, other, res::script::scrSpawnGhost);
        gm::With(oTrapBlock, self, other, [&](CObjectInstance* block, CObjectInstance*) {
            if (Real_CompiledLt(DistanceToIdol(block, self), 90)) gm::Set(block, "dying", 1);
        });
    } else if (Real_CompiledEq(levelType, 3)) {
        if (gm::Call(self, other, "instance_exists", {oCeilingTrap}).Truth()) {
            gm::With(oCeilingTrap, self, other, [&](CObjectInstance* trap, CObjectInstance*) {
                gm::Set(trap, "status", 1);
                gm::Set(trap, "yVel", 0.5);
            });
            Shake(self, other, 20);
            OpenDoor(self, other, x - 64, y - 64);
            OpenDoor(self, other, x + 64, y - 64);
        } else {
            gm::With(oTrapBlock, self, other, [&](CObjectInstance* block, CObjectInstance*) {
                gm::Set(block, "dist", DistanceToIdol(block, self));
                if (Real_CompiledLt(gm::GetReal(block, "dist"), 90))
                    gm::Call(block, self, "instance_destroy");
                gm::Script(block, self, res::script::playSoundAt,
                           {gm::Global("sndThump"), gm::Get(block, "x"), gm::Get(block, "y")});
                Shake(block, self, 10);
            });
        }
    }
    return gm::Return(result, 1);
}

}  // namespace

void Shared_RegisterTrapScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrSpearTrapLogic", ScrSpearTrapLogic);
    table.AddScript("qvs_Script_scrGoldIdolTrigger", ScrGoldIdolTrigger);
}
