// The buffer builtins: ids and their reuse, argument and type errors with their texts,
// typed access through scripts, and the file builtins.
#include "engine/save/save_services.h"
#include "tests/buffer/buffer_fixture.h"

namespace {

// Calls the buffer builtins by name and checks their answers against the buffer table, the save
// area and the texts of the error reports. Buffers pass between calls as ids of slots in one
// shared table, so the order of creations in a test fixes the ids it can expect. TakeError empties
// the last report, which ties a message to the calls made since it was last taken. Several checks
// go past the builtins to Buffer_Get to see the object itself.
TEST_F(BufferTest, IdsAreSlotsReusedAfterDeletion) {
    Args a;
    const double first =
        CallReal("buffer_create", {a.Real(8), a.Real(eBufferKind_Grow), a.Real(1)});
    const double second =
        CallReal("buffer_create", {a.Real(8), a.Real(eBufferKind_Fast), a.Real(1)});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NE(dynamic_cast<CBufferFast*>(Buffer_Get(1)), nullptr);
    // Two buffers exist, yet the length is 32: it counts slots, used or not.
    EXPECT_EQ(Buffer_TableLength(), 32);
    CallReal("buffer_delete", {a.Real(first)});
    EXPECT_EQ(Buffer_Get(0), nullptr);
    // The freed slot 0 is taken again before the unused slots after 1.
    EXPECT_EQ(CallReal("buffer_create", {a.Real(4), a.Real(0), a.Real(1)}), first);
    // Deleting what names no buffer is silent.
    CallReal("buffer_delete", {a.Real(77)});
    EXPECT_EQ(TakeError(), "");
    // A buffer in use stays.
    Buffer_Get(1)->AddUse();
    CallReal("buffer_delete", {a.Real(1)});
    EXPECT_NE(TakeError().find("Cannot delete buffer, it's in use"), std::string::npos);
    EXPECT_NE(Buffer_Get(1), nullptr);
    // Gives back the use taken by hand above, so the buffer isn't left marked as in use when
    // TearDown frees the table.
    Buffer_Get(1)->ReleaseUse();
}

TEST_F(BufferTest, BuiltinErrorsReportTheirTexts) {
    Args a;
    // The table is empty, so this is id 0; the indexes 9, 8, 5 and -1 used below name no buffer.
    const double b = CallReal("buffer_create", {a.Real(4), a.Real(0), a.Real(1)});
    // The result alone doesn't mark a failure: buffer_read and buffer_copy answer 0 here, which is
    // also what a successful write gives. Each row therefore names the text it expects as well.
    const struct {
        const char* name;
        std::vector<VMValue*> args;
        double result;
        const char* message;
    } cases[] = {
        {"buffer_create", {a.Real(0), a.Real(0), a.Real(1)}, -1, "buffer_create: Illegal size"},
        {"buffer_create",
         {a.Real(16), a.Real(0), a.Real(2000)},
         -1,
         "buffer_create: Illegal alignment size"},
        {"buffer_create",
         {a.Real(16), a.Text("0"), a.Real(1)},
         -1,
         "buffer_create: Illegal argument type"},
        {"buffer_create", {a.Real(16), a.Real(0)}, -1, "buffer_create: Illegal argument count"},
        {"buffer_write", {a.Real(b), a.Real(11), a.Real(5)}, -1, "Wrong qvs type for buffer type"},
        {"buffer_write", {a.Real(b), a.Real(1), a.Text("x")}, -1, "Wrong qvs type for buffer type"},
        {"buffer_write", {a.Real(9), a.Real(1), a.Real(1)}, -1, "Illegal Buffer Index"},
        {"buffer_tell", {a.Real(-1)}, -1, "Illegal Buffer Index"},
        {"buffer_read", {a.Real(b)}, 0, "Illegal argument count"},
        {"buffer_copy",
         {a.Real(b), a.Real(0), a.Real(1), a.Real(5), a.Real(0)},
         0,
         "Illegal Source Buffer Index"},
        {"buffer_copy",
         {a.Real(b), a.Real(0), a.Real(1), a.Real(b), a.Real(0)},
         0,
         "Source and Destination buffers can't be the same"},
        {"buffer_load", {a.Text("absent.bin")}, -1, "Cannot load buffer file"},
        {"buffer_load", {a.Real(1)}, -1, "Illegal argument type"},
        {"buffer_get_address", {a.Real(8)}, -1, "buffer_get_address: Illegal Buffer Index"},
        {"buffer_get_surface",
         {a.Real(b), a.Real(0), a.Real(0), a.Real(0), a.Real(0)},
         -1,
         "Error in buffer_get_surface(): surface does not exist"},
        {"buffer_set_surface",
         {a.Real(b), a.Real(0), a.Real(0), a.Real(0), a.Real(0)},
         -1,
         "Error in buffer_set_surface(): Not yet implemented."},
        {"buffer_create_from_vertex_buffer",
         {a.Real(0), a.Real(0), a.Real(1)},
         -1,
         "buffer_create_from_vertex_buffer: Specified vertex buffer doesn't exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.message);
        EXPECT_EQ(CallReal(c.name, c.args), c.result);
        // Taking the text also empties it, so a later row that reports nothing can't pass on this
        // one's message.
        const std::string error = TakeError();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Mistakes in arguments are ordinary errors, unlike the unknown kind in the next test,
        // which is fatal.
        EXPECT_EQ(error.find("FATAL"), std::string::npos);
    }
}

TEST_F(BufferTest, AnUnknownKindIsFatal) {
    Args a;
    // Lets the fatal error return to the test, which then reads it from errorFlag.
    CodeErrorState.suppressed = true;
    EXPECT_EQ(CallReal("buffer_create", {a.Real(16), a.Real(7), a.Real(1)}), -1);
    EXPECT_TRUE(CodeErrorState.errorFlag);
    // The refused call must not leave a buffer behind in the first slot.
    EXPECT_EQ(Buffer_Get(0), nullptr);
}

TEST_F(BufferTest, ScriptsWriteReadPeekAndSeek) {
    Args a;
    const double b = CallReal("buffer_create", {a.Real(2), a.Real(eBufferKind_Grow), a.Real(4)});
    EXPECT_EQ(CallReal("buffer_write", {a.Real(b), a.Real(1), a.Real(65)}), 0);
    // The alignment is 4: the first write ends at 1, so this value starts at 4 and fills four
    // bytes, which puts the position at 8. Offsets 1 to 3 are padding.
    EXPECT_EQ(CallReal("buffer_write", {a.Real(b), a.Real(5), a.Real(7)}), 0);
    EXPECT_EQ(CallReal("buffer_tell", {a.Real(b)}), 8);
    EXPECT_EQ(CallReal("buffer_write", {a.Real(b), a.Real(11), a.Text("delve")}), 0);
    // The text starts at 8 and its five letters end well before 16, so the size is the room the
    // buffer has grown to and not the length written.
    EXPECT_EQ(CallReal("buffer_get_size", {a.Real(b)}), 16);
    EXPECT_EQ(CallReal("buffer_seek", {a.Real(b), a.Real(0), a.Real(4)}), 4);
    // Reading 7 from offset 4 moves the position on to 8, where the text read next begins.
    EXPECT_EQ(CallReal("buffer_read", {a.Real(b), a.Real(5)}), 7);
    EXPECT_EQ(CallText("buffer_read", {a.Real(b), a.Real(11)}), "delve");
    EXPECT_EQ(CallReal("buffer_peek", {a.Real(b), a.Real(0), a.Real(1)}), 65);
    // Offset 1 lies in the padding. Poke writes there without rounding up to the alignment, so the
    // first two bytes become 65 and 66, the "AB" that is digested and encoded below.
    CallReal("buffer_poke", {a.Real(b), a.Real(1), a.Real(1), a.Real(66)});
    EXPECT_EQ(CallText("buffer_md5", {a.Real(b), a.Real(0), a.Real(2)}),
              "b86fc6b051f63d73de262d4c34e3a0a9");  // MD5 of "AB"
    EXPECT_EQ(CallText("buffer_base64_encode", {a.Real(b), a.Real(0), a.Real(2)}), "QUI=");
    EXPECT_EQ(CallReal("buffer_sizeof", {a.Real(9)}), 8);
    // Called without CallReal, which would turn a pointer result into -999.
    VMValue address = CallBuiltin("buffer_get_address", {a.Real(b)});
    EXPECT_EQ(address.Kind(), KIND_PTR);
    EXPECT_EQ(address.ptr, Buffer_Get(0)->GetData());
    // A fast buffer refuses other types with its own answer.
    const double fast = CallReal("buffer_create", {a.Real(4), a.Real(eBufferKind_Fast), a.Real(1)});
    // The answer is -4 and not the -1 that BuiltinErrorsReportTheirTexts expects for a value of
    // the wrong type.
    EXPECT_EQ(CallReal("buffer_write", {a.Real(fast), a.Real(2), a.Real(1)}), -4);
}

TEST_F(BufferTest, FileAndBase64BuiltinsMakeNewBuffers) {
    Args a;
    const double b = CallReal("buffer_create", {a.Real(3), a.Real(0), a.Real(1)});
    CallReal("buffer_fill", {a.Real(b), a.Real(0), a.Real(1), a.Real(9), a.Real(3)});
    CallReal("buffer_save", {a.Real(b), a.Text("nine.bin")});
    EXPECT_EQ(ReadSaved("nine.bin"), (std::vector<uint8_t>{9, 9, 9}));
    const double loaded = CallReal("buffer_load", {a.Text("nine.bin")});
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(Bytes(*Buffer_Get(static_cast<int32_t>(loaded))), (std::vector<uint8_t>{9, 9, 9}));
    const double decoded = CallReal("buffer_base64_decode", {a.Text("CQkJ")});
    ASSERT_GE(decoded, 0);
    // "CQkJ" encodes three bytes of 9, yet the size is 7: a decoded buffer carries zero bytes
    // after its data, so Size() isn't the decoded length.
    EXPECT_EQ(Buffer_Get(static_cast<int32_t>(decoded))->Size(), 7);
    CallReal("buffer_load_partial",
             {a.Real(b), a.Text("nine.bin"), a.Real(0), a.Real(1), a.Real(2)});
    CallReal("buffer_save_ext", {a.Real(b), a.Text("../escape.bin"), a.Real(0), a.Real(1)});
    // One step up from the save folder is root_, so that is where an escaped file would turn up.
    EXPECT_FALSE(std::filesystem::exists(root_ / "escape.bin"));
}

TEST_F(BufferTest, TheSavedGameLookupReachesTheTable) {
    // Emptied first, so the lookup found below can only come from Save_InstallBufferTable.
    Save_Services().buffer = nullptr;
    Save_InstallBufferTable();
    const int32_t id = Buffer_Create(4, eBufferKind_Grow, 1);
    // Stops the test here if nothing was installed, since the next lines call the lookup.
    ASSERT_TRUE(Save_Services().buffer);
    EXPECT_EQ(Save_Services().buffer(id), Buffer_Get(id));
    // Only one buffer exists, so the next id names an empty slot and the lookup answers null.
    EXPECT_EQ(Save_Services().buffer(id + 1), nullptr);
    Save_Services().buffer = nullptr;
}

}  // namespace
