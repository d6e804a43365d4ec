// The character styles by accepted name, and the ducking test on the pose shown.
#include "game/resource_index.h"
#include "tests/game/player/player_room.h"

namespace game_test {
namespace {

namespace sprite = res::sprite;

class PlayerStyles : public PlayerRoom {
protected:
    // Takes a gm::Value so that a number can be passed as a name too. The style is read back from
    // self_, where the script leaves it.
    std::string Dress(const gm::Value& name) {
        Run("scrLoadStyle", self_, {name});
        return gm::Get(self_, "sprStyle").Str();
    }
};

TEST_F(PlayerStyles, NamesAreMatchedWholeAfterLowering) {
    StartRoom();
    // Case is ignored but spaces count: "TunnelMan" is accepted, while "tunnel man" and " damsel"
    // match nothing. Whatever matches nothing, the number 7 included, gets the Delvanaut.
    const std::pair<gm::Value, const char*> cases[] = {
        {"DAMSEL", "Damsel"},      {"Lady", "Damsel"},          {"QPod", "Cube"},
        {"quadropod", "Cube"},     {"Tunnel", "Tunnel Man"},    {"TunnelMan", "Tunnel Man"},
        {"mattock", "Tunnel Man"}, {"tunnel man", "Delvanaut"}, {" damsel", "Delvanaut"},
        {"default", "Delvanaut"},  {"", "Delvanaut"},           {7, "Delvanaut"}};
    // All names dress the same instance, so the fallback has to overwrite too: "tunnel man" comes
    // right after "mattock" has set Tunnel Man.
    for (const auto& [name, style] : cases)
        EXPECT_EQ(Dress(name), style) << name.Str();
}

TEST_F(PlayerStyles, AStyleReplacesEveryPose) {
    StartRoom();
    // The three styles are put on one instance in turn, so a pose that a style failed to set would
    // still show the sprite of the style before it.
    Dress("qpod");
    EXPECT_EQ(GetReal(self_, "sprStand"), sprite::sCubeStand);
    for (const char* pose : {"sprRun", "sprLookRun", "sprPush"})
        EXPECT_EQ(GetReal(self_, pose), sprite::sCubeRun) << pose;
    EXPECT_EQ(GetReal(self_, "sprKiss"), GetReal(self_, "sprYell"));
    EXPECT_EQ(GetReal(self_, "sprEaten"), sprite::sManTrapEatL);
    Dress("lady");
    EXPECT_EQ(GetReal(self_, "sprJump"), sprite::sDamselDieLR);
    EXPECT_EQ(GetReal(self_, "sprDieR"), sprite::sDamselDieLR);
    EXPECT_EQ(GetReal(self_, "sprWait"), sprite::sDamselLeft);
    // An unknown name gives the Delvanaut, checked pose by pose because the Damsel's sprites were
    // there just before.
    Dress("anyone");
    const std::pair<const char*, int> delvanaut[] = {
        {"sprStand", sprite::sStandLeft},  {"sprHold", sprite::sDieLBounce},
        {"sprRun", sprite::sRunLeft},      {"sprLookRun", sprite::sLookRunL},
        {"sprJump", sprite::sJumpLeft},    {"sprCrawl", sprite::sCrawlLeft},
        {"sprPush", sprite::sPushLeft},    {"sprDieR", sprite::sDieLR},
        {"sprExit", sprite::sPExit},       {"sprWait", sprite::sStandLeft},
        {"sprKiss", sprite::sPKissL},      {"sprYell", sprite::sYellLeft},
        {"sprEaten", sprite::sManTrapEatL}};
    for (const auto& [pose, expected] : delvanaut)
        EXPECT_EQ(GetReal(self_, pose), expected) << pose;
}

TEST_F(PlayerStyles, DuckingIsTheDuckOrCrawlPoseShown) {
    StartRoom();
    CObjectInstance* p = Player(50, 50);
    EXPECT_EQ(Run("scrPlayerIsDucking", p).Real(), 0);
    // Only the sprite is changed, not the player's state, so the answer has to come from the pose
    // shown.
    gm::Set(p, "sprite_index", sprite::sCrawlLeft);
    EXPECT_EQ(Run("scrPlayerIsDucking", p).Real(), 1);
    gm::Set(p, "sprite_index", sprite::sDuckLeft);
    EXPECT_EQ(Run("scrPlayerIsDucking", p).Real(), 1);
    // A new style's duck pose, while the old one is still shown.
    Run("scrLoadStyle", p, {"cube"});
    // sDuckLeft is still shown, but it is no longer a pose of the player's own style: the script
    // compares with the poses the instance holds now, not with a fixed list of ducking sprites.
    EXPECT_EQ(Run("scrPlayerIsDucking", p).Real(), 0);
}

}  // namespace
}  // namespace game_test
