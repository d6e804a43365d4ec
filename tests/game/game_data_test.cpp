// The game's data read back through the running engine: every table at its size, spot checks
// of records the game's code depends on, and the object hierarchy of the game's bases.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include <unistd.h>

#include "engine/base/game_loop_state.h"
#include "engine/base/run_state.h"
#include "engine/code/code_error.h"
#include "engine/loader/game_data.h"
#include "engine/object/object_instance.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"
#include "engine/variable/variable_builtin_table.h"
#include "game/resource_index.h"
#include "tests/game/game_harness.h"
#include "tools/formpack/texture_pages.h"

namespace game_test {
namespace {

using GameData_ = GameHarness;

// Starts the built data file in the real runner and checks it from two sides: the loaded records
// in GameData() and the answers of the built-in functions that scripts call. Each test starts the
// game itself before it touches any table. The expected numbers are literals or resource
// constants, so adding, removing or reordering resources means changing them here. Most tests only
// read, but the first adds a sprite at run time and redirects the save prefix, and the second
// creates an instance and requests a room, so they touch engine state shared by the whole process.
TEST_F(GameData_, EveryTableHasTheGamesCount) {
    StartRealData();
    const SGameData& d = GameData();
    EXPECT_EQ(d.objects.size(), 472u);
    EXPECT_EQ(d.sounds.size(), 67u);
    EXPECT_EQ(d.backgrounds.size(), 38u);
    EXPECT_EQ(d.rooms.size(), 33u);
    EXPECT_GE(d.scripts.size(), 35u);  // later packages append their scripts
    // Index 919 is the last sprite and 920 the first free one, so the game has 920 sprites. The
    // sprite added at the end of this test must get that free index.
    EXPECT_EQ(CallReal("sprite_exists", {919}), 1);
    EXPECT_EQ(CallReal("sprite_exists", {920}), 0);
    EXPECT_EQ(CallReal("font_exists", {1}), 1);
    // scrInit adds the two bitmap fonts after the game's own.
    EXPECT_EQ(CallReal("font_exists", {3}), 1);
    // Indices 0 and 1 are the game's own fonts, 2 and 3 the added ones, and 4 is the first free
    // index.
    EXPECT_EQ(CallReal("font_exists", {4}), 0);
    EXPECT_EQ(CallText("font_get_name", {0}), "fnt_dp");
    EXPECT_EQ(d.rooms[0].record.name, "rScreenInit");
    EXPECT_EQ(d.rooms[1].record.name, "rm_dp");
    // The framework room holds the netplay controller and nothing else.
    ASSERT_EQ(d.rooms[1].record.instances.size(), 1u);
    EXPECT_EQ(d.rooms[1].record.instances[0].object, res::object::dp);
    EXPECT_EQ(d.rooms[1].record.instances[0].id, 100002);
    EXPECT_EQ(d.rooms[32].record.name, "room0");
    EXPECT_EQ(d.backgrounds[0].record.name, "bgTemp");
    EXPECT_EQ(d.backgrounds[37].record.name, "bg9circle16");
    // Only the first element names std::pair. The element type is deduced from it, and the bare
    // braces that follow convert to that type.
    for (const auto& [index, name] :
         {std::pair{12, "mus_cave"}, {18, "snd_coin"}, {35, "snd_jump"}, {61, "mus_title"}})
        EXPECT_EQ(d.sounds[size_t(index)].record.name, name);
    int music = 0;
    for (size_t k = 0; k < d.sounds.size(); ++k)
        music += d.sounds[k].record.kind == 100;
    EXPECT_EQ(music, 8);
    // Of the 67 sounds, the 8 counted above have no entry here, which leaves 59.
    EXPECT_EQ(d.audio.size(), 59u);  // every effect keeps its WAV in the data

    // A sprite made at run time takes the first index after the game's.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("delvanix_game_data_" + std::to_string(getpid()));
    // The process id in the folder name keeps test processes that run at the same time apart.
    std::filesystem::create_directories(folder);
    const std::vector<uint8_t> png = Png_Encode({4, 4, std::vector<uint32_t>(16, 0xff00ff00u)});
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // sprite_add opens the file.
    std::ofstream(folder / "new.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Relative names are looked up under this prefix, which needs its trailing slash because the
    // name is appended directly. Stopping the harness puts back the prefix from before the run.
    g_Runner.savePrefix = folder.string() + "/";
    // The harness passes the text before the numbers, so the script-side call is
    // sprite_add("new.png", 1, 0, 0, 0, 0).
    EXPECT_EQ(CallReal("sprite_add", {1, 0, 0, 0, 0}, "new.png"), 920);
    EXPECT_EQ(CallText("sprite_get_name", {920}), "__newsprite920");
    std::filesystem::remove_all(folder);
}

// The game-wide built-in variables of the running game: the ends of the header's room order,
// the header's debug bit and game name, the room's instance list, and a room given to room
// that the data does not have, which ends the run as room_goto's would.
TEST_F(GameData_, TheGameWideVariablesReadTheRunningGame) {
    StartRealData();
    Frames(2);
    const auto entry = [](const char* name) {
        return Variable_BuiltInEntry(Variable_FindBuiltIn(name));
    };
    // Calls the getter directly with no instance, since these variables belong to the game and not
    // to an object. An unknown name fails the check and leaves the value undefined. A string
    // result belongs to the caller, who must free it.
    const auto read = [&](const char* name, int index = 0) {
        VMValue value;
        VMValue_SetUndefined(&value);
        EXPECT_TRUE(entry(name) && entry(name)->getter(nullptr, index, &value)) << name;
        return value;
    };
    // The value -999 marks a result that is not a number; it differs from every number expected
    // below, including the -4 for a missing instance.
    const auto real = [&](const char* name, int index = 0) {
        const VMValue value = read(name, index);
        return value.Kind() == KIND_REAL ? value.real : -999.0;
    };
    const std::vector<int32_t>& order = GameData().header.roomOrder;
    ASSERT_EQ(order.size(), 33u);
    EXPECT_EQ(real("room_first"), order.front());
    EXPECT_EQ(real("room_last"), 32);
    EXPECT_EQ(real("debug_mode"), 0) << "the data's debug flags have bit 0 set";
    VMValue project = read("game_project_name");
    EXPECT_STREQ(project.Kind() == KIND_STRING ? project.str : "", "DelvanixXJ");
    VMValue_Free(&project);

    const int before = int(real("instance_count"));
    // The new instance must be counted at once, with no frame run in between.
    const CObjectInstance* made = Create(0, 32, 32);
    ASSERT_NE(made, nullptr);
    const int count = int(real("instance_count"));
    EXPECT_EQ(count, before + 1);
    std::vector<double> ids;
    // Valid positions run from 0 to count - 1. The two checks after the search take the positions
    // just outside, count and -1, and both answer -4.
    for (int n = 0; n < count; ++n)
        ids.push_back(real("instance_id", n));
    EXPECT_NE(std::find(ids.begin(), ids.end(), made->id), ids.end());
    EXPECT_EQ(real("instance_id", count), -4);
    EXPECT_EQ(real("instance_id", -1), -4);

    // Clears any earlier error, so the message found below comes from this setter.
    Code_Error_Reset();
    VMValue room;
    VMValue_SetReal(&room, 9999);
    // Setting the variable only records a pending room; the loop would act on it in its next pass.
    entry("room")->setter(nullptr, 0, &room);
    EXPECT_EQ(g_GameLoop.pendingRoom, kRoomEndRun);
    EXPECT_NE(CodeErrorState.lastError.find("Unexisting room number: 9999"), std::string::npos);
    // The loop state is global, so the request to end the run is withdrawn before anything else
    // can run a pass, and the error is cleared with it.
    g_GameLoop.pendingRoom = kRoomNothingPending;
    Code_Error_Reset();
}

TEST_F(GameData_, RecordsTheGamesCodeReliesOn) {
    StartRealData();
    const SGameData& d = GameData();
    // The index is a literal while sprite and parent mostly use resource constants, so a row also
    // ties those constants to the loaded data.
    struct SObjectCase {
        int index;
        const char* name;
        int sprite, depth, parent;
        bool visible, solid, persistent;
    };
    // The data stores this number for an object without a parent; it is distinct from 0, which is
    // a real object index.
    const int none = -100;  // no parent
    const SObjectCase objects[] = {
        {455, "oGame", -1, 0, none, true, false, false},
        {466, "oPlayer", -1, 0, res::object::oCharacter, true, false, false},
        {465, "oPlayer1", res::sprite::sStandLeft, 50, res::object::oPlayer, true, false, false},
        {134, "oLadderOrange", res::sprite::sLadder, 1000, res::object::oLadder, true, false,
         false},
        {2, "oCharacter", -1, 0, res::object::oDrawnSprite, true, false, true},
        {457, "dp", -1, 0, none, true, false, true},
        {471, "oScreen", -1, 0, none, true, false, true},
    };
    for (const SObjectCase& c : objects) {
        SCOPED_TRACE(c.name);
        const SObjectRecord& o = d.objects[size_t(c.index)].record;
        EXPECT_EQ(o.name, c.name);
        EXPECT_EQ(o.sprite, c.sprite);
        EXPECT_EQ(o.depth, c.depth);
        EXPECT_EQ(o.parent, c.parent);
        EXPECT_EQ(o.visible, c.visible);
        EXPECT_EQ(o.solid, c.solid);
        EXPECT_EQ(o.persistent, c.persistent);
    }
    // Two names for one object: a change to the index of either must be made to both.
    EXPECT_EQ(res::object::oXocBlock, res::object::oQueshBlock);

    // The box edges are inclusive pixel positions, so a full 48-pixel frame ends at 47, while the
    // ladder's box of 1 to 14 leaves one column free on each side of its 16. In each row the
    // number of masks equals the number of frames.
    struct SSpriteCase {
        int index;
        const char* name;
        int width, height, xorigin, yorigin, frames, left, top, right, bottom, masks;
        bool precise;
    };
    const SSpriteCase sprites[] = {
        {res::sprite::sAlienBoss, "sAlienBoss", 32, 32, 0, 0, 4, 1, 1, 31, 31, 4, false},
        {res::sprite::sExplosion, "sExplosion", 48, 48, 24, 24, 10, 0, 0, 47, 47, 10, true},
        {res::sprite::sLadder, "sLadder", 16, 16, 0, 0, 1, 1, 0, 14, 15, 1, false},
        {res::sprite::sFont, "sFont", 16, 16, 0, 0, 96, 0, 0, 15, 15, 96, false},
        {res::sprite::sFontSmall, "sFontSmall", 8, 8, 0, 0, 96, 0, 0, 7, 7, 96, false},
        {297, "sTunnelAttackL", 16, 16, 8, 8, 8, 0, 0, 15, 15, 8, false},
    };
    for (const SSpriteCase& c : sprites) {
        SCOPED_TRACE(c.name);
        // Built-in functions take their arguments as reals, so the index is converted once here.
        const double i = c.index;
        EXPECT_EQ(CallText("sprite_get_name", {i}), c.name);
        EXPECT_EQ(CallReal("sprite_get_width", {i}), c.width);
        EXPECT_EQ(CallReal("sprite_get_height", {i}), c.height);
        EXPECT_EQ(CallReal("sprite_get_xoffset", {i}), c.xorigin);
        EXPECT_EQ(CallReal("sprite_get_yoffset", {i}), c.yorigin);
        EXPECT_EQ(CallReal("sprite_get_number", {i}), c.frames);
        EXPECT_EQ(CallReal("sprite_get_bbox_left", {i}), c.left);
        EXPECT_EQ(CallReal("sprite_get_bbox_top", {i}), c.top);
        EXPECT_EQ(CallReal("sprite_get_bbox_right", {i}), c.right);
        EXPECT_EQ(CallReal("sprite_get_bbox_bottom", {i}), c.bottom);
        // Mask count and the precise flag are read from the engine's sprite itself, so a missing
        // sprite must stop the test before the pointer is used.
        const CSprite* sprite = Sprite_Data(c.index);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->MaskCount(), c.masks);
        EXPECT_EQ(sprite->precise, c.precise);
    }
    // These are literal indices checked by name, so a sprite inserted before one of them shows up
    // as a wrong name.
    for (const auto& [name, index] : {std::pair{"sWaterTop", 171},
                                      {"sLavaTop", 173},
                                      {"sHangLeft", 196},
                                      {"sDamselHangL", 238},
                                      {"sTunnelHangL", 271},
                                      {"sCubeHang", 319}})
        EXPECT_EQ(CallText("sprite_get_name", {double(index)}), name);

    const SRoomRecord& keys = d.rooms[size_t(res::room::rKeyConfig)].record;
    EXPECT_EQ(keys.width, 160);
    EXPECT_EQ(keys.height, 120);
    EXPECT_EQ(keys.speed, 30);
    EXPECT_TRUE(keys.viewsEnabled);
    const SRoomView& view = keys.views[0];
    EXPECT_TRUE(view.visible);
    // Compared as one list, so a failure prints all four numbers. The view of 160 by 120 is shown
    // in a port of 320 by 240, twice its size each way.
    EXPECT_EQ(std::vector<float>({view.viewX, view.viewY, view.viewW, view.viewH}),
              std::vector<float>({0, 0, 160, 120}));
    EXPECT_EQ(view.portW, 320);
    EXPECT_EQ(view.portH, 240);
    const SRoomRecord& first = d.rooms[0].record;
    // Guards the two indexed reads below. The order matters too: the music object is placed before
    // the screen object.
    ASSERT_GE(first.instances.size(), 2u);
    EXPECT_EQ(first.instances[0].object, res::object::oMusic);
    EXPECT_EQ(first.instances[0].id, 100000);
    EXPECT_EQ(first.instances[1].object, res::object::oScreen);
    EXPECT_EQ(first.instances[1].x, 16);
    EXPECT_EQ(CallReal("background_get_width", {double(res::background::bgSplash)}), 320);
    EXPECT_EQ(CallReal("background_get_height", {double(res::background::bgFont)}), 256);
}

// The bases' direct children, each list ascending by index as the game's code walks them.
TEST_F(GameData_, TheBasesHaveTheirChildrenInIndexOrder) {
    StartRealData();
    const SGameData& d = GameData();
    struct SBase {
        int index;
        size_t children;
    };
    for (const SBase base : {SBase{res::object::oSolid, 31},
                             {res::object::oEnemy, 27},
                             {res::object::oItem, 51},
                             {res::object::oTreasure, 11},
                             {res::object::oDrawnSprite, 146},
                             {res::object::oTile, 12}}) {
        std::vector<int> children;
        for (size_t k = 0; k < d.objects.size(); ++k)
            if (d.objects[k].record.parent == base.index) children.push_back(int(k));
        EXPECT_EQ(children.size(), base.children) << d.objects[size_t(base.index)].record.name;
    }
    // Listed orders that must be ascending: a sample from each list, first to last.
    const std::vector<std::vector<int>> lists = {
        {res::object::oMoveableSolid, res::object::oTree, res::object::oMoai,
         res::object::oAltarLeft, res::object::oLavaSolid, res::object::oTemp,
         res::object::oTitleLogo, res::object::oEndPlat},
        {res::object::oBat, res::object::oSpider, res::object::oYeti, res::object::oYetiKing,
         res::object::oUFO, res::object::oAlienBoss, res::object::oCaveman,
         res::object::oShopkeeper},
        {res::object::oRopeThrow, res::object::oBomb, res::object::oDice, res::object::oMattockHead,
         res::object::oSkull, res::object::oArrow, res::object::oJetpack, res::object::oDamsel},
        {res::object::oGoldChunk, res::object::oRuby, res::object::oDiamond},
        {res::object::oFrill, res::object::oCharacter, res::object::oLadder, res::object::oGhost,
         res::object::oGoldDoor, res::object::oExplosion, res::object::oPsychicCreateP,
         res::object::oYellHelp, res::object::oDamselKiss, res::object::oSprite},
    };
    for (const auto& list : lists)
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << list.front();
    // The first index after object 0, so the list above begins at the lowest index a child can
    // have there.
    EXPECT_EQ(res::object::oFrill, 1);
}

// Object 0 stands for "no object" in the game's code, so no room places it.
TEST_F(GameData_, NoRoomPlacesObjectZero) {
    StartRealData();
    const SGameData& d = GameData();
    // The room records cover what is placed by data; the live checks after three frames cover what
    // the game's start has created by then.
    for (size_t r = 0; r < d.rooms.size(); ++r)
        for (const SRoomInstance& instance : d.rooms[r].record.instances)
            EXPECT_NE(instance.object, 0) << d.rooms[r].record.name;
    Frames(3);
    EXPECT_EQ(InstanceCount(0), 0);
    EXPECT_EQ(CallReal("instance_exists", {0}), 0);
}

// A block drawn over another in the same cell hides what the cell is (a trap that looks like
// lava): no room places two blocks at one position.
TEST_F(GameData_, NoRoomPlacesTwoBlocksInOneCell) {
    StartRealData();
    const SGameData& d = GameData();
    for (size_t r = 0; r < d.rooms.size(); ++r) {
        // Made anew for each room, so equal positions in different rooms do not clash.
        std::map<std::pair<int, int>, int> blocks;
        for (const SRoomInstance& instance : d.rooms[r].record.instances) {
            // Keeps only objects that descend from oSolid; other things may share a cell with a
            // block.
            if (CallReal("object_is_ancestor",
                         {double(instance.object), double(res::object::oSolid)}) < 0.5)
                continue;
            // When the position is taken, emplace leaves the map as it was, sets fresh to false
            // and points at the earlier entry. That is how the message can name both blocks, and a
            // third block there is reported against the first.
            const auto [at, fresh] =
                blocks.emplace(std::pair{instance.x, instance.y}, instance.object);
            EXPECT_TRUE(fresh) << d.rooms[r].record.name << " (" << instance.x << ", " << instance.y
                               << "): " << CallText("object_get_name", {double(at->second)})
                               << " and " << CallText("object_get_name", {double(instance.object)});
        }
    }
}

}  // namespace
}  // namespace game_test
