// The containers: when strikes open them with the thin-containers option off and on, the key
// and the locked chest, and the flare crate lost in water.
#include <cmath>

#include "game/resource_index.h"
#include "tests/game/traps/effects_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Containers are struck by handing their collision event a chosen striker, and the tests then
// check whether they opened, what came out and what became of the striker. SetUp lays a floor and
// fixes the level, Striker makes a moving thing and Strike runs the event. The thinContainers
// global decides whether strikes open chests and crates, so those tests set it first. The flare
// crate test instead lets an ordinary frame do the work.
constexpr int kContainerCollision = 4;

class ConcreteContainers : public EffectsRoom {
protected:
    void SetUp() override {
        StubScript("playSoundAt");
        EffectsRoom::SetUp();
        gm::SetGlobal("currLevel", 0);  // a chest never holds a bomb here
        Cells(0, 160, {"##########"});
    }
    // The collision event of `self` with `striker`, as the engine runs it on an overlap.
    void Strike(CObjectInstance* self, CObjectInstance* striker, int object) {
        gm::Call(self, striker, "event_perform", {kContainerCollision, object});
    }
    // The striker is made at (40, 100), well away from the containers at x 100, so it meets one
    // only through Strike and not by an overlap in a frame.
    CObjectInstance* Striker(int object, double xVel, double yVel) {
        CObjectInstance* thing = Thing(object, 40, 100, "");
        Set(thing, "xVel", xVel);
        Set(thing, "yVel", yVel);
        return thing;
    }
    // An opened chest stays in the room with another sprite, so its state is read from the sprite
    // and not from whether it exists.
    bool Closed(CObjectInstance* chest) {
        return GetReal(chest, "sprite_index") == res::sprite::sChest;
    }
};

TEST_F(ConcreteContainers, WithTheOptionOffNothingStruckOpensAChest) {
    gm::SetGlobal("thinContainers", 0);
    CObjectInstance* chest = Create(oChest, 100, 152);
    Strike(chest, Striker(oItem, 5, 0), oItem);
    CObjectInstance* creature = Striker(oEnemy, 5, 0);
    Set(creature, "status", 99);
    Strike(chest, creature, oEnemy);
    // This bullet lies on the chest itself, so the engine's own collision is tried during the
    // frame as well as the direct strikes above.
    Create(oBullet, 100, 154);
    Frames(1);
    EXPECT_TRUE(Closed(chest));
    EXPECT_EQ(InstanceCount(oEmerald) + InstanceCount(oSapphire) + InstanceCount(oRuby), 0);
}

TEST_F(ConcreteContainers, ABulletOpeningAChestIsSpentOneStrikingAnOpenChestFliesOn) {
    gm::SetGlobal("thinContainers", 1);
    CObjectInstance* chest = Create(oChest, 100, 152);
    CObjectInstance* bullet = Create(oBullet, 100, 154);
    const int32_t first = IdOf(bullet);
    Strike(chest, bullet, oBullet);
    EXPECT_FALSE(Closed(chest));
    EXPECT_GE(InstanceCount(oEmerald) + InstanceCount(oSapphire) + InstanceCount(oRuby), 3);
    Frames(1);
    EXPECT_EQ(Live(first), nullptr);
    // The chest is open by now, so a bullet in the very same place must survive the strike that
    // spent the first one.
    CObjectInstance* second = Create(oBullet, 100, 154);
    Strike(chest, second, oBullet);
    EXPECT_NE(Live(IdOf(second)), nullptr);
}

TEST_F(ConcreteContainers, AnItemOpensACrateOnlyAboveTwoAndACreatureOnlyStunnedOrDead) {
    gm::SetGlobal("thinContainers", 1);
    struct Case {
        int object;
        double xVel, yVel, status;
        bool opens;
    };
    // Each axis is compared with 2 on its own and by size: (2, -2) does not open the crate
    // although its overall speed is about 2.8, while -2.5 on one axis does. A creature needs the
    // speed and the status together: 3 with status 0 fails, and so does 2 with status 99.
    for (const Case& c : {Case{oItem, 2, -2, 0, false},
                          {oItem, 2.5, 0, 0, true},
                          {oItem, 0, -2.5, 0, true},
                          {oEnemy, 3, 0, 0, false},
                          {oEnemy, 3, 0, 98, true},
                          {oEnemy, 2, 0, 99, false}}) {
        CObjectInstance* crate = Create(oCrate, 100, 152);
        const int32_t id = IdOf(crate);
        CObjectInstance* striker = Striker(c.object, c.xVel, c.yVel);
        Set(striker, "status", c.status);
        Strike(crate, striker, c.object);
        // Unlike a chest, an opened crate is gone, so existence is the test here.
        EXPECT_EQ(CallReal("instance_exists", {double(id)}) < 0.5, c.opens)
            << c.object << " " << c.xVel << " " << c.yVel;
        gm::Call(crate, crate, "instance_destroy");
        gm::Call(striker, striker, "instance_destroy");
        Frames(1);
    }
}

TEST_F(ConcreteContainers, ACarriedKeyOpensTheLockedChestAndTheEyeFliesUp) {
    CObjectInstance* chest = Create(oLockedChest, 100, 152);
    CObjectInstance* key = Create(oKey, 104, 156);
    Strike(chest, key, oKey);  // lying side by side: nothing
    ASSERT_NE(Live(IdOf(chest)), nullptr);
    CObjectInstance* holder = Holder(100, 152);
    Hold(holder, key);
    // Both ids are taken before the strike, since the chest and the key should be gone when they
    // are looked up.
    const int32_t chestId = IdOf(chest), keyId = IdOf(key);
    Strike(chest, key, oKey);
    EXPECT_EQ(GetReal(holder, "holdItem"), 0);
    Frames(1);
    EXPECT_EQ(Live(chestId), nullptr);
    EXPECT_EQ(Live(keyId), nullptr);
    ASSERT_EQ(InstanceCount(oUdjatEye), 1);
    EXPECT_EQ(InstanceCount(oPoof), 2);
    CObjectInstance* eye = First(oUdjatEye);
    EXPECT_LE(std::abs(GetReal(eye, "xVel")), 3);
}

TEST_F(ConcreteContainers, TheEyeLeavesAtMinusTwoWithTheDrawnSideways) {
    CObjectInstance* chest = Create(oLockedChest, 100, 152);
    CObjectInstance* key = Create(oKey, 104, 156);
    // The held flag alone is enough for the chest; no holder is needed.
    Set(key, "held", 1);
    Strike(chest, key, oKey);
    // The eye is read straight after the strike, before a frame can change the speeds it was
    // given.
    CObjectInstance* eye = First(oUdjatEye);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(GetReal(eye, "yVel"), -2);
    const double xVel = GetReal(eye, "xVel");
    // The cast drops any fraction, so the comparison holds only for whole numbers: -3, 0 or 2
    // pass, 1.5 does not.
    EXPECT_TRUE(xVel >= -3 && xVel <= 3 && xVel == int(xVel)) << xVel;
}

TEST_F(ConcreteContainers, AFlareCrateInWaterLeavesOneSplashOnePuffAndNoFlare) {
    Cells(160, 96, {"W"});
    // Splashes are counted from here, so any already in the room do not matter.
    const int splashes = InstanceCount(oSplash);
    const int32_t id = IdOf(Create(oFlareCrate, 168, 100));
    Frames(1);
    EXPECT_EQ(Live(id), nullptr);
    EXPECT_EQ(InstanceCount(oSplash), splashes + 1);
    EXPECT_EQ(InstanceCount(oPoof), 1);
    EXPECT_EQ(InstanceCount(oFlare), 0);
}

}  // namespace
}  // namespace game_test
