// The flare and the lamp items: the sparks' rhythm and spread, going out in water, burning a
// web, and the lamps' kind and worth.
#include <cmath>
#include <set>
#include <vector>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

class ConcreteFlare : public EffectsRoom {
protected:
    void SetUp() override {
        EffectsRoom::SetUp();
        Cells(0, 160, {"##########"});
    }
    // The sparks made since the last call.
    std::vector<CObjectInstance*> NewSparks() {
        std::vector<CObjectInstance*> made;
        const int count = InstanceCount(oFlareSpark);
        for (int k = 0; k < count; ++k) {
            CObjectInstance* spark =
                gm::Instance(int32_t(CallReal("instance_find", {double(oFlareSpark), double(k)})));
            if (spark && seen_.insert(IdOf(spark)).second) made.push_back(spark);
        }
        return made;
    }
    std::set<int32_t> seen_;
};

TEST_F(ConcreteFlare, ItSparksTheStepAfterItIsMadeThenEverySecondStepWithinThreePixels) {
    CObjectInstance* flare = Create(oFlare, 100, 156);  // at rest on the floor
    EXPECT_EQ(gm::Get(flare, "type").Str(), "Flare");
    EXPECT_TRUE(NewSparks().empty());
    for (int step = 1; step <= 9; ++step) {
        Frames(1);
        const std::vector<CObjectInstance*> made = NewSparks();
        ASSERT_EQ(made.size(), step % 2 == 1 ? 1u : 0u) << "step " << step;
        for (CObjectInstance* spark : made) {
            EXPECT_LE(std::abs(GetReal(spark, "x") - GetReal(flare, "x")), 3) << step;
            // The spark has risen its first tenth of a pixel since it was made (in single
            // precision, hence the margin).
            EXPECT_LE(std::abs(GetReal(spark, "y") + 0.1 - GetReal(flare, "y")), 3 + 1e-4) << step;
        }
    }
}

TEST_F(ConcreteFlare, AHeldFlareInWaterIsLetGoAndGoesOutWithOneSplash) {
    Cells(96, 96, {"W"});
    SetGlobal("sndSplash", 77);
    CObjectInstance* holder = Holder(100, 100);
    CObjectInstance* flare = Create(oFlare, 104, 100);
    Hold(holder, flare);
    const int32_t id = IdOf(flare);
    const int splashes = InstanceCount(oSplash);
    Frames(1);
    EXPECT_EQ(Live(id), nullptr);
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    EXPECT_EQ(InstanceCount(oSplash), splashes + 1);
    int splashSounds = 0;
    for (double sound : Sounds("playSoundAt"))
        if (sound == 77) ++splashSounds;
    EXPECT_EQ(splashSounds, 1);
}

TEST_F(ConcreteFlare, AFlareTouchingAWebKeepsItBurningAtTwentyEveryStepAndCarriesOn) {
    CObjectInstance* web = Create(oWeb, 96, 144);
    CObjectInstance* flare = Create(oFlare, 100, 156);
    for (int step = 0; step < 3; ++step) {
        Set(web, "dying", 0);
        Frames(1);
        EXPECT_EQ(GetReal(web, "dying"), 20) << step;
    }
    EXPECT_NE(Live(IdOf(flare)), nullptr);
}

TEST_F(ConcreteFlare, BothLampsAreHeavyLampsWorthAThousand) {
    for (int object : {oLampItem, oLampRedItem}) {
        CObjectInstance* lamp = Create(object, 100, 60);
        EXPECT_EQ(gm::Get(lamp, "type").Str(), "Lamp");
        EXPECT_EQ(GetReal(lamp, "heavy"), 1);
        EXPECT_EQ(GetReal(lamp, "value"), 1000);
        EXPECT_EQ(GetReal(lamp, "trigger"), 1);
    }
}

}  // namespace
}  // namespace game_test
