// The doors: their type names and targets, the ladder each binds below itself, the target text
// drawn only in the level editor, and the gold door meeting the sceptre.
#include "engine/object/object_instance.h"
#include "game/resource_index.h"
#include "tests/game/shared/shared_fixture.h"
#include "tests/game/terrain/terrain_room.h"

namespace game_test {
namespace {

using namespace res::object;

// GoogleTest builds a new fixture for each test, so the ladder and exit counts below don't carry
// over from one test to the next.
class Doors : public TerrainRoom {
protected:
    void SetUp() override { StartRoom(); }
};

// The cases share one room, so each one has to clear its door and both ladder pieces before the
// next. Otherwise the counts of exactly one would include the previous door's ladders.
TEST_F(Doors, EachDoorNamesItsTypeAndBindsOneLadderBelow) {
    const struct {
        int object;
        const char* type;
    } cases[] = {{oEntrance, "Exit"}, {oExit, "Exit"}, {oXGold, "Exit"}, {oXMarket, "Market Exit"}};
    for (const auto& c : cases) {
        CObjectInstance* door = Create(c.object, 96, 64);
        EXPECT_EQ(Text(door, "type"), c.type);
        EXPECT_TRUE(gm::Get(door, "leadsTo").Is(""));
        // These are assertions, not expectations, because the ids and variables of both pieces are
        // read right after.
        ASSERT_EQ(InstanceCount(oLadderTop), 1) << c.type;
        ASSERT_EQ(InstanceCount(oLadderOrange), 1) << c.type;
        CObjectInstance* top = First(oLadderTop);
        CObjectInstance* ladder = First(oLadderOrange);
        EXPECT_LT(top->id, ladder->id);  // the top first
        EXPECT_EQ(GetReal(top, "sprite_index"), res::sprite::sLadderEntrance);
        EXPECT_EQ(GetReal(ladder, "visible"), 0);
        // Both pieces share the door's x and lie one 16-pixel cell under it: 64 + 16 = 80.
        for (CObjectInstance* piece : {top, ladder}) {
            EXPECT_EQ(GetReal(piece, "x"), 96);
            EXPECT_EQ(GetReal(piece, "y"), 80);
            Destroy(piece);
        }
        Destroy(door);
        Frames(1);
    }
}

// The gold door at (96, 64) with a sceptre over it.
class GoldDoor : public Doors {
protected:
    // The room has to exist before anything is created in it. The sceptre starts out held and two
    // pixels off the door's origin; a test changes only the condition it is about.
    void SetUp() override {
        Doors::SetUp();
        door = Create(oGoldDoor, 96, 64);
        sceptre = Create(oSceptre, 98, 66);
        Set(sceptre, "held", 1);
    }
    CObjectInstance* door = nullptr;
    CObjectInstance* sceptre = nullptr;
};

TEST_F(GoldDoor, AHeldSceptreWithoutTheCrownOnlyTellsThePlayer) {
    // The timer is cleared before each step, so reading 100 afterwards shows that the door wrote
    // it again on that very step and not just on first contact.
    for (int step = 0; step < 3; ++step) {
        SetGlobal("messageTimer", 0);
        Frames(1);
        EXPECT_EQ(GetGlobalReal("messageTimer"), 100);
    }
    EXPECT_EQ(gm::Global("message").Str(), "THE SCEPTRE FITS...");
    EXPECT_EQ(gm::Global("message2").Str(), "BUT NOTHING IS HAPPENING!");
    EXPECT_TRUE(Exists(door));
    EXPECT_TRUE(Exists(sceptre));
    EXPECT_EQ(InstanceCount(oXGold), 0);
}

TEST_F(GoldDoor, ALyingSceptreDoesNothing) {
    // GameMaker takes a number as true only above 0.5, so 0.5 is the largest value that still
    // means not held. The crown is given, which leaves the sceptre's state as the one thing
    // stopping the door.
    Set(sceptre, "held", 0.5);
    SetGlobal("hasCrown", 1);
    Frames(3);
    EXPECT_TRUE(Exists(door));
    EXPECT_TRUE(Exists(sceptre));
    EXPECT_EQ(gm::Global("message").Str(), "");
    EXPECT_TRUE(CallsOf("scrPlayerDropItem").empty());
}

TEST_F(GoldDoor, WithTheCrownTheDoorBecomesAGoldExit) {
    SetGlobal("hasCrown", 1);
    // The id is copied first because the step destroys the sceptre, and it is needed afterwards to
    // check the recorded argument.
    const double sceptreId = sceptre->id;
    Frames(1);
    const auto dropped = CallsOf("scrPlayerDropItem");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].arguments, std::vector<double>{sceptreId});
    EXPECT_FALSE(Exists(sceptre));
    EXPECT_FALSE(Exists(door));
    const auto sounds = CallsOf("playSoundAt");
    ASSERT_EQ(sounds.size(), 1u);
    // The last two arguments are the door's position moved by half a cell: 96 + 8 = 104 and 64 + 8
    // = 72.
    EXPECT_EQ(sounds[0].arguments, (std::vector<double>{8, 104, 72}));
    ASSERT_EQ(InstanceCount(oXGold), 1);
    EXPECT_EQ(GetReal(First(oXGold), "x"), 96);
    EXPECT_EQ(GetReal(First(oXGold), "y"), 64);
    EXPECT_EQ(Text(First(oXGold), "type"), "Exit");
    // This ladder top is the one an oXGold binds for itself, so the gold door leaves no second one
    // behind.
    EXPECT_EQ(InstanceCount(oLadderTop), 1);
    EXPECT_EQ(gm::Global("message").Str(), "");
}

// The doors' Draw with the drawing builtins recorded, in a room of the test's own or in the
// level editor's room.
class DoorDrawing : public SharedScriptsTest {
protected:
    // The edit happens before the game starts. For the editor case the room loses its own
    // instances, tiles and creation code, so that only the two instances pushed here and the doors
    // are in it.
    void Start(bool inEditor) {
        StartRoom(320, 240, [inEditor](SPackGame& game) {
            if (!inEditor) return;
            for (SPackRoom& room : game.rooms) {
                if (room.index != res::room::rLevelEditor) continue;
                room.instances.clear();
                room.tiles.clear();
                room.creationCode = -1;
                room.instances.push_back({0, 0, res::object::dp, 200000});
                room.instances.push_back({0, 0, oGlobals, 200001});
            }
            // The game starts in the first room of the order, so inserting the editor room at the
            // front makes it the starting room.
            game.header.roomOrder.insert(game.header.roomOrder.begin(), res::room::rLevelEditor);
        });
        gm::SetGlobal("myFontSmall", 2);
        // Position and target both derive from the object index, so a drawn text can be traced to
        // its door. An index of 11 would give x = 352 % 256 = 96 and the text "caveOf11".
        for (int object : {oEntrance, oExit, oXMarket}) {
            CObjectInstance* door = Create(object, float(32 * object % 256), 48);
            gm::Set(door, "leadsTo", "caveOf" + std::to_string(object));
        }
        // Recording starts once the doors are made, so the calls come from the single frame that
        // follows.
        Record({"draw_sprite", "draw_text", "draw_set_font", "draw_set_colour"});
        Frames(1);
    }
    std::vector<SBuiltinCall> CallsNamed(const char* name) {
        std::vector<SBuiltinCall> calls;
        for (const SBuiltinCall& call : Recorded())
            if (call.name == name) calls.push_back(call);
        return calls;
    }
};

TEST_F(DoorDrawing, OutsideTheEditorOnlyTheSpriteIsDrawn) {
    Start(false);
    // Three doors draw equally often, so the total is a multiple of three however many views are
    // drawn; two views would give six.
    const size_t sprites = CallsNamed("draw_sprite").size();  // once per door in each view
    EXPECT_GT(sprites, 0u);
    EXPECT_EQ(sprites % 3, 0u);
    EXPECT_TRUE(CallsNamed("draw_text").empty());
}

TEST_F(DoorDrawing, TheEditorShowsEachDoorsTarget) {
    Start(true);
    const auto texts = CallsNamed("draw_text");
    ASSERT_GE(texts.size(), 3u);
    // A text for every sprite means that no door misses its target in any view.
    EXPECT_EQ(texts.size(), CallsNamed("draw_sprite").size());
    for (const SBuiltinCall& text : texts) {
        // The third argument is the text. Dropping the six characters of "caveOf" leaves the
        // object index, from which the expected x is worked out again.
        const int object = std::stoi(text.texts.at(2).substr(6));
        EXPECT_EQ(text.args.at(0), 32 * object % 256);
        EXPECT_EQ(text.args.at(1), 48);
    }
    for (const SBuiltinCall& font : CallsNamed("draw_set_font"))
        EXPECT_EQ(font.args, std::vector<double>{2});
    for (const SBuiltinCall& colour : CallsNamed("draw_set_colour"))
        EXPECT_EQ(colour.args, std::vector<double>{16777215});
    // The second argument of draw_sprite is the subimage, and -1 makes GameMaker use the
    // instance's current image_index.
    for (const SBuiltinCall& sprite : CallsNamed("draw_sprite"))
        EXPECT_EQ(sprite.args.at(1), -1);
}

}  // namespace
}  // namespace game_test
