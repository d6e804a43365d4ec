// oButtonHighscore, the high-score room's reset button: a solid resting on it for 19 steps
// clears every record and shakes the view; the trophies go at once.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

constexpr double kRestSteps = 20;  // counted down to the reset at 1

void Sound(CObjectInstance* self, CObjectInstance* other, const char* sound) {
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(sound), gm::GetReal(self, "x") + 8, gm::GetReal(self, "y") + 8});
}

void ButtonCreate(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "pushed", 0);
}

void ButtonStep(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    // A low strip inside the button: at 100, 100 it spans 102 to 113 across and 111 to 115 down.
    const gm::Value on = gm::Call(self, other, "collision_rectangle",
                                  {x + 2, y + 11, x + 13, y + 15, res::object::oSolid, 0, 0});
    if (Real_CompiledNe(on.Real(), gm::kNoone)) {
        // The count and the click start on the first step of contact only. When the solid leaves,
        // pushed falls to 0, so the next contact starts again from 20.
        if (!gm::Get(self, "pushed").Truth()) {
            gm::Set(self, "counter", kRestSteps);
            Sound(self, other, "sndClick");
        }
        gm::Set(self, "pushed", 1);
    } else {
        gm::Set(self, "pushed", 0);
    }
    if (!gm::Get(self, "pushed").Truth()) {
        gm::Set(self, "sprite_index", res::sprite::sButton);
        return;
    }
    if (Real_CompiledGt(gm::GetReal(self, "counter"), 0)) {
        gm::Set(self, "counter", gm::GetReal(self, "counter") - 1);
        // The first step of contact already takes the count from 20 to 19, so 1 comes on the 19th.
        // One step later it is 0 and the test above stops it: one reset per press, however long
        // the solid stays.
        if (Real_CompiledEq(gm::GetReal(self, "counter"), 1)) {
            gm::Script(self, other, res::script::scrResetHighscores);
            gm::SetGlobal("shake", 60);
            Sound(self, other, "sndThump");
        }
    }
    gm::With(res::object::oTrophy, self, other, [](CObjectInstance* trophy, CObjectInstance*) {
        gm::Call(trophy, trophy, "instance_destroy");
    });
    gm::Set(self, "sprite_index", res::sprite::sButtonPushed);
    // Runs on each pressed step. These are the controller's own copies of the records; with tSaves
    // at 0 its page shows the changing room as locked.
    for (const char* record : {"tMoney", "tTime", "tKills", "tSaves"})
        gm::SetOn(res::object::oHighscores, record, 0);
}

}  // namespace

void Characters_RegisterHighscoreButton(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oButtonHighscore_Create_0", ButtonCreate);
    table.AddEvent("qvs_Object_oButtonHighscore_Step_0", ButtonStep);
}
