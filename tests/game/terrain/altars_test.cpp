// Altars: the plain altar's rubble; the sacrificial altar's defilement (message, shake, favour,
// the three punishments by count, both halves gone), its collapse when undermined in sight,
// the clean flags; and the goddess's head with its spiders.
#include <set>

#include "game/resource_index.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Checks what destroying an altar does to the shared globals (favour, messages, shake, kaliPunish)
// and to the instances around it. Most tests start the room, set the globals that matter, build
// the altar, destroy one half or its supporting blocks, then read the results. kaliPunish holds
// the number of earlier defilements and picks the punishment, so tests preset it to reach a later
// one. Consequences that appear at once are read straight after Destroy, while the head's spiders
// need a further frame. Script calls are recorded by stubs and counted instead of being judged by
// their effects.
class Altars : public FeaturesRoom {
protected:
    void SetUp() override {
        StubScript("scrPlayerChains");
        StubScript("scrSpawnGhost");
    }
    // A sacrificial altar at (96, 200) on two blocks, the head above it.
    void BuildAltar() {
        Create(oBrick, 96, 216);
        Create(oBrick, 112, 216);
        // The halves are kept as ids because destroying one also removes the other, so a stored
        // pointer could outlive its instance. The head survives a defilement and can be held by
        // pointer.
        left_ = gm::Id(Create(oSacAltarLeft, 96, 200));
        right_ = gm::Id(Create(oSacAltarRight, 112, 200));
        head_ = Create(oKaliHead, 112, 136);
    }
    // The count runs from the start of the test, so a caller that repeats a scenario has to
    // subtract the count taken beforehand.
    int Calls(const char* script) {
        int n = 0;
        for (const SStubCall& call : StubCalls())
            n += call.script == script ? 1 : 0;
        return n;
    }
    int32_t left_ = 0, right_ = 0;
    CObjectInstance* head_ = nullptr;
};

TEST_F(Altars, DefilingTheRightHalfPunishesOnceWithSpidersFromTheHead) {
    StartRoom();
    SetGlobal("favor", 10);
    SetGlobal("sndThump", 9);
    BuildAltar();
    EXPECT_TRUE(gm::Get(gm::Instance(right_), "type").Is("Altar"));
    EXPECT_EQ(GetReal(gm::Instance(right_), "defile"), 1);
    Destroy(gm::Instance(right_));

    EXPECT_EQ(gm::Global("message").Str(), "YOU DARE DEFILE MY ALTAR?");
    EXPECT_EQ(gm::Global("message2").Str(), "I WILL PUNISH YOU!");
    EXPECT_EQ(GetGlobalReal("messageTimer"), 200);
    EXPECT_EQ(GetGlobalReal("shake"), 10);
    // A defilement costs 16 favour: 10 - 16 = -6. Both halves go, yet the cost is taken once.
    EXPECT_EQ(GetGlobalReal("favor"), -6);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 1);
    // This count covers the right half too: an intact altar gives 2 here, as the undermining test
    // shows.
    EXPECT_EQ(InstanceCount(oSacAltarLeft), 0);
    // Each half scatters its own tan rubble.
    EXPECT_EQ(InstanceCount(oRubble), 2);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 4);
    // The defilement only arms the head's alarm; it runs out in the next frame, so no spider
    // exists yet.
    EXPECT_EQ(GetReal(head_, "alarm", 0), 1);
    EXPECT_EQ(InstanceCount(oSpider), 0);

    Frames(1);
    EXPECT_EQ(Sprite(head_), res::sprite::sGTHHole);
    ASSERT_EQ(InstanceCount(oSpider), 6);
    std::set<double> sideways, upward;
    Each(oSpider, [&](CObjectInstance* spider) {
        EXPECT_EQ(GetReal(spider, "x"), 112);
        EXPECT_EQ(GetReal(spider, "y"), 136);
        sideways.insert(GetReal(spider, "xVel"));
        upward.insert(GetReal(spider, "yVel"));
    });
    for (double v : sideways) {
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
    }
    for (double v : upward) {
        EXPECT_GE(v, -3);
        EXPECT_LE(v, -1);
    }
    // Each match overwrites the last, leaving the arguments of the latest sound: the sndThump
    // value 9 and the head's position.
    std::vector<double> thump;
    for (const SStubCall& call : StubCalls())
        if (call.script == "playSoundAt") thump = call.arguments;
    EXPECT_EQ(thump, (std::vector<double>{9, 112, 136}));
    EXPECT_EQ(Calls("scrPlayerChains") + Calls("scrSpawnGhost"), 0);
}

TEST_F(Altars, LaterDefilementsChainThePlayersThenDarkenTheLevelAndBringAGhost) {
    // The first three columns are the globals before the defilement, the others what must follow.
    // With kaliPunish at 2 or more, darkness and the ghost are decided separately: {2, 1, 0} is
    // already dark, so only the ghost comes, and {5, 0, 1} only darkens.
    struct {
        double punished, dark, ghost;
        int chains, ghosts;
        double darkAfter;
        bool spiders;
    } const cases[] = {
        {1, 0, 0, 2, 0, 0, false},  // every player is chained
        {2, 0, 0, 0, 1, 1, false},
        {5, 0, 1, 0, 0, 1, false},  // a ghost is already there
        {2, 1, 0, 0, 1, 1, false},
        {3, 1, 1, 0, 0, 1, true},  // dark with a ghost: the spiders again
    };
    StartRoom();
    Player(40, 40);
    Player(80, 40);
    for (const auto& c : cases) {
        SetGlobal("kaliPunish", c.punished);
        SetGlobal("darkLevel", c.dark);
        SetGlobal("ghostExists", c.ghost);
        const int chains = Calls("scrPlayerChains"), ghosts = Calls("scrSpawnGhost");
        BuildAltar();
        Destroy(gm::Instance(left_));
        EXPECT_EQ(Calls("scrPlayerChains") - chains, c.chains) << c.punished;
        EXPECT_EQ(Calls("scrSpawnGhost") - ghosts, c.ghosts) << c.punished;
        EXPECT_EQ(GetGlobalReal("darkLevel"), c.darkAfter) << c.punished;
        // An alarm of -1 is idle, so the head stays shut unless the spiders are due.
        EXPECT_EQ(GetReal(head_, "alarm", 0), c.spiders ? 1 : -1) << c.punished;
        EXPECT_EQ(GetGlobalReal("kaliPunish"), c.punished + 1);
        EXPECT_EQ(InstanceCount(oSacAltarLeft), 0);
        // The head goes before the frame runs, so the alarm armed by the last case never releases
        // spiders. The altar has already gone when the blocks are removed, so this cannot count as
        // undermining.
        Destroy(head_);
        Each(oBrick, [&](CObjectInstance* block) { Destroy(block); });
        Frames(1);
    }
    // Each chained player ran the script as itself.
    for (const SStubCall& call : StubCalls()) {
        // The recorded self is read after the loop, which works because neither player is
        // destroyed during the test.
        if (call.script == "scrPlayerChains") {
            EXPECT_EQ(GetReal(call.self, "object_index"), oReserved467);
        }
    }
}

TEST_F(Altars, CleanFlagsDecideRubbleAndPunishmentApart) {
    StartRoom();
    SetGlobal("favor", 10);
    // Clearing solids: no word, no punishment, no rubble, and the other half stays.
    SetGlobal("cleanSolids", 1);
    BuildAltar();
    Destroy(gm::Instance(left_));
    EXPECT_TRUE(gm::Global("message").Is(""));
    EXPECT_EQ(GetGlobalReal("favor"), 10);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 0);
    EXPECT_EQ(GetGlobalReal("shake"), 0);
    EXPECT_EQ(InstanceCount(oRubblePiece), 0);
    EXPECT_TRUE(Exists(right_));
    // This has to happen while cleanSolids is still 1; with the flag off, removing the half would
    // be a defilement and upset the counts below.
    Destroy(gm::Instance(right_));

    // The half's own clean flag only keeps the rubble back: still defiled.
    SetGlobal("cleanSolids", 0);
    BuildAltar();
    // Only the left half gets the flag. The right one, destroyed as a consequence, still scatters
    // its own piece, hence one oRubble instead of two.
    Set(gm::Instance(left_), "cleanDeath", 1);
    Destroy(gm::Instance(left_));
    EXPECT_EQ(GetGlobalReal("favor"), -6);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 1);
    EXPECT_EQ(InstanceCount(oRubble), 1);  // the right half's, destroyed by the punishment
    EXPECT_EQ(InstanceCount(oSacAltarLeft), 0);
}

TEST_F(Altars, AnUnderminedAltarCollapsesOnlyInSight) {
    StartRoom();
    // The view starts at x 400, well to the right of the altar at 96 to 128, so the missing blocks
    // go unnoticed for three frames.
    ViewAt(400, 0);
    BuildAltar();
    Each(oBrick, [&](CObjectInstance* block) { Destroy(block); });
    Frames(3);
    EXPECT_EQ(InstanceCount(oSacAltarLeft), 2);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 0);
    ViewAt(0, 0);
    Frames(1);
    EXPECT_EQ(InstanceCount(oSacAltarLeft), 0);
    // Collapse counts as a defilement like any other, though nothing destroyed a half directly.
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 1);
    EXPECT_EQ(gm::Global("message").Str(), "YOU DARE DEFILE MY ALTAR?");
}

TEST_F(Altars, APlainAltarOnlyLeavesTanRubble) {
    StartRoom();
    SetGlobal("favor", 10);
    for (int object : {oAltarLeft, oAltarRight})
        Destroy(Create(object, 64, 64));
    EXPECT_EQ(InstanceCount(oRubble), 2);
    EXPECT_EQ(InstanceCount(oRubbleSmall), 4);
    Each(oRubble,
         [&](CObjectInstance* piece) { EXPECT_EQ(Sprite(piece), res::sprite::sRubbleTan); });
    EXPECT_TRUE(gm::Global("message").Is(""));
    EXPECT_EQ(GetGlobalReal("favor"), 10);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 0);
    // Removing a brick sets checkWater to 1; a plain altar must leave it alone.
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);
}

TEST_F(Altars, TheHeadTakesOneOfItsThreeLooks) {
    StartRoom();
    std::set<int> looks;
    // The look is drawn at creation, so many heads are made. With equal chances, 60 draws miss one
    // of the three about once in ten billion runs.
    for (int k = 0; k < 60; ++k)
        looks.insert(Sprite(Create(oKaliHead, 32, 32)));
    EXPECT_EQ(looks, (std::set<int>{res::sprite::sKaliHead1, res::sprite::sKaliHead2,
                                    res::sprite::sKaliHead3}));
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

TEST_F(Altars, WithoutAHeadTheFirstDefilementOnlyWarnsAndCounts) {
    StartRoom();
    SetGlobal("favor", 10);
    Create(res::object::oBrick, 96, 216);
    // There is neither a head nor a right half here, so the punishment must cope with both being
    // absent.
    Destroy(Create(res::object::oSacAltarLeft, 96, 200));
    EXPECT_EQ(gm::Global("message").Str(), "YOU DARE DEFILE MY ALTAR?");
    EXPECT_EQ(GetGlobalReal("favor"), -6);
    EXPECT_EQ(GetGlobalReal("kaliPunish"), 1);
    // Gives an alarm the frame it would need to release spiders.
    Frames(1);
    EXPECT_EQ(InstanceCount(res::object::oSpider), 0);
}

}  // namespace
}  // namespace game_test
