// The chunk walk over packed images: log lines, records read back, and refused data.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/loader/loader_fixture.h"

using namespace loader_test;

namespace {

class GameDataWalk : public ::testing::Test {
protected:
    void SetUp() override {
        Loader_ResetServices();
        InstallThrowingExit();
    }
    void TearDown() override { Loader_ResetServices(); }
};

TEST_F(GameDataWalk, LogsEveryChunkInTheGamesOrderAndSucceeds) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    std::vector<std::string> chunks;
    for (const auto& line : log.Lines())
        if (line.rfind("Process Chunk: ", 0) == 0) chunks.push_back(line.substr(15, 4));
    const std::vector<std::string> expected = {
        "GEN8", "OPTN", "EXTN", "SOND", "AGRP", "SPRT", "BGND", "PATH", "SCPT", "SHDR", "FONT",
        "TMLN", "OBJT", "ROOM", "DAFL", "TPAG", "CODE", "VARI", "FUNC", "STRG", "TXTR", "AUDO"};
    EXPECT_EQ(chunks, expected);
    EXPECT_TRUE(log.Has("Process Chunk: DAFL   0\n"));
    EXPECT_TRUE(log.Has("Get Header Information\nInitQVSFunctions\n"));
}

TEST_F(GameDataWalk, RecordsReadBackAsWritten) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const SGameData& d = GameData();
    EXPECT_EQ(d.header.gameName, "FixtureGame");
    EXPECT_EQ(d.header.displayName, "Fixture Game");
    EXPECT_EQ(d.header.roomOrder, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(d.header.lastInstanceId, 100010);
    EXPECT_TRUE(g_GameOptions.Has(form_layout::options::kFlagNewAudio));
    ASSERT_EQ(g_GameOptions.constants.size(), 2u);
    EXPECT_EQ(g_GameOptions.constants[1].value, "1 / 30");

    ASSERT_EQ(d.objects.size(), 5u);
    EXPECT_FALSE(d.objects[0].present);
    const SObjectRecord& wall = d.objects[1].record;
    EXPECT_EQ(wall.name, "oWall");
    EXPECT_EQ(wall.sprite, 3);
    EXPECT_TRUE(wall.solid);
    EXPECT_EQ(wall.parent, -100);
    ASSERT_EQ(wall.events[4].size(), 1u);
    EXPECT_EQ(wall.events[4][0].number, 1);
    EXPECT_EQ(wall.events[4][0].codeIndex, 8);
    EXPECT_EQ(wall.events[2][0].codeIndex, 9);
    EXPECT_FLOAT_EQ(wall.friction, 0.2f);
    EXPECT_EQ(d.objects[4].record.parent, 1);
    EXPECT_TRUE(d.objects[4].record.persistent);

    const SRoomRecord& room = d.rooms[0].record;
    EXPECT_EQ(room.caption, "First");
    EXPECT_TRUE(room.viewsEnabled);
    // Gravity is kept truncated toward zero; a stretched layer covers the room.
    EXPECT_EQ(room.gravityX, -2);
    EXPECT_EQ(room.gravityY, 9);
    EXPECT_FLOAT_EQ(room.layers[0].xscale, 21.0f);
    EXPECT_FLOAT_EQ(room.layers[0].yscale, 15.0f);
    EXPECT_EQ(room.views[0].follow, 4);
    ASSERT_EQ(room.instances.size(), 2u);
    EXPECT_EQ(room.instances[0].id, 100001);
    EXPECT_EQ(room.instances[0].creationCode, 6);
    EXPECT_FLOAT_EQ(room.instances[1].xscale, 2.0f);
    ASSERT_EQ(room.tiles.size(), 1u);
    EXPECT_EQ(room.tiles[0].id, 10000001);
    EXPECT_FALSE(d.rooms[1].record.hasCaption);

    EXPECT_EQ(d.paths[0].record.points.size(), 3u);
    EXPECT_EQ(d.scripts[2].record.codeIndex, 12);
    EXPECT_EQ(d.timelines[0].record.moments[1].step, 20);
    EXPECT_EQ(d.timelines[0].record.moments[1].codeIndex, 5);
    EXPECT_EQ(d.extensions[0].record.name, "mp");
    EXPECT_EQ(d.extensions[0].record.files[0].fileName, "dp.qvs");
    EXPECT_EQ(d.extensions[0].record.files[0].kind, 2);
    EXPECT_FLOAT_EQ(d.sounds[0].record.volume, 0.5f);
    EXPECT_EQ(d.audioGroups, (std::vector<std::string>{"audiogroup_default", "audiogroup_music"}));
    ASSERT_EQ(d.audio.size(), 1u);
    EXPECT_EQ(d.audio[0].length, 8u);
    EXPECT_EQ(d.backgrounds[1].record.width, 32);
}

TEST_F(GameDataWalk, PatchesInstanceCodeAndClearsAnEmptyInstanceList) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const SGameData& d = GameData();
    const auto& instances = d.rooms[0].record.instances;
    for (size_t k = 0; k < instances.size(); ++k) {
        int32_t word = 0;
        std::memcpy(&word, image.data() + instances[k].recordOffset + 16, 4);
        EXPECT_EQ(word, instances[k].codeObject);
        EXPECT_EQ(d.codeObjects[size_t(word)], instances[k].creationCode);
    }
}

// A stretched layer's scale is the room size over the background size in double, rounded to
// a float once: a room wider than a float holds exactly must not be rounded first.
TEST_F(GameDataWalk, AStretchedLayerScalesInDoubleAndStoresAFloat) {
    SPackGame game = FixtureGame();
    game.rooms[0].width = 33554435;
    game.backgrounds[0].image = Solid(7, 16);
    std::vector<uint8_t> image = FormPack_Write(game);
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const SRoomRecord& room = GameData().rooms[0].record;
    EXPECT_EQ(room.layers[0].xscale, static_cast<float>(33554435.0 / 7.0));
    EXPECT_EQ(room.layers[0].xscale, 4793490.5f);
    EXPECT_EQ(room.layers[0].yscale, 15.0f);
}

// A zero in a room's instance or tile list is an empty slot, not a record at the start of the
// data: the instance slot keeps its place and makes nothing, the tile slot is left out, and
// the walk writes nothing into the data's head.
TEST_F(GameDataWalk, EmptySlotsOfARoomsInstanceAndTileListsReadNoRecord) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    const auto word = [&](uint64_t at) {
        uint32_t value = 0;
        std::memcpy(&value, image.data() + at, 4);
        return value;
    };
    uint64_t chunk = form_layout::kContainerHead;
    while (word(chunk) != form_layout::kRoom)
        chunk += 8 + word(chunk + 4);
    const uint32_t room = word(chunk + 8 + 4);  // the first room's record
    for (uint32_t list :
         {room + form_layout::room::kInstanceList, room + form_layout::room::kTileList})
        std::memset(image.data() + word(list) + 4, 0, 4);  // the list's first entry
    const std::vector<uint8_t> head(image.begin(), image.begin() + 64);

    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const SRoomRecord& read = GameData().rooms[0].record;
    ASSERT_EQ(read.instances.size(), 2u);
    EXPECT_EQ(read.instances[0].object, -1);
    EXPECT_EQ(read.instances[0].codeObject, -1);
    EXPECT_EQ(read.instances[1].id, 100002);
    EXPECT_TRUE(read.tiles.empty());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), image.begin()));
}

TEST_F(GameDataWalk, UnknownChunkIsLoggedTheRestReadAndTheWalkFails) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    AppendChunk(image, "ABCD", std::vector<uint8_t>(12, 0));
    AppendChunk(image, "STAT", std::vector<uint8_t>(4, 0));
    CLogCapture log;
    EXPECT_FALSE(Walk(image));
    EXPECT_TRUE(
        log.Has("Process Chunk: ABCD   12\nunknown Chunk ABCD:1145258561\n"
                "Process Chunk: STAT   4\n"));
    EXPECT_EQ(GameData().objects.size(), 5u);
}

TEST_F(GameDataWalk, DataThatDisagreesWithItsHeadLoadsNothingAndFails) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    struct SCase {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const SCase cases[] = {
        {"length word too small", [](auto& i) { i[4] -= 1; }},
        {"trailing byte", [](auto& i) { i.push_back(0); }},
        {"truncated", [](auto& i) { i.erase(i.end() - 3, i.end()); }},
        {"chunk size past the end",
         [](auto& i) { std::memset(i.data() + 12, 0xff, 3); }},  // GEN8's size word
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = image;
        c.damage(damaged);
        CLogCapture log;
        EXPECT_FALSE(Walk(damaged));
        EXPECT_TRUE(GameData().objects.empty());
    }
}

TEST_F(GameDataWalk, ZeroSizedChunkIsLoggedButNotRead) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    AppendChunk(image, "WXYZ", {});
    CLogCapture log;
    EXPECT_TRUE(Walk(image));
    EXPECT_TRUE(log.Has("Process Chunk: WXYZ   0\n"));
    EXPECT_FALSE(log.Has("unknown Chunk"));
}

TEST_F(GameDataWalk, LegacySoundSystemSkipsAudioGroups) {
    SPackGame game = FixtureGame();
    game.options.flags &= ~form_layout::options::kFlagNewAudio;
    std::vector<uint8_t> image = FormPack_Write(game);
    CLogCapture log;
    EXPECT_TRUE(Walk(image));
    EXPECT_TRUE(log.Has("Sound_Init()"));
    EXPECT_TRUE(log.Has("Process Chunk: AGRP   20\nProcess Chunk: SPRT"));
    EXPECT_TRUE(GameData().audioGroups.empty());
    EXPECT_TRUE(log.Has("Wave_Init()"));
}

TEST_F(GameDataWalk, ExtensionFunctionsKeepAtMostSixteenArgumentKinds) {
    SPackGame game = FixtureGame();
    SPackExtensionFunction many{"ext_many", 3, 1, 2, "many", {}};
    for (int k = 0; k < 20; ++k)
        many.argumentKinds.push_back(k);
    game.extensions[0].files[0].functions = {many, {"ext_none", 4, 1, 1, "none", {}}};
    std::vector<uint8_t> image = FormPack_Write(game);
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const auto& functions = GameData().extensions[0].record.files[0].functions;
    ASSERT_EQ(functions.size(), 2u);
    EXPECT_EQ(functions[0].argumentCount, 20);
    ASSERT_EQ(functions[0].argumentKinds.size(), 16u);
    EXPECT_EQ(functions[0].argumentKinds[15], 15);
    EXPECT_EQ(functions[0].externalName, "many");
    EXPECT_TRUE(functions[1].argumentKinds.empty());
}

TEST_F(GameDataWalk, ATimelineMomentWithoutAnEventLoadsWithNone) {
    std::vector<uint8_t> image = FormPack_Write(FixtureGame());
    const auto word = [&](size_t at) {
        uint32_t value = 0;
        std::memcpy(&value, image.data() + at, 4);
        return value;
    };
    size_t body = 0;
    for (size_t at = 8; at + 8 <= image.size(); at += 8 + word(at + 4)) {
        if (std::memcmp(image.data() + at, "TMLN", 4) == 0) body = at + 8;
    }
    ASSERT_NE(body, 0u);
    // The first moment's event offset: record head of 8 bytes, then {step, offset} pairs.
    const size_t eventWord = word(body + 4) + 8 + 4;
    std::memset(image.data() + eventWord, 0, 4);
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const auto& moments = GameData().timelines[0].record.moments;
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(moments[0].step, 10);
    EXPECT_EQ(moments[0].codeIndex, -1);
    EXPECT_EQ(moments[1].codeIndex, 5);
}

TEST_F(GameDataWalk, MarkedSpriteWordSetsTheMarker) {
    SPackGame game = FixtureGame();
    game.objects[0].sprite = int32_t(0x80000003u);
    game.objects[1].sprite = -1;
    std::vector<uint8_t> image = FormPack_Write(game);
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    EXPECT_EQ(GameData().objects[1].record.sprite, 3);
    EXPECT_EQ(GameData().objects[4].record.sprite, -1);
    EXPECT_NE(GameData().objectMarker, 0u);
}

}  // namespace
