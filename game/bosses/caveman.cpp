// oCaveman: the walker that strikes the character it touches and is stunned by a stomp.
#include "game/bosses/walker.h"
#include "game/creatures/creature.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using namespace creature;
using namespace res::sprite;

// The values fill SKind by position, so a field added or moved there has to be matched here and in
// the hawkman's table.
constexpr walker::SKind kCaveman = {sCavemanLeft,
                                    sCavemanRunLeft,
                                    sCavemanStunL,
                                    sCavemanDieLL,
                                    sCavemanDieLR,
                                    sCavemanBounceL,
                                    sCavemanFallL,
                                    sCavemanDeadL,
                                    sCavemanHeldL,
                                    sCavemanDHeldL,
                                    4,
                                    "cavemen",
                                    false};

void CavemanCreate(CObjectInstance* self, CObjectInstance* other) {
    walker::Create(self, other, "Caveman", 3, 2, false);
}

void CavemanStep(CObjectInstance* self, CObjectInstance* other) {
    walker::Step(self, other, kCaveman);
}

// The stomp is judged before the harm, so a character landing on the caveman is not struck by the
// same touch. A caveman already down ignores the stomp and strikes nobody.
void CavemanTouch(CObjectInstance* self, CObjectInstance* character) {
    if (!walker::Reaches(self, character)) return;
    // Anything from STUNNED upwards counts as down, not STUNNED alone.
    const bool down = !Below(self, "status", gm::GetReal(self, "STUNNED"));
    if (walker::Stomps(self, character)) {
        if (!down) walker::Stomped(self, character);
        return;
    }
    if (down) return;
    // The script's answer decides the rest: when it refuses the harm, the character is neither
    // thrown nor bled.
    if (!gm::Script(self, character, res::script::scrPlayerHarm,
                    {gm::Id(character), 1, gm::Get(self, "type")})
             .Truth())
        return;
    const double x = gm::GetReal(self, "x"), px = gm::GetReal(character, "x");
    if (Real_CompiledLt(gm::GetReal(character, "y"), gm::GetReal(self, "y")))
        gm::Set(character, "yVel", -6);
    // The throw is away from the caveman, and equal positions go right: with both at 100 the
    // strict test fails and the speed is 6. The upward throw above needs the character to be
    // strictly higher.
    gm::Set(character, "xVel", Real_CompiledLt(px, x) ? -6 : 6);
    Make(self, character, px, gm::GetReal(character, "y"), res::object::oBlood);
}

}  // namespace

void Bosses_RegisterCaveman(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oCaveman_Create_0", CavemanCreate);
    table.AddEvent("qvs_Object_oCaveman_Step_0", CavemanStep);
    table.AddEvent("qvs_Object_oCaveman_Collision_2", CavemanTouch);    // oCharacter
    table.AddEvent("qvs_Object_oCaveman_Collision_62", walker::Swung);  // oWhip
    table.AddEvent("qvs_Object_oCaveman_Collision_63", walker::Swung);  // oWhipPre
}
