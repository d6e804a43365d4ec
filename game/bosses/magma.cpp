// oMagma: the blob of molten rock that flies and bounces as debris, leaves flame marks, burns
// what it touches, goes out in water and, once at rest, rises into a magma man carrying its
// hit points.
#include "game/bosses/magma_burn.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;

constexpr double kMarkPeriod = 2, kLife = 200;

double Random(CObjectInstance* self, CObjectInstance* other, double n) {
    return gm::Call(self, other, "random", {n}).Real();
}

void MagmaCreate(CObjectInstance* self, CObjectInstance* other) {
    // The base may destroy a blob too many at once; the rest still runs.
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "image_speed", 0.3);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds, {-8, -8, 8, 8});
    const double added = Random(self, other, 4);
    gm::Set(self, "xVel", added - Random(self, other, 4));
    gm::Set(self, "yVel", -1 - Random(self, other, 2));
    gm::Set(self, "grav", Rand(self, other, 1, 6) * 0.1);
    gm::Set(self, "hp", kLife);
    gm::Set(self, "alarm", kMarkPeriod, 0);
}

void MagmaMark(CObjectInstance* self, CObjectInstance* other) {
    Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oMagmaTrail);
    gm::Set(self, "alarm", kMarkPeriod, 0);
}

void MagmaStep(CObjectInstance* self, CObjectInstance* other) {
    gm::Call(self, other, "event_inherited");
    if (!Floor(self, other)) return;
    gm::Set(self, "sprite_index", res::sprite::sMagmaManCreate);
    SetAll(self, {{"xVel", 0}, {"yVel", 0}, {"dying", 1}});
}

void MagmaBurnEnemy(CObjectInstance* self, CObjectInstance* enemy) {
    magma::BurnEnemy(self, enemy, false);
}

void MagmaBurnCharacter(CObjectInstance* self, CObjectInstance* character) {
    magma::BurnCharacter(self, character, false);
}

void MagmaQuench(CObjectInstance* self, CObjectInstance* other) {
    Make(self, other, gm::GetReal(self, "x"), gm::GetReal(self, "y"), res::object::oSmokePuff);
    Destroy(self, other);
}

// The man's top-left origin covers the blob's centred one.
void MagmaAnimationEnd(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Get(self, "dying").Truth()) return;
    const gm::Value man = Make(self, other, gm::GetReal(self, "x") - 8, gm::GetReal(self, "y") - 8,
                               res::object::oMagmaMan);
    gm::Set(self, "magma", man);
    gm::SetOn(man.Int(), "hp", gm::Get(self, "hp"));
    Destroy(self, other);
}

}  // namespace

void Bosses_RegisterMagma(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oMagma_Create_0", MagmaCreate);
    table.AddEvent("qvs_Object_oMagma_Alarm_0", MagmaMark);
    table.AddEvent("qvs_Object_oMagma_Step_0", MagmaStep);
    table.AddEvent("qvs_Object_oMagma_Collision_2", MagmaBurnCharacter);  // oCharacter
    table.AddEvent("qvs_Object_oMagma_Collision_12", MagmaQuench);        // oWater
    table.AddEvent("qvs_Object_oMagma_Collision_16", MagmaBurnEnemy);     // oEnemy
    table.AddEvent("qvs_Object_oMagma_Other_7", MagmaAnimationEnd);
}
