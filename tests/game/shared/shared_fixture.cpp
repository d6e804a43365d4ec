// The shared scripts' test fixture: test room, scripts by name and builtin recorders.
#include "tests/game/shared/shared_fixture.h"

#include <cstring>

#include "engine/code/code_function.h"
#include "engine/script/script_table.h"
#include "game/resource_index.h"

namespace game_test {
namespace {

// Shared by the recorders and the fixture's readers: RecordCall appends here, and Primitives,
// Rectangles and Pixels are each derived from it afresh on every call. It is file-level because a
// builtin is a plain function with no fixture to reach, so TearDown has to empty it between tests.
std::vector<SBuiltinCall> g_recorded;
// The implementations the recorders stand in for, put back when the test ends.
std::vector<std::pair<int, TBuiltinFunction>> g_replaced;

CODE_BUILTIN(RecordCall) {
    // One function serves every recorded builtin, so the call is told apart only by the name of
    // the builtin now running.
    SBuiltinCall call{CurrentBuiltin ? CurrentBuiltin->name : "", {}, {}};
    for (int k = 0; k < argc; ++k) {
        call.args.push_back(VMValue_AsNumber(&args[k], 0));
        // Both lists get one entry per argument, so texts[k] and args[k] describe the same
        // argument.
        call.texts.push_back(args[k].Kind() == KIND_STRING && args[k].str ? args[k].str : "");
    }
    g_recorded.push_back(std::move(call));
}

}  // namespace

void SharedScriptsTest::TearDown() {
    // The real functions go back before g_replaced is cleared and before the base teardown, which
    // therefore runs with the real builtins.
    for (const auto& [id, function] : g_replaced)
        if (id < BuiltinFunctionCount) BuiltinFunctions[id].function = function;
    g_replaced.clear();
    g_recorded.clear();
    GameHarness::TearDown();
}

void SharedScriptsTest::StartRoom(int width, int height,
                                  const std::function<void(SPackGame&)>& edit) {
    StartEdited([&](SPackGame& game) {
        SPackRoom room;
        // The room is appended, so its index is the old room count and the existing rooms keep
        // theirs.
        room.index = int(game.rooms.size());
        room.name = "rSharedTest";
        room.width = width;
        room.height = height;
        room.flags = 1;  // views on
        for (int v = 0; v < 2; ++v) {
            room.views[size_t(v)].visible = true;
            room.views[size_t(v)].viewW = 320;
            room.views[size_t(v)].viewH = 240;
            room.views[size_t(v)].portW = 320;
            room.views[size_t(v)].portH = 240;
        }
        room.instances.push_back({0, 0, res::object::dp, 200000});
        room.instances.push_back({0, 0, res::object::oGlobals, 200001});
        game.rooms.push_back(room);
        // Being first in the room order makes this the room the game starts in.
        game.header.roomOrder.insert(game.header.roomOrder.begin(), room.index);
        // Runs last, so `edit` can also change the test room, which is game.rooms.back() by now.
        if (edit) edit(game);
    });
    // The room's first frame runs before the globals are set, so whatever it writes to them is
    // overwritten.
    Frames(1);
    SetRunGlobals();
    self_ = Create(res::object::oFrill, 0, 0);
    ASSERT_NE(self_, nullptr);
}

// The globals these scripts read that a run sets before them (the start-up and run-reset
// scripts set them in the game); other plain variables read 0 until written.
void SharedScriptsTest::SetRunGlobals() {
    SetPlayerGlobals();
    gm::SetGlobal("currLevel", 1);
    gm::SetGlobal("dp_single", 1);
    gm::SetGlobal("hex", "0123456789abcdef");
    gm::SetGlobal("message", "");
    gm::SetGlobal("message2", "");
    // Arrays by player stash, as the start-up makes them: game code indexes them.
    for (const char* name :
         {"hasCape", "hasJetpack", "hasGloves", "hasMitt", "hasSpringShoes", "hasSpikeShoes",
          "hasStickyBombs", "hasCompass", "useColor", "dp_color"})
        for (int stash = 0; stash < 3; ++stash)
            gm::SetGlobal(name, 0, stash);
}

gm::Value SharedScriptsTest::Run(const char* script, CObjectInstance* self,
                                 std::initializer_list<gm::Value> args) {
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    const int index = Script_IndexOf(script);
    EXPECT_GE(index, 0) << "no script " << script;
    return gm::Script(self, self, index, args);
}

void SharedScriptsTest::Record(std::initializer_list<const char*> builtins) {
    for (const char* name : builtins) {
        int id = -1;
        for (int k = 0; k < BuiltinFunctionCount; ++k)
            if (std::strcmp(BuiltinFunctions[k].name, name) == 0) {
                id = k;
                break;
            }
        ASSERT_GE(id, 0) << "no builtin " << name;
        // The old function must be saved before the next line overwrites it, as TearDown has no
        // other source for it.
        g_replaced.emplace_back(id, BuiltinFunctions[id].function);
        BuiltinFunctions[id].function = RecordCall;
    }
}

// This is the live list, not a copy: a test may clear it between two draws, and a held reference
// sees later calls.
std::vector<SBuiltinCall>& SharedScriptsTest::Recorded() {
    return g_recorded;
}

// A begin opens a primitive and each draw_vertex joins the latest one; vertices before the first
// begin are dropped. Both builtins must have been passed to Record for anything to appear here.
std::vector<SharedScriptsTest::SPrimitive> SharedScriptsTest::Primitives() {
    std::vector<SPrimitive> primitives;
    for (const SBuiltinCall& call : g_recorded) {
        if (call.name == "draw_primitive_begin")
            primitives.push_back({int(call.args.at(0)), {}});
        else if (call.name == "draw_vertex" && !primitives.empty())
            primitives.back().vertices.emplace_back(call.args.at(0), call.args.at(1));
    }
    return primitives;
}

std::vector<std::vector<double>> SharedScriptsTest::Rectangles() {
    std::vector<std::vector<double>> rectangles;
    for (const SPrimitive& p : Primitives()) {
        EXPECT_EQ(p.kind, 4);
        EXPECT_EQ(p.vertices.size(), 6u);
        if (p.vertices.size() != 6) continue;
        // Vertices 0 and 2 are taken as opposite corners: (2, 3) and (5, 7) give {2, 3, 5, 7}.
        rectangles.push_back(
            {p.vertices[0].first, p.vertices[0].second, p.vertices[2].first, p.vertices[2].second});
    }
    return rectangles;
}

// A rectangle {4, 9, 5, 10} becomes the pixel (4, 9). One of another size fails the test but is
// still listed, so the order stays readable.
std::vector<std::pair<double, double>> SharedScriptsTest::Pixels() {
    std::vector<std::pair<double, double>> pixels;
    for (const std::vector<double>& r : Rectangles()) {
        EXPECT_EQ(r[2] - r[0], 1) << "not a one-pixel square";
        EXPECT_EQ(r[3] - r[1], 1) << "not a one-pixel square";
        pixels.emplace_back(r[0], r[1]);
    }
    return pixels;
}

}  // namespace game_test
