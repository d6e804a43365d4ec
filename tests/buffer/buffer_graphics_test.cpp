// The buffer builtins over surfaces and vertex buffers, through fakes of the graphics
// module, and the plain-memory copy the vertex-buffer code uses.
#include "tests/buffer/buffer_fixture.h"

namespace {

// Calls the buffer builtins by name against two fake graphics hooks and compares the bytes that
// arrive in the buffers. Surface 3 is two by two pixels, and vertex buffers 0 to 2 share the same
// 24 bytes but differ in format and frozen state. The hooks go in after the base set-up and come
// out before the base tear-down. The last test needs no hooks and calls the memory copy directly.
class BufferGraphicsTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        // Byte i holds the value i, so a copied byte tells which source offset it came from.
        for (uint8_t i = 0; i < 24; ++i)
            vertices_.push_back(i);
        SBufferGraphicsHooks hooks;
        // Each pixel repeats one byte four times, so the checks do not depend on the byte order
        // within a pixel.
        hooks.readSurface = [](int32_t id, int32_t* w, int32_t* h, std::vector<uint32_t>* px) {
            if (id != 3) return false;
            *w = 2;
            *h = 2;
            *px = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
            return true;
        };
        hooks.vertexBuffer = [this](int32_t id, SBufferVertexSource* source) {
            if (id < 0 || id > 2) return false;
            // 0: four vertices of 6 bytes; 1: frozen; 2: without a format.
            *source = {vertices_.data(), 4, id == 2 ? 0 : 6, id == 1};
            return true;
        };
        Buffer_SetGraphicsHooks(std::move(hooks));
    }
    void TearDown() override {
        // The vertex hook captured this fixture and must not outlive it.
        Buffer_SetGraphicsHooks({});
        BufferTest::TearDown();
    }
    std::vector<uint8_t> vertices_;
    Args a_;
};

TEST_F(BufferGraphicsTest, SurfacePixelsAreCopiedRowByRowWithTheirGap) {
    // With offset 1 and gap 2 the rows of 8 bytes lie at 1 to 8 and 11 to 18, so 19 of the 20
    // bytes are spanned.
    const int32_t id = Buffer_Create(20, eBufferKind_Fixed, 1);
    EXPECT_EQ(CallReal("buffer_get_surface",
                       {a_.Real(id), a_.Real(3), a_.Real(0), a_.Real(1), a_.Real(2)}),
              -1);
    const std::vector<uint8_t> bytes = Bytes(*Buffer_Get(id));
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0x11);
    EXPECT_EQ(bytes[5], 0x22);
    EXPECT_EQ(bytes[9], 0);  // the row gap
    EXPECT_EQ(bytes[11], 0x33);
    EXPECT_EQ(bytes[18], 0x44);
    // Rows that would not fit copy nothing.
    const int32_t small = Buffer_Create(15, eBufferKind_Fixed, 1);
    // The two rows need 16 bytes. The first would fit in 15, but it is not copied either.
    CallReal("buffer_get_surface",
             {a_.Real(small), a_.Real(3), a_.Real(0), a_.Real(0), a_.Real(0)});
    EXPECT_EQ(Bytes(*Buffer_Get(small)), std::vector<uint8_t>(15, 0));
    // A gap of -4 lays the second row over the first one's last pixel; one that would put a
    // row before the start copies nothing.
    const int32_t overlap = Buffer_Create(12, eBufferKind_Fixed, 1);
    // The second row starts at 8 - 4 = 4, so both rows together end at 12, exactly the size of the
    // buffer.
    CallReal("buffer_get_surface",
             {a_.Real(overlap), a_.Real(3), a_.Real(0), a_.Real(0), a_.Real(-4)});
    std::vector<uint8_t> want(12, 0);
    for (int i = 0; i < 12; ++i)
        want[size_t(i)] = i < 4 ? 0x11 : i < 8 ? 0x33 : 0x44;
    EXPECT_EQ(Bytes(*Buffer_Get(overlap)), want);
    const int32_t before = Buffer_Create(12, eBufferKind_Fixed, 1);
    // Here the second row would start at 8 - 12 = -4.
    CallReal("buffer_get_surface",
             {a_.Real(before), a_.Real(3), a_.Real(0), a_.Real(0), a_.Real(-12)});
    EXPECT_EQ(Bytes(*Buffer_Get(before)), std::vector<uint8_t>(12, 0));
}

TEST_F(BufferGraphicsTest, BuffersMadeAndFilledFromVertexBuffers) {
    const double whole = CallReal("buffer_create_from_vertex_buffer",
                                  {a_.Real(0), a_.Real(eBufferKind_Fixed), a_.Real(1)});
    // Stops the test on a failed creation, before the negative id is looked up and dereferenced.
    ASSERT_GE(whole, 0);
    EXPECT_EQ(Bytes(*Buffer_Get(static_cast<int32_t>(whole))), vertices_);
    // From vertex 2, three asked for: clipped to the two there are.
    const double part =
        CallReal("buffer_create_from_vertex_buffer_ext",
                 {a_.Real(0), a_.Real(eBufferKind_Grow), a_.Real(1), a_.Real(2), a_.Real(3)});
    ASSERT_GE(part, 0);
    EXPECT_EQ(Bytes(*Buffer_Get(static_cast<int32_t>(part))),
              std::vector<uint8_t>(vertices_.begin() + 12, vertices_.end()));
    const int32_t grow = Buffer_Create(1, eBufferKind_Grow, 1);
    // Copies one vertex, number 3, to offset 2: the buffer grows from 1 to 2 + 6 = 8 bytes, and
    // the byte at 2 is source byte 3 * 6 = 18.
    CallReal("buffer_copy_from_vertex_buffer",
             {a_.Real(0), a_.Real(3), a_.Real(1), a_.Real(grow), a_.Real(2)});
    EXPECT_EQ(Buffer_Get(grow)->Size(), 8);
    EXPECT_EQ(Buffer_Get(grow)->GetData()[2], 18);

    const std::string ext = "buffer_create_from_vertex_buffer_ext: ";
    const std::string copy = "buffer_copy_from_vertex_buffer: ";
    // Each row spoils one argument and names the message it must raise. Start vertex 4 is the
    // first one past the four there are, and buffer 99 does not exist.
    const struct {
        const char* name;
        std::vector<VMValue*> args;
        std::string message;
    } refusals[] = {
        {"buffer_create_from_vertex_buffer",
         {a_.Real(1), a_.Real(0), a_.Real(1)},
         "buffer_create_from_vertex_buffer: Can't create buffer from frozen vertex buffer."},
        {"buffer_create_from_vertex_buffer",
         {a_.Real(2), a_.Real(0), a_.Real(1)},
         "buffer_create_from_vertex_buffer: Can't create buffer from empty vertex buffer."},
        {"buffer_create_from_vertex_buffer",
         {a_.Real(0), a_.Real(0), a_.Real(0)},
         "buffer_create_from_vertex_buffer: Illegal alignment size"},
        {"buffer_create_from_vertex_buffer_ext",
         {a_.Real(0), a_.Real(0), a_.Real(1), a_.Real(0), a_.Real(0)},
         ext + "Specified number of verts invalid."},
        {"buffer_create_from_vertex_buffer_ext",
         {a_.Real(0), a_.Real(0), a_.Real(1), a_.Real(4), a_.Real(1)},
         ext + "Specified start vertex out of range."},
        {"buffer_copy_from_vertex_buffer",
         {a_.Real(9), a_.Real(0), a_.Real(1), a_.Real(grow), a_.Real(0)},
         copy + "Illegal Vertex Buffer Index"},
        {"buffer_copy_from_vertex_buffer",
         {a_.Real(0), a_.Real(0), a_.Real(1), a_.Real(99), a_.Real(0)},
         copy + "Illegal Destination Buffer Index"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        CallReal(r.name, r.args);
        EXPECT_NE(TakeError().find(r.message), std::string::npos);
    }
}

TEST_F(BufferGraphicsTest, PlainMemoryCopiesWrapWithoutGrowing) {
    const uint8_t source[] = {1, 2, 3};
    uint8_t destination[4] = {};
    // Three bytes from source offset 2 to destination offset 3, both wrapping: 3 goes to index 3,
    // then 1 and 2 go to 0 and 1. The result 2 is the offset after the last byte written.
    EXPECT_EQ(Buffer_CopyMemoryToMemory(destination, 4, source, 3, 2, 3, 3, true, true), 2);
    EXPECT_EQ(std::vector<uint8_t>(destination, destination + 4),
              (std::vector<uint8_t>{1, 2, 0, 3}));
    // Offset 4 is already the end of the four bytes, so without wrapping nothing can be placed and
    // the result is -1.
    EXPECT_EQ(Buffer_CopyMemoryToMemory(destination, 4, source, 3, 0, 3, 4, false, false), -1);
}

}  // namespace
