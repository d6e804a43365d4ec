// The netplay fixture's boot and its probe.
#include "tests/game/netplay/netplay_fixture.h"

namespace game_test {
namespace {

int* g_probeCounter = nullptr;
void ProbeStep(CObjectInstance*, CObjectInstance*) {
    if (g_probeCounter) ++*g_probeCounter;
}

}  // namespace

void NetplayTest::StartMenu(bool probe) {
    g_probeCounter = &probeSteps_;
    if (probe) {
        StartMenuWithProbe({{3, 0, AddEvent("qvs_Object_oProbe_Step_0", ProbeStep)}});
        return;
    }
    controller = EController::kReal;
    StartRealData();
    Frames(kBootFrames);
    ASSERT_NE(Dp(), nullptr);
}

void NetplayTest::StartMenuWithProbe(const std::vector<SPackEvent>& events) {
    controller = EController::kReal;
    StartEdited([&](SPackGame& game) {
        SPackObject& object = game.objects[size_t(res::object::oReserved460)];
        object.name = "oProbe";
        object.events = events;
        object.persistent = true;
        for (SPackRoom& room : game.rooms)
            if (room.name == "rm_dp") room.instances.push_back({32, 32, object.index, 299999});
    });
    Frames(kBootFrames);
    ASSERT_NE(Dp(), nullptr);
}

void NetplayTest::Step() {
    const int before = probeSteps_;
    const double frame = Var("frame");
    // The lockstep paces the world from the first step after the game's start on.
    const bool playing = Var("ingame") > 0.5;
    Frames(1);
    if (!playing) return;
    const int stepped = probeSteps_ - before;
    if (stepped != int(Var("frame") - frame)) ++probeMismatches_;
    if (stepped && probeStepped_) ++probeTwiceRunning_;
    probeStepped_ = stepped > 0;
}

}  // namespace game_test
