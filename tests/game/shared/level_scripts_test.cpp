// The level scripts shared by many objects: shopkeeper anger and HUD lines, the stun blink,
// the spear and idol traps, containers, the altar's favour and the debris cap.
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {
namespace {

using namespace res::object;

// Each test starts a room, sets the variables a script reads on instances and globals, runs the
// script by name and checks what it left behind: return value, variables, message text or number
// of instances. State carries over from call to call within a test, so many expected values are
// running totals and the order of the calls matters. Scripts of other packages are stubbed or
// replaced before the room starts. Where a script draws at random, the test checks bounds, repeats
// the call or seeds the generator.
class LevelScripts : public SharedScriptsTest {
protected:
    // Returns a std::string so that EXPECT_EQ compares the characters; two C strings would be
    // compared by address.
    std::string GlobalText(const char* name) { return gm::Global(name).Text(); }
};

TEST_F(LevelScripts, AngerShoutsOnceAndRaisesTheThiefLevel) {
    StartRoom();
    Run("scrShopkeeperAnger", self_, {0});
    EXPECT_EQ(GetReal(self_, "shp"), -4);  // no shopkeeper: the nearest is noone
    EXPECT_EQ(GetGlobalReal("thiefLevel"), 0);

    // The script finds the shopkeeper by itself, so creating one is enough to turn the same call
    // from no effect into a shout.
    CObjectInstance* shopkeeper = Create(oShopkeeper, 40, 0);
    Set(shopkeeper, "dead", 0);
    Set(shopkeeper, "angered", 0);
    Run("scrShopkeeperAnger", self_, {0});
    EXPECT_EQ(GetGlobalReal("thiefLevel"), 2);
    EXPECT_EQ(GlobalText("message"), "COME BACK HERE, THIEF!");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 80);
    EXPECT_EQ(GetReal(shopkeeper, "status"), 2);
    Run("scrShopkeeperAnger", self_, {7});
    // The argument sets the step: 0 raised the level from 0 to 2, and 7 adds 3 to make 5.
    EXPECT_EQ(GetGlobalReal("thiefLevel"), 5);
    EXPECT_EQ(GlobalText("message"), "NOW I'M REALLY STEAMED!");
    SetGlobal("murderer", 1);
    Run("scrShopkeeperAnger", self_, {3});
    EXPECT_EQ(GlobalText("message"), "YOU'LL PAY FOR YOUR CRIMES!");
    Set(shopkeeper, "angered", 1);
    // An already angered shopkeeper adds nothing. The level was 5, the murderer's shout added 3,
    // and it is still 8 after this call.
    Run("scrShopkeeperAnger", self_, {1});
    EXPECT_EQ(GetGlobalReal("thiefLevel"), 8);  // the murderer's shout raised it too

    // The first argument is the time for messageTimer, followed by one or two lines of text.
    EXPECT_EQ(Run("scrShowMessage", self_, {30, "A", "B"}).Real(), 1);
    EXPECT_EQ(GlobalText("message2"), "B");
    // With one line given, the second must be emptied, or "B" would stay on screen under the new
    // message.
    Run("scrShowMessage", self_, {30, "C"});
    EXPECT_EQ(GlobalText("message"), "C");
    EXPECT_EQ(GlobalText("message2"), "");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 30);
}

TEST_F(LevelScripts, AStunnedEnemyBlinksInItsLastSteps) {
    StartRoom();
    CObjectInstance* bat = Create(oBat, 0, 0);
    Set(bat, "STUNNED", 4);
    // The script compares status with the instance's own STUNNED, so both need the same value.
    Set(bat, "status", 4);
    Set(bat, "colBot", 1);
    Set(bat, "held", 0);
    // Pairs of counter and expected alpha. The blink begins below 20: 20 still shows the bat, 19
    // hides it, and at 0 it is visible again.
    const std::pair<double, double> counters[] = {{25, 1}, {21, 1}, {20, 1}, {19, 0}, {0, 1}};
    for (const auto& [counter, alpha] : counters) {
        Set(bat, "counter", counter);
        Run("scrEnemyStunWarn", bat, {});
        EXPECT_EQ(GetReal(bat, "image_alpha"), alpha) << counter;
    }
    // On the ground the same counter of 19 gave alpha 0; without ground contact the bat stays
    // visible.
    Set(bat, "colBot", 0);  // in the air
    Set(bat, "counter", 19);
    Run("scrEnemyStunWarn", bat, {});
    EXPECT_EQ(GetReal(bat, "image_alpha"), 1);
}

TEST_F(LevelScripts, SpearTrapsThrustAtTheFirstVictimInReachLeftFirst) {
    StartRoom();
    CObjectInstance* trap = Create(oSpearTrapTop, 100, 100);
    Set(trap, "prox", 8);
    Set(trap, "firedMax", 30);
    // Each call takes one off: 3 needs three calls, and the third one thrusts.
    Set(trap, "fired", 3);
    // The centre line is at 100 + prox = 108, so a player at 98 is on the left and the bat at 130
    // on the right, both within the range of 40.
    CObjectInstance* player = Create(oPlayer1, 98, 108);  // 10 px left of the centre line
    Create(oBat, 130, 100);                               // in reach on the right
    Run("scrSpearTrapLogic", trap, {40});
    Run("scrSpearTrapLogic", trap, {40});
    EXPECT_EQ(InstanceCount(oSpearsLeft), 0);  // still counting down
    Run("scrSpearTrapLogic", trap, {40});
    ASSERT_EQ(InstanceCount(oSpearsLeft), 1);
    // The left spears appear 16 px left of the trap, 100 - 16 = 84, and fired is loaded again from
    // firedMax for the next wait.
    EXPECT_EQ(GetReal(First(oSpearsLeft), "x"), 84);
    EXPECT_EQ(GetReal(trap, "fired"), 30);
    EXPECT_EQ(GetReal(trap, "range"), 40);

    // Skips the new wait of 30 calls so that the next call thrusts at once.
    Set(trap, "fired", 0);
    Set(player, "x", 108);  // on the centre line: no side
    Run("scrSpearTrapLogic", trap, {40});
    ASSERT_EQ(InstanceCount(oSpearsLeft), 2);
    // Both sides use the object oSpearsLeft, so the count rises to 2 and only the sprite and x =
    // 100 + 16 tell the right side. The trap keeps the id of its latest spears.
    CObjectInstance* right = gm::Instance(gm::Get(trap, "spears").Int());
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(GetReal(right, "x"), 116);
    EXPECT_EQ(GetReal(right, "sprite_index"), res::sprite::sSpearsRight);
}

TEST_F(LevelScripts, TheIdolSpringsTheTrapOfTheArea) {
    StubScript("playSoundAt");
    StartRoom();
    CObjectInstance* idol = Create(oGoldIdol, 100, 100);
    Set(idol, "trigger", 0);
    EXPECT_EQ(Run("scrGoldIdolTrigger", idol, {}).Real(), 0);
    Set(idol, "trigger", 1);
    SetGlobal("levelType", 2);
    EXPECT_EQ(Run("scrGoldIdolTrigger", idol, {}).Real(), 1);
    EXPECT_EQ(GetGlobalReal("idolsGrabbed"), 1);
    // A sprung trap clears its trigger, which is why the test has to set it again before the next
    // area.
    EXPECT_EQ(GetReal(idol, "trigger"), 0);

    // A temple without a ceiling trap: every block thumps and shakes, near ones crumble.
    Create(oTrapBlock, 132, 100);
    Create(oTrapBlock, 300, 100);
    Set(idol, "trigger", 1);
    SetGlobal("levelType", 3);
    Run("scrGoldIdolTrigger", idol, {});
    // One sound for each of the two blocks. The stub has been counting since the start of the
    // test, so the trap of level type 2 played none through it.
    EXPECT_EQ(StubCalls().size(), 2u);
    EXPECT_EQ(GetGlobalReal("shake"), 10);
    Frames(1);
    // The blocks stand 32 px and 200 px from the idol, and one of them is left after the frame.
    EXPECT_EQ(InstanceCount(oTrapBlock), 1);
}

TEST_F(LevelScripts, ContainersOpenWithTheirContents) {
    StartRoom();
    CObjectInstance* chest = Create(oChest, 50, 50);
    // The sprite is the chest's open or closed state: with the open sprite the script returns 0
    // and gives nothing.
    Set(chest, "sprite_index", res::sprite::sChestOpen);
    EXPECT_EQ(Run("scrChestOpen", self_, {gm::Id(chest)}).Real(), 0);
    Set(chest, "sprite_index", res::sprite::sChest);
    SetGlobal("currLevel", 0);  // never a bomb on level 0
    EXPECT_EQ(Run("scrChestOpen", self_, {gm::Id(chest)}).Real(), 1);
    EXPECT_EQ(GetReal(chest, "sprite_index"), res::sprite::sChestOpen);
    // The kinds of gem vary from run to run, so they are added up by size and checked against
    // bounds.
    const int small = InstanceCount(oEmerald) + InstanceCount(oSapphire) + InstanceCount(oRuby);
    const int big =
        InstanceCount(oEmeraldBig) + InstanceCount(oSapphireBig) + InstanceCount(oRubyBig);
    EXPECT_GE(small, 3);
    EXPECT_LE(small, 4);
    EXPECT_LE(big, 1);
    EXPECT_EQ(InstanceCount(oBomb), 0);

    CObjectInstance* flares = Create(oFlareCrate, 20, 20);
    Run("scrFlareOpen", self_, {gm::Id(flares)});
    EXPECT_EQ(InstanceCount(oFlare), 3);
    for (int k = 0; k < 3; ++k) {
        // instance_find hands back an id as a real, and GetOn reads the variable through that id.
        const double flare = CallReal("instance_find", {oFlare, double(k)});
        const double yVel = gm::GetOn(int32_t(flare), "yVel").Real();
        // Negative yVel points up, so every flare leaves the crate rising at a speed from 1 to 3.
        EXPECT_GE(yVel, -3);
        EXPECT_LE(yVel, -1);
    }
    Frames(1);
    EXPECT_EQ(InstanceCount(oFlareCrate), 0);
    EXPECT_EQ(InstanceCount(oPoof), 1);

    // The room changes during the next frame, so the caller and the crates are created only after
    // it.
    Call("room_goto", {double(res::room::rTutorial)});
    Frames(1);
    CObjectInstance* caller = Create(oFrill, 0, 0);
    // One crate could hold a bomb bag by chance; five in a row, all free, show that this room
    // fixes the item. The crates opened here leave totalCrates at 0.
    for (int k = 0; k < 5; ++k) {
        CObjectInstance* crate = Create(oCrate, 10, 10);
        const double item = Run("scrCrateOpen", caller, {gm::Id(crate)}).Real();
        EXPECT_EQ(gm::GetOn(int32_t(item), "object_index").Real(), oBombBag);
        EXPECT_EQ(gm::GetOn(int32_t(item), "cost").Real(), 0);
    }
    EXPECT_EQ(GetGlobalReal("totalCrates"), 0);
}

// The player package's bomb count, as many as a test sets.
double g_bombs = 0;
// Reads g_bombs at each call, so a test can change the count between calls without replacing the
// script again.
VMValue* Bombs(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, g_bombs);
}

TEST_F(LevelScripts, FavourAnswersAndGivesOneGiftPerLevel) {
    StubScript("scrPlayerHeal");
    ReplaceScript("scrPlayerBombs", Bombs);
    StartRoom();
    CObjectInstance* body = Create(oBat, 200, 120);
    // Sets both the favour and the number of gifts on each call, so a case does not depend on what
    // the one before it gave. The answer is read from message2.
    auto favour = [&](double f, double gifts) {
        SetGlobal("favor", f);
        SetGlobal("kaliGift", gifts);
        Run("scrGetFavorMsg", body, {});
        return std::string(gm::Global("message2").Text());
    };
    EXPECT_EQ(favour(-8, 0), "SHE SEEMS VERY ANGRY WITH YOU!");
    // The steps are inclusive at -8: half a point more already gives the milder line.
    EXPECT_EQ(favour(-7.5, 0), "SHE SEEMS ANGRY WITH YOU.");
    EXPECT_EQ(favour(0, 0), "SHE HAS FORGIVEN YOU!");
    EXPECT_EQ(favour(7, 0), "SHE SEEMS PLEASED WITH YOU.");

    // Without an altar the equipment level still counts but gives nothing.
    EXPECT_EQ(favour(8, 0), "SHE BESTOWS A GIFT UPON YOU!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 1);
    EXPECT_EQ(InstanceCount(oPoof), 0);
    // The kapala appears at the sacrifice when no altar stands there.
    EXPECT_EQ(favour(16, 1), "SHE BESTOWS A GIFT UPON YOU!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 2);
    // The kapala hangs 8 px above the body at (200, 120), hence y = 112.
    CObjectInstance* kapala = First(oKapala);
    ASSERT_NE(kapala, nullptr);
    EXPECT_EQ(GetReal(kapala, "x"), 200);
    EXPECT_EQ(GetReal(kapala, "y"), 112);
    EXPECT_EQ(favour(20, 2), "SHE SEEMS VERY HAPPY WITH YOU!");

    // From here on gifts appear at the altar, 16 px above its y: 128 - 16 = 112. The body keeps
    // the gift's id in obj.
    Create(oSacAltarRight, 64, 128);
    EXPECT_EQ(favour(8, 0), "SHE BESTOWS A GIFT UPON YOU!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 1);
    EXPECT_EQ(InstanceCount(oPoof), 2);
    CObjectInstance* gift = gm::Instance(int32_t(GetReal(body, "obj")));
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(GetReal(gift, "x"), 64);
    EXPECT_EQ(GetReal(gift, "y"), 112);
    EXPECT_EQ(GetReal(gift, "cost"), 0);
    EXPECT_TRUE(Run("object_is_holdable", self_, {GetReal(gift, "object_index")}).Truth());
    EXPECT_EQ(favour(9, 1), "SHE SEEMS HAPPY WITH YOU.");

    EXPECT_EQ(favour(47, 3), "SHE SEEMS ECSTATIC WITH YOU!");
    EXPECT_TRUE(StubCalls().empty());
    // The same seed is set twice: once to learn what rand(4, 8) yields, once so that the script's
    // own draw yields it too. An extra draw in the script before the heal would break the match.
    Call("random_set_seed", {5});
    const double expected = Run("rand", self_, {4, 8}).Real();
    Call("random_set_seed", {5});
    EXPECT_EQ(favour(48, 3), "YOU FEEL INVIGORATED!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 4);
    ASSERT_EQ(StubCalls().size(), 1u);
    EXPECT_EQ(StubCalls()[0].arguments, (std::vector<double>{-1, expected}));

    // With 4 bombs the satchel is filled and the gift count goes straight from 0 to 3; with 85 the
    // player is healed instead and the count goes up by one.
    g_bombs = 4;
    EXPECT_EQ(favour(40, 0), "YOUR SATCHEL FEELS VERY FULL NOW!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 3);
    g_bombs = 85;
    EXPECT_EQ(favour(40, 0), "YOU FEEL INVIGORATED!");
    EXPECT_EQ(GetGlobalReal("kaliGift"), 1);
}

TEST_F(LevelScripts, TheEquipmentGiftIsWhatTheStashLacks) {
    StartRoom();
    Create(oSacAltarRight, 64, 128);
    SetGlobal("dp_single", 1);
    // The middle number is the value and the last the element of the array: writing 0 for
    // hasGloves further down takes the gloves away.
    for (const char* kind : {"hasCape", "hasGloves", "hasMitt", "hasSpringShoes", "hasSpikeShoes",
                             "hasStickyBombs", "hasCompass"})
        gm::SetGlobal(kind, 1, 1);
    SetGlobal("hasSpectacles", 1);
    // Resets favour and gift count so that each call earns a first gift, then reads the object of
    // the instance whose id is in obj.
    auto gift = [&] {
        SetGlobal("favor", 8);
        SetGlobal("kaliGift", 0);
        Run("scrGetFavorMsg", self_, {});
        return gm::GetOn(gm::Get(self_, "obj").Int(), "object_index").Real();
    };
    EXPECT_EQ(gift(), oJetpack);  // a cape but no jetpack
    gm::SetGlobal("hasJetpack", 1, 1);
    // With every kind owned, the gift falls back to a box of bombs.
    EXPECT_EQ(gift(), oBombBox);
    gm::SetGlobal("hasGloves", 0, 1);
    EXPECT_EQ(gift(), oGloves);  // the only kind missing
}

TEST_F(LevelScripts, BloodAndFlamesStayUnderTheDebrisCap) {
    StartRoom();
    // Eight flames and seven bones make 15 pieces of debris, all counted under oDetritus, one
    // short of the cap of 16.
    for (int k = 0; k < 15; ++k)
        Create(k % 2 ? oBone : oFlame, 0, 0);
    CObjectInstance* bat = Create(oBat, 50, 50);
    Set(bat, "hp", 3);
    Set(bat, "bloodless", 0);
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 5}).Real(), 1);
    EXPECT_EQ(InstanceCount(oBlood), 1);
    // At the cap the script still answers 1 but creates nothing, and the flames are held back in
    // the same way.
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 5}).Real(), 1);
    Run("scrCreateFlame", bat, {50, 50, 5});
    EXPECT_EQ(InstanceCount(oDetritus), 16);

    Set(bat, "hp", 0);
    // A dead body pays one bloodLeft per call, whatever amount is asked for, even 0: the two calls
    // use up 2 and the third answers 0.
    Set(bat, "bloodLeft", 2);
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 0}).Real(), 1);
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 3}).Real(), 1);
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 3}).Real(), 0);
    EXPECT_EQ(GetReal(bat, "bloodLeft"), 0);
    // A bloodless body is turned away before anything is paid, so bloodLeft keeps its 2.
    Set(bat, "bloodless", 1);
    Set(bat, "bloodLeft", 2);
    EXPECT_EQ(Run("scrCreateBlood", bat, {50, 50, 3}).Real(), 0);
    EXPECT_EQ(GetReal(bat, "bloodLeft"), 2);
}

}  // namespace
}  // namespace game_test
