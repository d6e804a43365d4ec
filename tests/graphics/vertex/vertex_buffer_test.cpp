// Vertex formats and vertex buffers: layouts and ids, the checked builder's element order and
// errors, growth, frozen buffers drawing what unfrozen ones draw, and bad ids refused.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/exit_codes.h"
#include "engine/base/runner_hooks.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_table.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/vertex/vertex_format.h"
#include "engine/ondo/achievement_cache.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/platform/console_log.h"
#include "engine/run/module_wiring.h"
#include "tests/graphics/d3d/d3d_fixture.h"

namespace {

// The tests call the vertex functions by their script names and check the returned numbers, the
// format or buffer behind an id, the last reported error, or the drawn frame. A format is begun,
// given elements and ended to get an id; a buffer is begun with that id, written element by
// element and ended, after which it can be submitted or frozen. The helpers make the shared
// 24-byte format, a buffer of two triangles and a frame drawn from it. Whether writers are checked
// is one global switch, so tests that turn it off turn it on again.
class VertexBufferTest : public D3DTest {
protected:
    // position 3d, colour, texcoord: 24 bytes.
    static int Format() {
        // Only one format can be under construction at a time, so the add calls take no id; the id
        // exists once the format is ended.
        Call("vertex_format_begin", {});
        Call("vertex_format_add_position_3d", {});
        Call("vertex_format_add_colour", {});
        Call("vertex_format_add_textcoord", {});
        return static_cast<int>(Call("vertex_format_end", {}));
    }
    // A fan of coloured triangles written as a list, in screen space under the 2D view.
    static int Triangles(int format) {
        const double b = Call("vertex_create_buffer", {});
        Call("vertex_begin", {b, double(format)});
        // Six corners make two separate triangles, each of them three whole vertices.
        const double corners[][2] = {{4, 4}, {40, 8}, {20, 40}, {30, 6}, {60, 20}, {44, 44}};
        const double colours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x00FFFF, 0xFF00FF};
        for (int i = 0; i < 6; ++i) {
            Call("vertex_position_3d", {b, corners[i][0], corners[i][1], 0});
            Call("vertex_colour", {b, colours[i], 1});
            Call("vertex_texcoord", {b, 0, 0});
        }
        Call("vertex_end", {b});
        return static_cast<int>(b);
    }
    static std::vector<uint32_t> Submit(int buffer, int times) {
        // Clearing and setting the view on each call gives every frame the same start, so two
        // results can be compared pixel by pixel. Repeating the submit paints the same opaque
        // triangles over themselves and must not change the picture.
        GR_D3D_Clear(0xFF201810u, 1.0f, 7);
        GR_D3D_SetView2D(0, 0, kW, kH, 0);
        for (int i = 0; i < times; ++i)
            Call("vertex_submit", {double(buffer), 4, -1});
        return Frame();
    }
};

TEST_F(VertexBufferTest, FormatLayoutAndIds) {
    const int id = Format();
    // Ids start at 16777216, which is 1 << 24, so a small number such as 5 is never taken for a
    // format.
    EXPECT_EQ(id, 16777216);
    const SVertexFormat* f = VertexFormat_Get(id);
    ASSERT_NE(f, nullptr);
    // Position is three floats (12 bytes), colour is 4 bytes and the texture coordinate two floats
    // (8), so the colour starts at 12 and the coordinate at 16.
    EXPECT_EQ(f->stride, 24);
    // Each of the three element kinds sets one bit: 1 + 2 + 4.
    EXPECT_EQ(f->mask, 7u);
    ASSERT_EQ(f->elements.size(), 3u);
    EXPECT_EQ(f->elements[1].offset, 12);
    EXPECT_EQ(f->elements[2].offset, 16);
    EXPECT_TRUE(f->declared);
    EXPECT_EQ(VertexFormat_Get(5), nullptr);
    // The first id past the one just made has no format behind it.
    EXPECT_EQ(VertexFormat_Get(16777217), nullptr);
    Call("vertex_format_begin", {});
    // A format with no elements can be ended and gets an id; its stride is 0.
    EXPECT_EQ(VertexFormat_Get(Call("vertex_format_end", {}))->stride, 0);
}

// Every 4-byte component of the 24-byte layout (six of them) is reversed in place; the
// count is cut to the vertices inside a known size, and with wrap the walk runs on past the
// end of the area from its beginning.
TEST_F(VertexBufferTest, ByteSwapReversesEachComponentWithinTheArea) {
    const SVertexFormat* f = VertexFormat_Get(Format());
    ASSERT_NE(f, nullptr);
    // With start 4 and size 40 there are 36 bytes left, which hold one vertex of 24. With wrap,
    // start 8 ends at 32 and fits in 48; start 36 swaps at 36, 40 and 44, then goes on at 0, 4 and
    // 8.
    struct SCase {
        const char* what;
        int64_t count, start, size;
        bool wrap;
        std::vector<int> swappedAt;  // first bytes of the components that were reversed
    } cases[] = {
        {"two vertices, size unknown",
         2,
         0,
         -1,
         false,
         {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44}},
        {"cut to the one vertex that fits", 2, 4, 40, false, {4, 8, 12, 16, 20, 24}},
        {"wrap without a size does nothing", 1, 0, -1, true, {}},
        {"wrap that fits takes the plain walk", 1, 8, 48, true, {8, 12, 16, 20, 24, 28}},
        {"wrapped past the end", 1, 36, 48, true, {36, 40, 44, 0, 4, 8}},
    };
    for (const SCase& c : cases) {
        // Bytes 0 to 47 are all different, so a component swapped twice, missed or swapped at the
        // wrong place makes the areas differ.
        std::vector<uint8_t> area(48), want(48);
        for (int i = 0; i < 48; ++i)
            area[static_cast<size_t>(i)] = want[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        for (int p : c.swappedAt)
            std::reverse(want.begin() + p, want.begin() + p + 4);
        VertexFormat_ByteSwap(*f, area.data(), c.count, c.start, c.size, c.wrap);
        EXPECT_EQ(area, want) << c.what;
    }
}

TEST_F(VertexBufferTest, FormatBuilderErrors) {
    struct SCase {
        std::function<void()> calls;
        const char* message;
    };
    // The order of the cases matters. The first two need no format under construction; the third
    // opens one, and the rest add to it.
    const SCase cases[] = {
        {[] { Call("vertex_format_end", {}); },
         "vertex_format_end(): Can't end format, you haven't started one yet."},
        {[] { Call("vertex_format_add_normal", {}); },
         "vertex_format_add_normal(): haven't started a new format."},
        {[] {
             // The first begin succeeds and the second is refused without closing the open format,
             // which the later cases rely on.
             Call("vertex_format_begin", {});
             Call("vertex_format_begin", {});
         },
         "vertex_format_begin(): Can't start a new format, still creating another one."},
        {[] {
             Call("vertex_format_add_custom", {7, 1});
         },
         "vertex_format_add_custom(): illegal types"},
        {[] {
             // Type 1 is accepted, so it is the usage that gets refused here.
             Call("vertex_format_add_custom", {1, 15});
         },
         "vertex_format_add_custom(): illegal usage"},
        {[] {
             // A format holds at most 32 elements, so 33 adds overrun it whatever the earlier
             // cases left in it.
             for (int i = 0; i < 33; ++i)
                 Call("vertex_format_add_normal", {});
         },
         "vertex_format_add_normal(): Too many elements"},
    };
    for (const SCase& c : cases) {
        // Cleared before each case so that an earlier message cannot pass for this one.
        Code_Error_Reset();
        c.calls();
        EXPECT_TRUE(Reported(c.message)) << c.message << " / " << CodeErrorState.lastError;
    }
    // The format under construction kept its 32 normals (and the custom colour).
    const SVertexFormat* f = VertexFormat_Get(Call("vertex_format_end", {}));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->elements.size(), 32u);
}

TEST_F(VertexBufferTest, CheckedWritersFollowTheFormatWhateverTheCallOrder) {
    const int format = Format();
    const double a = Call("vertex_create_buffer", {}), b = Call("vertex_create_buffer", {});
    Call("vertex_begin", {a, double(format)});
    Call("vertex_position_3d", {a, 1, 2, 3});
    Call("vertex_colour", {a, 0x112233, 0.5});
    Call("vertex_texcoord", {a, 0.25, 0.75});
    Call("vertex_end", {a});
    Call("vertex_begin", {b, double(format)});
    Call("vertex_texcoord", {b, 0.25, 0.75});
    Call("vertex_colour", {b, 0x112233, 0.5});
    Call("vertex_position_3d", {b, 1, 2, 3});
    Call("vertex_end", {b});
    // The pointer x is used again after later begins on the same buffer, to look at the bytes they
    // wrote.
    const SVertexBuilderBuffer *x = VertexBuffer_Get(int(a)), *y = VertexBuffer_Get(int(b));
    ASSERT_EQ(x->vertexCount, 1);
    EXPECT_EQ(Call("vertex_get_number", {b}), 1);
    // Only the first 24 bytes are compared; one vertex was written, and what lies beyond it is not
    // part of the result.
    EXPECT_TRUE(std::equal(x->data.begin(), x->data.begin() + 24, y->data.begin()));
    uint32_t colour;
    std::memcpy(&colour, x->data.data() + 12, 4);
    // 0x112233 is blue 11, green 22, red 33, stored as 0xAARRGGBB. Alpha is 0.5 x 255 = 127.5, cut
    // to 127, which is 7F.
    EXPECT_EQ(colour, 0x7F332211u);
    // The alpha is a float, as in every textured draw: just under 1/255 is byte 1.
    for (bool checked : {true, false}) {
        VertexBuilder_SetChecked(checked);
        // Beginning again starts at the first byte, so the colour is at offset 12 once more.
        // Unchecked writers append, and position followed by colour happens to be the format's own
        // order, so one offset serves both forms.
        Call("vertex_begin", {a, double(format)});
        Call("vertex_position_3d", {a, 0, 0, 0});
        // As a double this value times 255 stays below 1 and would be cut to 0. Rounded to a float
        // first it becomes the float nearest 1/255, and the product reaches 1.
        Call("vertex_colour", {a, 0xFFFFFF, std::nextafter(1.0 / 255, 0.0)});
        VertexBuilder_SetChecked(true);
        std::memcpy(&colour, x->data.data() + 12, 4);
        EXPECT_EQ(colour >> 24, 1u) << checked;
    }

    // The vertex left half written by the loop is dropped by this begin, so the first coordinate
    // below is accepted and only the second is a repeat.
    Call("vertex_begin", {a, double(format)});
    Call("vertex_texcoord", {a, 0, 0});
    Call("vertex_texcoord", {a, 0, 0});
    EXPECT_TRUE(
        Reported("VERTEX BUILDER: element already written, must write the whole vertex "
                 "first\n\n"));
    Code_Error_Reset();
    // The format has no normal, so there is no place in the vertex to put one.
    Call("vertex_normal", {a, 0, 0, 1});
    EXPECT_TRUE(Reported("VERTEX BUILDER: Vertex format does not contain selected type.\n\n"));
    Code_Error_Reset();
    // The vertex so far has only its texture coordinate, so ending must be refused.
    Call("vertex_end", {a});
    EXPECT_TRUE(Reported("vertex_end: Must finish writing vertex before end."));
}

TEST_F(VertexBufferTest, BuffersGrowByHalfAndAStride) {
    const int format = Format();
    for (bool checked : {true, false}) {
        VertexBuilder_SetChecked(checked);
        const double b = Call("vertex_create_buffer_ext", {10});
        // A request for 10 bytes still gives the smallest size, 256.
        EXPECT_EQ(Call("vertex_get_buffer_size", {b}), 256);
        Call("vertex_begin", {b, double(format)});
        // Ten vertices take 240 bytes and the eleventh needs 264, which is past 256. The size then
        // becomes 256 + 128 + 24 = 408.
        for (int i = 0; i < 11; ++i) {
            Call("vertex_position_3d", {b, 0, 0, 0});
            Call("vertex_colour", {b, 0, 1});
            Call("vertex_texcoord", {b, 0, 0});
        }
        Call("vertex_end", {b});
        // Both writer forms grow by half and a whole vertex.
        EXPECT_EQ(Call("vertex_get_buffer_size", {b}), 408) << checked;
        EXPECT_EQ(Call("vertex_get_number", {b}), 11) << checked;
    }
    VertexBuilder_SetChecked(true);
}

TEST_F(VertexBufferTest, FrozenAndDrawnTwiceEqualsUnfrozen) {
    const int format = Format();
    const int unfrozen = Triangles(format), frozen = Triangles(format);
    const std::vector<uint32_t> expected = Submit(unfrozen, 1);
    // Guards the comparisons below: two empty frames would also be equal.
    EXPECT_GT(Drawn(expected), 500);
    // Read before the freeze, because freezing empties the data the size would otherwise come
    // from.
    const double capacity = Call("vertex_get_buffer_size", {double(frozen)});
    Call("vertex_freeze", {double(frozen)});
    ASSERT_TRUE(VertexBuffer_Get(frozen)->frozen);
    EXPECT_TRUE(VertexBuffer_Get(frozen)->data.empty());
    EXPECT_EQ(Call("vertex_get_buffer_size", {double(frozen)}), capacity) << "outlives the block";
    // Drawn twice, since the second submit must find the frozen vertices still there after the
    // first.
    EXPECT_TRUE(Submit(frozen, 2) == expected);
    // A frozen buffer draws from a device buffer of its own; drawing an unfrozen one afterwards
    // must not go on reading from that.
    EXPECT_TRUE(Submit(unfrozen, 1) == expected) << "unfrozen after frozen";
}

TEST_F(VertexBufferTest, AnEmptyBufferStillStartsItsOwnBatch) {
    const int format = Format();
    const double b = Call("vertex_create_buffer", {});
    Call("vertex_begin", {b, double(format)});
    Call("vertex_end", {b});
    // Three points are left pending as another kind of primitive. Their contents are never looked
    // at, only whether they are still waiting.
    GR_D3D_ReserveVertices(kPrimPointList, nullptr, kVertexPosColour, 3);
    Call("vertex_submit", {b, 4, -1});
    int kind = -1;
    // The pending count is 0 since the submitted buffer is empty, and the kind has changed from
    // points to 4, so the old batch was closed even though nothing was added.
    EXPECT_EQ(GR_D3D_PendingVertexCount(&kind), 0);
    EXPECT_EQ(kind, 4) << "the points before it were drawn";
    GR_D3D_FlushBatch();
}

TEST_F(VertexBufferTest, BadIdsAndStatesAreRefused) {
    const int format = Format();
    // Three buffers in different states: built is ended, open is begun but not ended, and never
    // was not begun at all.
    const double built = Triangles(format);
    const double open = Call("vertex_create_buffer", {});
    Call("vertex_begin", {open, double(format)});
    const double never = Call("vertex_create_buffer", {});
    struct SCase {
        const char* name;
        std::vector<double> args;
        const char* message;
    };
    // 1e12 does not fit a 32-bit id and must be refused, not cut down to some existing slot.
    // Primitive kinds 0 and 6 are both turned down.
    const SCase cases[] = {
        {"vertex_submit", {99, 4, -1}, "vertex_submit: Illegal vertex buffer specified."},
        {"vertex_submit", {-1, 4, -1}, "vertex_submit: Illegal vertex buffer specified."},
        {"vertex_submit",
         {never, 4, -1},
         "vertex_submit: Must finish with vertex_end() before submitting."},
        {"vertex_submit", {built, 6, -1}, "vertex_submit: Primitive type error."},
        {"vertex_submit", {built, 0, -1}, "vertex_submit: Primitive type error."},
        {"vertex_begin", {built, 5}, "vertex_create_buffer: Illegal vertex format specified"},
        {"vertex_begin",
         {built, 16777216 + 7},
         "vertex_create_buffer: Illegal vertex format specified"},
        {"vertex_begin", {1e12, double(format)}, "vertex_begin: Illegal vertex buffer specified."},
        {"vertex_position_3d",
         {12345, 0, 0, 0},
         "VERTEX BUILDER: Illegal vertex buffer specified."},
        {"vertex_position_3d",
         {built, 0, 0, 0},
         "VERTEX BUILDER: Must use vertex_begin() before writing to buffer"},
        {"vertex_delete_buffer", {-3}, "vertex_delete_buffer: Invalid vertex buffer specified"},
        {"vertex_freeze", {open}, "vertex_freeze: must end the vertex builder first"},
        {"vertex_freeze", {never}, "vertex_freeze: Must finish with vertex_end() before freezing."},
        {"vertex_get_number", {500}, "vertex_get_number: specified vertex buffer doesn't exists"},
    };
    for (const SCase& c : cases) {
        Code_Error_Reset();
        // Sized before the loop takes addresses, so the vector never reallocates and the pointers
        // stay good for the call.
        std::vector<VMValue> values(c.args.size());
        std::vector<VMValue*> pointers;
        for (size_t i = 0; i < c.args.size(); ++i) {
            VMValue_SetReal(&values[i], c.args[i]);
            pointers.push_back(&values[i]);
        }
        VMValue r = CallBuiltin(c.name, pointers);
        VMValue_Free(&r);
        EXPECT_TRUE(Reported(c.message)) << c.name << ": " << CodeErrorState.lastError;
    }
    // This freeze is accepted only if the refused calls above left the buffer as it was, ended and
    // holding its six vertices.
    Call("vertex_freeze", {built});
    Code_Error_Reset();
    // A frozen buffer cannot be frozen again, and the refusal uses the same message as a bad id.
    Call("vertex_freeze", {built});
    EXPECT_TRUE(Reported("vertex_freeze: Illegal vertex buffer specified."));
    Call("vertex_delete_buffer", {built});
    EXPECT_EQ(Call("vertex_create_buffer", {}), built) << "the slot is reused";

    // The size of a missing buffer is a run error: the run ends with its exit code.
    Code_Error_Reset();
    // The call ends the process, so it runs in a child. The pattern is matched against the child's
    // stderr, which is why the console's lines are sent there.
    EXPECT_EXIT(
        {
            DebugConsole().SetSink(
                [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); });
            Call("vertex_get_buffer_size", {-1});
        },
        ::testing::ExitedWithCode(exit_code::kFatalScriptError),
        "Vertex Buffer index is out of range");
}

// The runner's graphics shut-down releases every frozen buffer's device buffer before the
// device goes.
TEST_F(VertexBufferTest, ShutDownLeavesNoDeviceVertexBuffer) {
    const int format = Format();
    const int frozen = Triangles(format);
    // A second frozen buffer shows that the release goes through the whole table and does not stop
    // at the first.
    const int other = Triangles(format);
    Call("vertex_freeze", {double(frozen)});
    Call("vertex_freeze", {double(other)});
    ASSERT_TRUE(VertexBuffer_Get(frozen)->device);
    ASSERT_TRUE(VertexBuffer_Get(other)->device);
    Runner_DefaultHooks().shutdownGraphics();
    // The buffer's entry is still found by its id after the shut-down; only its device buffer is
    // gone.
    EXPECT_FALSE(VertexBuffer_Get(frozen)->device);
    EXPECT_FALSE(VertexBuffer_Get(other)->device);
}

// The runner's shut-down frees the formats, so the next game's first format is the first id
// again rather than one past the last game's.
TEST_F(VertexBufferTest, TheRunnersShutDownFreesTheFormats) {
    const int first = Format();
    // A second format moves the next id to first + 2, so getting first again below can only come
    // from an emptied table.
    Format();
    const SRunnerHooks hooks = Runner_DefaultHooks();
    ASSERT_TRUE(hooks.freeVertexFormats);
    Call("vertex_format_begin", {});
    Call("vertex_format_add_normal", {});
    hooks.freeVertexFormats();
    EXPECT_EQ(VertexFormat_Get(first), nullptr);
    // The format still under construction is not the table's: it stays, to be ended.
    EXPECT_EQ(Call("vertex_format_end", {}), first);
    // The stride of 12 is the lone normal, three floats, so this is the new format under the old
    // id and not the 24-byte one.
    EXPECT_EQ(VertexFormat_Get(first)->stride, 12);
    EXPECT_EQ(Format(), first + 1);
}

// The device's own shut-down frees them as well, after the surfaces and before its buffers,
// and releases the frozen buffers' device buffers with them.
TEST_F(VertexBufferTest, TheDevicesShutDownFreesTheFormats) {
    Runner_InstallDrawingHooks();
    const int first = Format();
    const int frozen = Triangles(first);
    Call("vertex_freeze", {double(frozen)});
    ASSERT_TRUE(VertexBuffer_Get(frozen)->device);
    // No runner hook is called directly here; the device's shut-down has to free both by itself.
    GR_D3D_Shutdown();
    EXPECT_EQ(VertexFormat_Get(first), nullptr);
    EXPECT_FALSE(VertexBuffer_Get(frozen)->device);
}

TEST_F(VertexBufferTest, UncheckedWritersAppendInCallOrder) {
    const int format = Format();
    VertexBuilder_SetChecked(false);
    const double b = Call("vertex_create_buffer_ext", {256});
    Call("vertex_begin", {b, double(format)});
    // Two floats fill bytes 0 to 7, the colour then lands at 8 and the position at 12 to 23, which
    // adds up to one stride of 24 and so counts as a vertex.
    Call("vertex_texcoord", {b, 0.5, 0.5});  // first, whatever the format says
    Call("vertex_colour", {b, 0xFFFFFF, 2});
    Call("vertex_position_3d", {b, 1, 2, 3});
    Call("vertex_end", {b});
    VertexBuilder_SetChecked(true);
    const SVertexBuilderBuffer* x = VertexBuffer_Get(int(b));
    EXPECT_EQ(x->vertexCount, 1);
    EXPECT_EQ(x->writePosition, 24);
    float u;
    uint32_t colour;
    std::memcpy(&u, x->data.data(), 4);
    std::memcpy(&colour, x->data.data() + 8, 4);
    EXPECT_EQ(u, 0.5f);
    EXPECT_EQ(colour, 0xFFFFFFFFu) << "alpha above 1 is 255";

    // A format of no elements never completes a vertex.
    Call("vertex_format_begin", {});
    // The stride is 0 here, so a vertex count worked out from bytes written has nothing to divide
    // by.
    const double empty = Call("vertex_format_end", {});
    Call("vertex_begin", {b, empty});
    VertexBuilder_SetChecked(false);
    Call("vertex_float1", {b, 1});
    Call("vertex_float1", {b, 2});
    VertexBuilder_SetChecked(true);
    // Two floats were appended, 8 bytes, and the begin before them had put the position back to 0
    // from 24.
    EXPECT_EQ(x->writePosition, 8);
    EXPECT_EQ(Call("vertex_get_number", {b}), 0);
}

// The script's switch: an argument above 0.5 installs the unchecked writers, which append a
// texture coordinate at the write position; the checked ones put it where the format does.
TEST_F(VertexBufferTest, ReleaseModeAboveAHalfWritesUnchecked) {
    InitOndoFunctions();  // the group that holds the switch
    const int format = Format();
    // After a lone texture coordinate the unchecked writer has moved on by its 8 bytes. The
    // checked one stays at 0, because the position moves only when the whole vertex is written.
    struct SCase {
        double on;
        int32_t written;
    };
    // 0.5 itself still means checked; the value has to be greater.
    for (const SCase c : {SCase{1, 8}, SCase{0.75, 8}, SCase{0.5, 0}, SCase{0, 0}}) {
        Call("qvs_release_mode", {c.on});
        const double b = Call("vertex_create_buffer", {});
        Call("vertex_begin", {b, double(format)});
        Call("vertex_texcoord", {b, 0.5, 0.5});
        EXPECT_EQ(VertexBuffer_Get(int(b))->writePosition, c.written) << c.on;
    }
    Call("qvs_release_mode", {0});
    AchievementCache_Clear();
}

TEST_F(VertexBufferTest, BuffersMadeFromScriptBuffers) {
    const int format = Format();
    // Each byte is its offset plus 1, so the value found tells where it was read from, and 0 means
    // nothing was copied there.
    std::vector<uint8_t> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    const int32_t fixed = Buffer_Create(100, eBufferKind_Fixed, 1);
    const int32_t wrap = Buffer_Create(100, eBufferKind_Wrap, 1);
    Buffer_Get(fixed)->WriteBytes(bytes.data(), 1, 100);
    Buffer_Get(wrap)->WriteBytes(bytes.data(), 1, 100);

    const double all = Call("vertex_create_buffer_from_buffer", {double(fixed), double(format)});
    // 100 bytes hold four whole vertices of 24, 96 bytes, and the 4 left over do not count.
    EXPECT_EQ(Call("vertex_get_number", {all}), 4);
    EXPECT_EQ(Call("vertex_get_buffer_size", {all}), 256);
    // The left-over bytes are copied all the same: offset 99 is past the last whole vertex.
    EXPECT_EQ(VertexBuffer_Get(int(all))->data[99], 100);

    // One vertex from an offset: a plain buffer clamps it to its last byte and stops there, a
    // wrap buffer takes it modulo its size and reads round its end.
    struct SCase {
        int32_t buffer;
        double offset;
        std::vector<uint8_t> head;
    };
    // In the plain buffer 98 gives 99 and 100 and then stops, 500 becomes 99 and -5 becomes 0. In
    // the wrap buffer 198 becomes 98 and reads on at 0, and -1 becomes 99.
    const SCase cases[] = {
        {fixed, 98, {99, 100, 0}}, {fixed, 500, {100, 0, 0}}, {fixed, -5, {1, 2, 3}},
        {wrap, 198, {99, 100, 1}}, {wrap, -1, {100, 1, 2}},
    };
    for (const SCase& c : cases) {
        const double v = Call("vertex_create_buffer_from_buffer_ext",
                              {double(c.buffer), double(format), c.offset, 1});
        const SVertexBuilderBuffer* got = VertexBuffer_Get(int(v));
        ASSERT_NE(got, nullptr);
        // Here the size is exactly the one vertex asked for, without the least size of 256 seen
        // above.
        EXPECT_EQ(got->Capacity(), 24);
        // The count is the number asked for, even where the source ran out after one byte and the
        // rest of the vertex stayed 0.
        EXPECT_EQ(got->vertexCount, 1);
        EXPECT_TRUE(std::equal(c.head.begin(), c.head.end(), got->data.begin()))
            << c.buffer << " at " << c.offset << ": " << int(got->data[0]) << ","
            << int(got->data[1]) << "," << int(got->data[2]);
    }
    Buffer_FreeAll();
}

}  // namespace
