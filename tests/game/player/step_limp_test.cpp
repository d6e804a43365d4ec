// The player's Step, limp body and looking: a knocked-out body lets go of its load, bounces and
// slides; a living player in a level shifts its view by holding down or up.
#include <vector>

#include "game/resource_index.h"
#include "tests/game/player/player_step_room.h"

namespace game_test {
namespace {

constexpr uint32_t kLeftButton = 1u << 1, kUpButton = 1u << 3, kDownButton = 1u << 4;
constexpr int kFacingLeft = 18, kFacingRight = 19, kJumping = 15;

// The moves the player asked moveTo for; nothing moves.
struct SMove {
    CObjectInstance* mover;
    double dx, dy;
};
std::vector<SMove> g_moves;

VMValue* RecordMoveTo(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    g_moves.push_back({self, gm::ArgReal(argc, args, 0), gm::ArgReal(argc, args, 1)});
    return result;
}

class PlayerStepLimp : public PlayerStepRoom {
protected:
    void SetUp() override {
        PlayerStepRoom::SetUp();
        g_moves.clear();
    }
    // A knocked-out player on a floor of the object given, one step with these speeds; the
    // move it asked for.
    SMove Tumble(CObjectInstance* p, double xVel, double yVel, double bounced = 1) {
        Set(p, "stunned", 1);
        Set(p, "stunTimer", 30);  // the stun lasts through the step
        Set(p, "xVel", xVel);
        Set(p, "yVel", yVel);
        Set(p, "bounced", bounced);
        g_moves.clear();
        Frames(1);
        for (const SMove& move : g_moves)
            if (move.mover == p) return move;
        ADD_FAILURE() << "no move";
        return {};
    }
    CObjectInstance* Carried(CObjectInstance* p, int object, const char* type) {
        CObjectInstance* item = Create(object, gm::GetReal(p, "x"), gm::GetReal(p, "y"));
        gm::Set(item, "type", type);
        gm::Set(item, "held", 1);
        gm::Set(item, "visible", 0);
        gm::Set(p, "holdItem", gm::Id(item));
        gm::Set(p, "pickupItemType", type);
        return item;
    }
};

TEST_F(PlayerStepLimp, ABodyBouncesOffTheGroundAboveTwoAndAHalfAndStopsAtIt) {
    ReplaceScript("moveTo", RecordMoveTo);
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    EXPECT_EQ(Tumble(p, 0, 2).dy, -1.5);              // 3 after gravity
    EXPECT_EQ(Tumble(p, 0, 1.5).dy, 0);               // exactly 2.5
    EXPECT_DOUBLE_EQ(Tumble(p, 0, 2.4, 0).dy, -1.5);  // not bounced yet: 0.6 of gravity
    EXPECT_EQ(GetReal(p, "bounced"), 1);
}

TEST_F(PlayerStepLimp, OnTheGroundASlideSlowsAndIceKeepsMore) {
    ReplaceScript("moveTo", RecordMoveTo);
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    EXPECT_EQ(Tumble(p, 0.09, 0).dx, 0);
    EXPECT_DOUBLE_EQ(Tumble(p, 1, 0).dx, 0.3);
    EXPECT_DOUBLE_EQ(Tumble(p, -1, 0).dx, -0.3);
    EXPECT_DOUBLE_EQ(Tumble(p, 30, 0).dx, 9);  // 30 x 0.3, within the limit of 10

    for (int k = 0; k < 6; ++k)
        Create(res::object::oIce, 260 + 16 * float(k), 108);
    gm::Set(p, "x", 300);
    EXPECT_DOUBLE_EQ(Tumble(p, 1, 0).dx, 0.8);
}

TEST_F(PlayerStepLimp, InTheAirWallsAndCeilingsThrowTheBodyBackAndSpeedsAreLimited) {
    ReplaceScript("moveTo", RecordMoveTo);
    StartRoom();
    CObjectInstance* p = Player(100, 100);
    Create(res::object::oBrick, 105, 84);  // against the right edge of the box
    Create(res::object::oBrick, 92, 76);   // 1 pixel above the box
    const SMove hit = Tumble(p, 4, -5);
    EXPECT_DOUBLE_EQ(hit.dx, -2);
    EXPECT_DOUBLE_EQ(hit.dy, (-5 + 1) * -0.8);
    gm::Set(p, "x", 300);
    const SMove fast = Tumble(p, -30, 20);
    EXPECT_EQ(fast.dx, -10);
    EXPECT_EQ(fast.dy, GetReal(p, "yVelLimit"));
}

TEST_F(PlayerStepLimp, ABodyOnAPlatformLosesFallTime) {
    ReplaceScript("moveTo", RecordMoveTo);
    StartRoom();
    for (int k = 0; k < 3; ++k)
        Create(res::object::oLadderTop, 84 + 16 * float(k), 108);
    CObjectInstance* p = Player(100, 100);
    Set(p, "fallTimer", 5);
    // The movement block starts the resting body's count over (0), then the platform takes 1.
    Tumble(p, 0, 0);
    EXPECT_EQ(GetReal(p, "fallTimer"), -1);
    EXPECT_EQ(GetReal(p, "yVel"), 1);  // a platform does not stop the fall here
}

TEST_F(PlayerStepLimp, AKnockedOutPlayerFiresAnArmedBowBeforeLettingGo) {
    ReplaceScript("moveTo", RecordMoveTo);
    double heldAtFire = -1;
    CObjectInstance* bow = nullptr;
    StubScript("scrFireBow", [&](const SStubCall&) {
        heldAtFire = GetReal(bow, "held");
        return 0;
    });
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    bow = Carried(p, res::object::oBow, "Bow");
    Set(p, "bowArmed", 1);
    Tumble(p, 0, 0);
    EXPECT_EQ(CallsOf("scrFireBow").size(), 1u);
    EXPECT_EQ(heldAtFire, 1);
    EXPECT_EQ(GetReal(bow, "held"), 0);
    EXPECT_EQ(GetReal(bow, "visible"), 1);
    EXPECT_EQ(GetReal(p, "holdItem"), 0);
    EXPECT_EQ(gm::Get(p, "pickupItemType").Str(), "");
}

TEST_F(PlayerStepLimp, ACarriedDamselIsThrownOffStunnedAwayFromTheFacing) {
    ReplaceScript("moveTo", RecordMoveTo);
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    for (int facing : {kFacingRight, kFacingLeft}) {
        CObjectInstance* damsel = Carried(p, res::object::oDamsel, "Damsel");
        Set(damsel, "THROWN", 2);
        Set(damsel, "stunMax", 120);
        Set(p, "facing", facing);
        Tumble(p, 0, 0);
        EXPECT_EQ(GetReal(damsel, "status"), 2);
        EXPECT_EQ(GetReal(damsel, "counter"), 120);
        EXPECT_EQ(GetReal(damsel, "yVel"), -3);
        EXPECT_EQ(GetReal(damsel, "xVel"), facing == kFacingRight ? 2 : -2);
        EXPECT_EQ(GetReal(damsel, "image_speed"), 0.5);
        EXPECT_EQ(GetReal(damsel, "held"), 0);
        EXPECT_EQ(GetReal(p, "holdItem"), 0);
        // Flying off, she would hit the next one as a fast item.
        gm::Call(damsel, damsel, "instance_destroy");
    }
}

TEST_F(PlayerStepLimp, ALoadThatIsGoneIsGivenBackThroughScrHoldItem) {
    ReplaceScript("moveTo", RecordMoveTo);
    // Standing in for the item script: the hands come back empty.
    StubScript("scrHoldItem", [](const SStubCall& call) {
        gm::Set(call.self, "holdItem", 0);
        return 0;
    });
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    CObjectInstance* rock = Carried(p, res::object::oRock, "Rock");
    // Taken away unheld, so its Destroy does not empty the hands.
    Set(rock, "held", 0);
    gm::Call(rock, rock, "instance_destroy");
    Tumble(p, 0, 0);
    const std::vector<SStubCall> given = CallsOf("scrHoldItem");
    ASSERT_EQ(given.size(), 1u);
    EXPECT_EQ(given[0].texts, (std::vector<std::string>{"Rock"}));
}

class PlayerStepLook : public PlayerStepRoom {
protected:
    // A player standing in a level whose view no longer follows it, so only looking moves it.
    CObjectInstance* Looker() {
        GoTo(res::room::rLevel);
        CObjectInstance* p = StandingPlayer(336, 272);
        Set(p, "view_object", -4, 0);
        Set(p, "view_yview", 100, 0);
        return p;
    }
    double ViewY(CObjectInstance* p) { return GetReal(p, "view_yview", 0); }
};

TEST_F(PlayerStepLook, HoldingDownMovesTheViewFourPixelsAStepFromTheThirtySecondStep) {
    StartRoom();
    CObjectInstance* p = Looker();
    dp.down = {{kDownButton}};
    Frames(31);
    EXPECT_EQ(GetReal(p, "viewCount"), 31);
    EXPECT_EQ(ViewY(p), 100);
    Frames(1);
    EXPECT_EQ(ViewY(p), 104);
    Frames(1);
    EXPECT_EQ(ViewY(p), 108);
    EXPECT_EQ(GetReal(p, "viewCount"), 31);

    // Letting go resets the count; the view stays where it went.
    dp.down = {{0}};
    Frames(1);
    EXPECT_EQ(GetReal(p, "viewCount"), 0);
    EXPECT_EQ(ViewY(p), 108);

    dp.down = {{kUpButton}};
    Frames(32);
    EXPECT_EQ(ViewY(p), 104);
}

TEST_F(PlayerStepLook, DownWithASideHeldOrUpInTheAirResetsTheCount) {
    StartRoom();
    CObjectInstance* p = Looker();
    Set(p, "viewCount", 10);
    dp.down = {{kDownButton | kLeftButton}};
    Frames(1);
    EXPECT_EQ(GetReal(p, "viewCount"), 0);
    EXPECT_EQ(ViewY(p), 100);

    Set(p, "viewCount", 10);
    gm::Set(p, "y", 100);
    Set(p, "state", kJumping);
    dp.down = {{kUpButton}};
    Frames(1);
    EXPECT_EQ(GetReal(p, "viewCount"), 0);
}

TEST_F(PlayerStepLook, OutsideALevelLookingDoesNothing) {
    StartRoom();
    CObjectInstance* p = StandingPlayer(100, 100);
    dp.down = {{kDownButton}};
    Frames(5);
    EXPECT_EQ(GetReal(p, "viewCount"), 0);
}

}  // namespace
}  // namespace game_test
