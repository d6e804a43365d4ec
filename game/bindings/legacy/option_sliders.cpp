// The option screen's volume sliders: dragged along their row with the left button, they set
// the volume step and the sample's volume; let go, they snap to the grid of 8.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

struct SSlider {
    const char* step;    // the global volume step, 0 to 18
    const char* sample;  // the global sound handle the slider plays
    double row;
    bool music;
};

constexpr SSlider kMusic = {"musicVol", "musCave", 160, true};
constexpr SSlider kSound = {"soundVol", "sndJump", 184, false};

// A step of 0 gives the quietest 2000, 18 the loudest 10000.
double LayerVolume(double step) {
    return step / 18 * 8000 + 2000;
}

template <const SSlider& kSlider>
void Create(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "x", gm::GlobalReal(kSlider.step) * 8);
    gm::Set(self, "focus", 0);
}

template <const SSlider& kSlider>
void Pressed(CObjectInstance* self, CObjectInstance* other) {
    gm::Set(self, "focus", 1);
    if (kSlider.music)
        gm::Script(self, other, res::script::playMusic, {gm::Global(kSlider.sample), 1});
    else
        gm::Set(self, "alarm", 1, 0);
}

// The slider follows the pointer while the left button is down, even off the slider.
template <const SSlider& kSlider>
void Step(CObjectInstance* self, CObjectInstance* other) {
    if (gm::Call(self, other, "mouse_check_button", {1}).Truth() &&
        Real_CompiledGe(gm::GetReal(self, "focus"), 1)) {
        double x = gm::GetReal(self, "mouse_x") - 4;
        x = x > 144 ? 144 : x;
        x = x < 8 ? 8 : x;
        gm::Set(self, "x", x);
        gm::Set(self, "y", kSlider.row);
        gm::SetGlobal(kSlider.step,
                      gm::Call(self, other, "floor", {gm::GetReal(self, "x") * 0.125}));
        gm::Script(self, other, res::script::SS_SetSoundVol,
                   {gm::Global(kSlider.sample), LayerVolume(gm::GlobalReal(kSlider.step))});
        return;
    }
    gm::Set(self, "focus", 0);
    gm::Call(self, other, "move_snap", {8, 8});
    gm::Set(self, "y", kSlider.row);
    gm::SetGlobal(kSlider.step, gm::GetReal(self, "x") * 0.125);
    if (kSlider.music) gm::Script(self, other, res::script::stopAllMusic);
}

// The sound slider repeats its sample every 20 steps while held.
void SoundAlarm(CObjectInstance* self, CObjectInstance* other) {
    if (!gm::Get(self, "focus").Truth()) return;
    gm::Script(self, other, res::script::playSoundAt,
               {gm::Global(kSound.sample), gm::Get(self, "x"), gm::Get(self, "y")});
    gm::Set(self, "alarm", 20, 0);
}

}  // namespace

void Bindings_RegisterOptionSliders(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oSlider1_Create_0", Create<kMusic>);
    table.AddEvent("qvs_Object_oSlider1_Step_0", Step<kMusic>);
    table.AddEvent("qvs_Object_oSlider1_Mouse_4", Pressed<kMusic>);
    table.AddEvent("qvs_Object_oSlider2_Create_0", Create<kSound>);
    table.AddEvent("qvs_Object_oSlider2_Alarm_0", SoundAlarm);
    table.AddEvent("qvs_Object_oSlider2_Step_0", Step<kSound>);
    table.AddEvent("qvs_Object_oSlider2_Mouse_4", Pressed<kSound>);
}
