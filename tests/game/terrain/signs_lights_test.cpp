// Message signs (tutorial texts by place, editor rooms, the HUD while touched, the editor's
// text), the shop sign's rubble, and the lamps' and torch's animation.
#include "engine/code/vm_array.h"
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"
#include "tests/game/terrain/features_room.h"

namespace game_test {
namespace {

using namespace res::object;

// Creates signs, lamps and torches in a test room and checks their texts, their effect on the HUD,
// their rubble and their animation speed. A message sign fixes its two lines at creation from its
// position and the keys bound at that moment, so BindKeys has to run before Create wherever a key
// name matters. Touching a sign copies those lines into the globals message and message2 and
// refills messageTimer. The drawing test has a fixture of its own and reads recorded builtin calls
// instead of instance variables.
class SignsLights : public FeaturesRoom {
protected:
    // Binds the followed player's buttons 5 to 8 (jump, attack, item, run) to these names.
    void BindKeys(const char* jump, const char* attack, const char* item, const char* run) {
        CObjectInstance* controller = First(res::object::dp);
        // ASSERT_NE returns from this helper alone, and it needs a function returning void.
        ASSERT_NE(controller, nullptr);
        gm::Set(controller, "p_scheme", 0, 0);
        const char* names[] = {jump, attack, item, run};
        // The names go to consecutive entries: jump to 5, attack to 6, item to 7 and run to 8.
        for (int k = 0; k < 4; ++k)
            gm::Set(controller, "button", names[k], 5 + k);
    }
    std::pair<std::string, std::string> Texts(CObjectInstance* sign) {
        return {gm::Get(sign, "message").Str(), gm::Get(sign, "message2").Str()};
    }
};

TEST_F(SignsLights, TutorialSignsTakeTheirTextsFromTheirPlaceWithTheBoundKeys) {
    StartRoom();
    // Four different names make a mixed-up button visible: the rope sign must name A (item) and
    // then X (attack), the running sign X (attack) or S (run).
    BindKeys("Z", "X", "A", "S");
    struct {
        float x, y;
        const char* message;
        const char* message2;
    } const cases[] = {
        {32, 64, "WELCOME TO THE TUTORIAL CAVE!", "THIS MIGHT BE YOUR FIRST TIME PLAYING."},
        {80, 96, "PRESS Z TO JUMP.", ""},
        {496, 256, "PRESS A TO SELECT YOUR ROPE AND", "X TO USE IT."},
        {224, 208, "PRESS A TO SELECT BOMBS AND ", "PRESS X TO USE IT."},
        {384, 208, "TO RUN, HOLD DOWN X OR S.", ""},
        {432, 176, "CROUCH AND PRESS X", "TO THROW A ROPE DOWN A LEDGE."},
        {96, 256, "THERE'S LOTS MORE AHEAD!", "USE YOUR WITS AND BEWARE OF TRAPS!"},
        // Away from every listed place (one pixel off counts): both lines empty.
        {33, 64, "", ""},
        {300, 300, "", ""},
    };
    for (const auto& c : cases) {
        CObjectInstance* sign = Create(oMsgSign, c.x, c.y);
        EXPECT_EQ(Texts(sign), std::make_pair(std::string(c.message), std::string(c.message2)))
            << c.x << ", " << c.y;
        EXPECT_EQ(gm::Get(sign, "type").Str(), "Message Sign");
    }
}

TEST_F(SignsLights, TheKeyNameIsJoinedOnceAtCreation) {
    StartRoom();
    BindKeys("Q", "X", "A", "S");
    CObjectInstance* sign = Create(oMsgSign, 80, 96);
    BindKeys("W", "X", "A", "S");
    // The first sign is read after the rebinding and still says Q, while a new one at the same
    // place says W.
    EXPECT_EQ(Texts(sign).first, "PRESS Q TO JUMP.");
    EXPECT_EQ(Texts(Create(oMsgSign, 80, 96)).first, "PRESS W TO JUMP.");
}

// The sign drawing tests record the drawing builtins, which the shared scripts' room offers.
class SignDrawing : public SharedScriptsTest {};

TEST_F(SignDrawing, EditorRoomsLeaveTheTextsEmptyAndOnlyTheEditorDrawsThem) {
    StartRoom(320, 240, EmptyEditorRooms);
    gm::SetGlobal("myFontSmall", 0);
    Record({"draw_text", "draw_sprite"});
    for (int room : {res::room::rLevelEditor, res::room::rLoadLevel}) {
        Call("room_goto", {double(room)});
        // A room change takes effect at the end of a step, so this frame has to pass before the
        // sign is created in the new room.
        Frames(1);
        // This is the place of the welcome text, so the empty lines come from the room and not
        // from the position.
        CObjectInstance* sign = Create(oMsgSign, 32, 64);
        EXPECT_TRUE(gm::Get(sign, "message").Is("")) << room;
        EXPECT_TRUE(gm::Get(sign, "message2").Is("")) << room;
        gm::Set(sign, "message", "HELLO");
        // Drops the calls recorded so far, so that the counts below cover exactly one frame.
        Recorded().clear();
        Frames(1);
        int sprites = 0, texts = 0;
        for (const SBuiltinCall& call : Recorded()) {
            if (call.name == "draw_sprite" && call.args.at(0) == res::sprite::sMsgSign) {
                // The subimage -1 stands for the instance's current image.
                EXPECT_EQ(call.args, (std::vector<double>{res::sprite::sMsgSign, -1, 32, 64}));
                ++sprites;
            }
            if (call.name == "draw_text") {
                EXPECT_EQ(call.args.at(0), 32);
                EXPECT_EQ(call.args.at(1), 64);
                EXPECT_EQ(call.texts.at(2), "HELLO");
                ++texts;
            }
        }
        EXPECT_EQ(sprites, 1) << room;
        EXPECT_EQ(texts, room == res::room::rLevelEditor ? 1 : 0) << room;
    }
}

TEST_F(SignsLights, APlayerAtASignHoldsItsMessageOnTheHud) {
    StartRoom();
    CObjectInstance* sign = Create(oMsgSign, 32, 64);
    CObjectInstance* away = Create(oMsgSign, 200, 200);  // no texts of its own: empty lines
    CObjectInstance* player = Player(40, 72);
    for (int step = 0; step < 3; ++step) {
        // The timer is put back to 5 before each step, so reading 200 proves that the sign refills
        // it every step and not just on first contact.
        gm::SetGlobal("messageTimer", 5);
        Frames(1);
        EXPECT_EQ(GetGlobalReal("messageTimer"), 200);
    }
    EXPECT_EQ(gm::Global("message").Str(), "WELCOME TO THE TUTORIAL CAVE!");
    EXPECT_EQ(gm::Global("message2").Str(), "THIS MIGHT BE YOUR FIRST TIME PLAYING.");

    // Moves the player onto the sign without texts, whose empty lines must replace the welcome
    // message.
    Set(player, "x", 208);
    Set(player, "y", 208);
    Frames(1);
    EXPECT_TRUE(gm::Global("message").Is(""));
    EXPECT_TRUE(gm::Global("message2").Is(""));
    // Here the player touches neither sign, so the timer keeps its 5.
    Set(player, "x", 400);
    gm::SetGlobal("messageTimer", 5);
    Frames(1);
    EXPECT_EQ(GetGlobalReal("messageTimer"), 5);
    (void)sign;
    (void)away;
}

TEST_F(SignsLights, ADestroyedShopSignLeavesTanRubbleAndACalmShopkeeper) {
    StartRoom();
    CObjectInstance* keeper = Create(oShopkeeper, 300, 100);
    Set(keeper, "status", 0);
    CObjectInstance* sign = Create(oSign, 100, 100);
    Set(sign, "shopWall", 1);
    Destroy(sign);
    ASSERT_EQ(InstanceCount(oRubble), 1);
    EXPECT_EQ(Sprite(First(oRubble)), res::sprite::sRubbleTan);
    ASSERT_EQ(InstanceCount(oRubbleSmall), 2);
    Each(oRubbleSmall,
         [&](CObjectInstance* piece) { EXPECT_EQ(Sprite(piece), res::sprite::sRubbleTanSmall); });
    Each(oRubblePiece, [&](CObjectInstance* piece) {
        EXPECT_GE(GetReal(piece, "x"), 100);
        EXPECT_LE(GetReal(piece, "x"), 116);
        EXPECT_GE(GetReal(piece, "y"), 100);
        EXPECT_LE(GetReal(piece, "y"), 116);
    });
    EXPECT_EQ(GetReal(keeper, "status"), 0);
    EXPECT_EQ(GetGlobalReal("checkWater"), 0);  // the solid clean-up did not run

    // Either clean flag: no rubble.
    CObjectInstance* clean = Create(oSign, 100, 100);
    // This sign is destroyed before cleanSolids is set, so each flag is tested on its own.
    Set(clean, "cleanDeath", 1);
    Destroy(clean);
    SetGlobal("cleanSolids", 1);
    Destroy(Create(oSign, 100, 100));
    // Still the three pieces of the first sign, one large and two small; oRubblePiece counts both
    // sizes.
    EXPECT_EQ(InstanceCount(oRubblePiece), 3);
}

TEST_F(SignsLights, LampsAndTorchesAnimateAtHalfSpeed) {
    StartRoom();
    for (int object : {oLamp, oLampRed, oTikiTorch})
        EXPECT_EQ(GetReal(Create(object, 64, 64), "image_speed"), 0.5) << object;
    // The red lamp is a lamp to every test against lamps.
    EXPECT_EQ(InstanceCount(oLamp), 2);
}

}  // namespace
}  // namespace game_test
