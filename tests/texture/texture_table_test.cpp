// The texture table (id reuse, sizes), page-entry handles and their uvs, the texture-page
// reader with its bounds and PNG checks, and page drawing with a trimmed entry.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/graphics/device/png_io.h"
#include "engine/graphics/surface.h"
#include "engine/platform/console_log.h"
#include "engine/platform/memory_manager.h"
#include "engine/texture/texture_draw.h"
#include "engine/texture/texture_table.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/loader/loader_fixture.h"

namespace {

std::vector<uint8_t> PngBytes(int w, int h, uint32_t colour) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, colour);
    auto path = std::filesystem::temp_directory_path() / "texture_table_test.png";
    EXPECT_TRUE(gfx::EncodePngFile(path.string(), px.data(), w, h));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    return bytes;
}

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    std::memcpy(b.data() + at, &v, 4);
}

// A FORM image holding a TPAG list of page entries and a TXTR chunk with the given images.
struct SPageData {
    std::vector<uint8_t> bytes;
    uint32_t tpagAt = 0, txtrAt = 0, txtrSize = 0;
    std::vector<uint32_t> entryAt;
};

SPageData MakePageData(const std::vector<std::vector<uint8_t>>& images,
                       const std::vector<int16_t>& entryPages) {
    SPageData d;
    d.bytes.assign(16, 0);
    d.tpagAt = 16;
    const uint32_t n = static_cast<uint32_t>(entryPages.size());
    d.bytes.resize(d.tpagAt + 4 + n * 4 + n * 22, 0);
    Put32(d.bytes, d.tpagAt, n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t at = d.tpagAt + 4 + n * 4 + i * 22;
        Put32(d.bytes, d.tpagAt + 4 + i * 4, at);
        const int16_t words[11] = {0, 0, 4, 4, 0, 0, 4, 4, 4, 4, entryPages[i]};
        std::memcpy(d.bytes.data() + at, words, 22);
        d.entryAt.push_back(at);
    }
    d.txtrAt = static_cast<uint32_t>((d.bytes.size() + 3) & ~size_t{3});
    const uint32_t count = static_cast<uint32_t>(images.size());
    d.bytes.resize(d.txtrAt + 4 + count * 12, 0);
    Put32(d.bytes, d.txtrAt, count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t rec = d.txtrAt + 4 + count * 4 + i * 8;
        Put32(d.bytes, d.txtrAt + 4 + i * 4, rec);
        Put32(d.bytes, rec, i & 1);  // the page flag is accepted and ignored
        size_t imageAt = (d.bytes.size() + 127) & ~size_t{127};
        d.bytes.resize(imageAt, 0);
        Put32(d.bytes, rec + 4, static_cast<uint32_t>(imageAt));
        d.bytes.insert(d.bytes.end(), images[i].begin(), images[i].end());
    }
    d.bytes.resize((d.bytes.size() + 3) & ~size_t{3}, 0);
    d.txtrSize = static_cast<uint32_t>(d.bytes.size()) - d.txtrAt;
    return d;
}

bool Load(SPageData& d) {
    return Texture_LoadChunk(d.bytes.data(), d.bytes.size(), d.txtrAt, d.txtrSize, d.tpagAt);
}

int16_t PageOf(const SPageData& d, int entry) {
    int16_t v;
    std::memcpy(&v, d.bytes.data() + d.entryAt[static_cast<size_t>(entry)] + 20, 2);
    return v;
}

class TextureTableTest : public GraphicsTest {
protected:
    void SetUp() override {
        StartDevice(64, 48);
        Texture_Init();
    }
    void TearDown() override {
        Texture_Shutdown();
        GraphicsTest::TearDown();
    }
};

TEST_F(TextureTableTest, FreedIdsAreReusedLowestFirst) {
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Texture_CreateEmpty(8, 8, false), i);
    Texture_Free(1);
    EXPECT_FALSE(Texture_Exists(1));
    EXPECT_EQ(Texture_CreateEmpty(8, 8, false), 1);
    EXPECT_EQ(Texture_CreateEmpty(8, 8, false), 4);
    Texture_Free(99);  // outside the table: nothing
    EXPECT_FALSE(Texture_Exists(-1));
}

// The table of entry pointers and each entry record are counted in the runner's memory, and
// emptying the table gives all of it back.
TEST_F(TextureTableTest, TheTableAndItsEntriesAreTheRunnersMemory) {
    const int64_t bytes = MemoryManager_TotalBytes(), blocks = MemoryManager_TotalBlocks();
    Texture_CreateEmpty(8, 8, false);
    EXPECT_EQ(MemoryManager_TotalBlocks() - blocks, 2);
    EXPECT_EQ(MemoryManager_TotalBytes() - bytes,
              static_cast<int64_t>(sizeof(STextureEntry*) + sizeof(STextureEntry)));
    Texture_CreateEmpty(8, 8, false);
    EXPECT_EQ(MemoryManager_TotalBlocks() - blocks, 3) << "the table grows in its own block";
    Texture_Shutdown();
    EXPECT_EQ(MemoryManager_TotalBlocks(), blocks);
    EXPECT_EQ(MemoryManager_TotalBytes(), bytes);
}

TEST_F(TextureTableTest, WidthIsThePartOfTheDeviceTextureCovered) {
    int plain = Texture_CreateEmpty(100, 50, false), surface = Texture_CreateEmpty(100, 50, true);
    EXPECT_FLOAT_EQ(Texture_GetWidth(plain), 0.78125f);
    EXPECT_FLOAT_EQ(Texture_GetHeight(plain), 0.78125f);
    EXPECT_FLOAT_EQ(Texture_GetWidth(surface), 1.0f);
    EXPECT_FLOAT_EQ(Texture_GetWidth(-1), 1.0f);
}

TEST_F(TextureTableTest, AlphaUploadsAreWhiteWithTheBytesAsAlpha) {
    const uint8_t alpha[6] = {0x00, 0x40, 0x80, 0xC0, 0xFF, 0x01};
    const int id = Texture_CreateFromAlpha(3, 2, alpha);
    ASSERT_GE(id, 0);
    EXPECT_FLOAT_EQ(Texture_GetWidth(id), 0.75f);  // 3 of the 4 texels of its device texture
    int w = 3, h = 2;
    const std::vector<uint32_t> read =
        Graphics_ReadTextureRegion(Texture_GetDeviceTexture(id), 0, 0, w, h);
    ASSERT_EQ(read.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(read[i], uint32_t{alpha[i]} << 24 | 0xFFFFFFu) << i;
    // A failed upload leaves its id free for the next texture.
    EXPECT_EQ(Texture_CreateFromAlpha(0, 2, alpha), -1);
    EXPECT_EQ(Texture_CreateEmpty(4, 4, false), id + 1);
}

TEST_F(TextureTableTest, CreateTellsRawPixelsFromEncodedImages) {
    std::vector<uint8_t> raw(100 * 50 * 4, 0xFF);
    int a = Texture_Create(100, 50, raw.data(), static_cast<int>(raw.size()));
    EXPECT_FLOAT_EQ(Texture_GetWidth(a), 0.78125f);  // raw pixels sit in a 128 x 64 texture
    std::vector<uint8_t> png = PngBytes(100, 50, 0xFF00FF00u);
    int b = Texture_Create(100, 50, png.data(), static_cast<int>(png.size()));
    EXPECT_FLOAT_EQ(Texture_GetWidth(b), 1.0f);  // an image is stretched over its texture
    EXPECT_NE(Texture_GetDeviceTexture(b), nullptr);
    // No pixels at all are raw pixels too: the smallest device texture, covered by nothing.
    int c = Texture_Create(0, 0, raw.data(), 0);
    ASSERT_NE(Texture_GetDeviceTexture(c), nullptr);
    EXPECT_EQ(Texture_Entry(c)->texelWidth, 1.0f);
    EXPECT_FLOAT_EQ(Texture_GetWidth(c), 0.0f);
}

TEST_F(TextureTableTest, PageHandlesAreTheirOwnNumbersWithTheEntryUVs) {
    int page = Texture_CreateEmpty(1024, 2048, false);
    TexturePageEntry e{108, 1668, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(page)};
    int64_t handle = TexturePage_Handle(&e);
    EXPECT_GT(handle, 16384);
    EXPECT_EQ(TexturePage_Handle(&e), handle);
    EXPECT_EQ(TexturePage_FromHandle(handle), &e);
    EXPECT_EQ(TexturePage_FromHandle(handle + 1), nullptr);
    EXPECT_EQ(TexturePage_FromHandle(page), nullptr);
    EXPECT_FALSE(Texture_Exists(handle));
    float uv[4];
    Texture_GetUVs(handle, uv);
    EXPECT_EQ(uv[0], 0.10546875f);
    EXPECT_EQ(uv[1], 0.814453125f);
    EXPECT_EQ(uv[2], 0.13671875f);
    EXPECT_EQ(uv[3], 0.830078125f);
    Texture_GetUVs(page, uv);  // a texture id: the whole texture
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[3], 1.0f);
}

// Scripts tell a page value from a texture id by size, so no id, however many textures the
// table holds, may be a page value's number.
TEST_F(TextureTableTest, APageValueNamesNoTextureIdHoweverManyTexturesExist) {
    int page = Texture_CreateEmpty(1024, 2048, false);
    TexturePageEntry e{108, 1668, 32, 32, 0, 0, 32, 32, 32, 32, static_cast<int16_t>(page)};
    const int64_t handle = TexturePage_Handle(&e);
    while (Texture_Count() <= 16386)
        Texture_CreateFromDevice(nullptr, 1, 1);  // live ids without device textures
    EXPECT_FALSE(Texture_Exists(handle));
    EXPECT_FLOAT_EQ(Texture_GetWidth(handle), 1.0f);
    float uv[4];
    for (const int64_t id : {int64_t{16385}, int64_t{16386}}) {
        Texture_GetUVs(id, uv);
        EXPECT_EQ(uv[0], 0.0f) << id;
        EXPECT_EQ(uv[2], 1.0f) << id;
    }
    Texture_GetUVs(handle, uv);
    EXPECT_EQ(uv[0], 0.10546875f);
}

TEST_F(TextureTableTest, LoadsPagesAndPointsEntriesAtThem) {
    int before = Texture_CreateEmpty(4, 4, false);  // page ids need not start at 0
    SPageData d =
        MakePageData({PngBytes(64, 64, 0xFF00FF00u), PngBytes(32, 16, 0xFFFF0000u)}, {1, 0, 1, 7});
    {
        loader_test::CLogCapture log;
        ASSERT_TRUE(Load(d));
        EXPECT_EQ(log.Text(), "what!!!!\n") << "one line for the one entry off the pages";
    }
    ASSERT_EQ(Texture_PageCount(), 2);
    int p0 = Texture_PageId(0), p1 = Texture_PageId(1);
    EXPECT_NE(p0, before);
    EXPECT_EQ(Texture_Entry(p1)->width, 32);
    EXPECT_EQ(Texture_Entry(p1)->height, 16);
    EXPECT_EQ(PageOf(d, 0), p1);
    EXPECT_EQ(PageOf(d, 1), p0);
    EXPECT_EQ(PageOf(d, 3), 7);  // outside the page range: left as it was
}

// An offset of 0 in the page-entry list names no entry: the bytes at the start of the data are
// not rewritten as if they were one.
TEST_F(TextureTableTest, APageEntryOffsetOfZeroIsSkipped) {
    Texture_CreateEmpty(4, 4, false);  // the page's id is then 1, not 0
    SPageData d = MakePageData({PngBytes(8, 8, 0xFF00FF00u)}, {0, 0});
    Put32(d.bytes, d.tpagAt + 4, 0);
    const std::vector<uint8_t> head(d.bytes.begin(), d.bytes.begin() + 24);
    loader_test::CLogCapture log;
    ASSERT_TRUE(Load(d));
    EXPECT_EQ(std::vector<uint8_t>(d.bytes.begin(), d.bytes.begin() + 24), head);
    EXPECT_EQ(PageOf(d, 1), Texture_PageId(0));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(TextureTableTest, RefusesTruncatedLyingOrMisplacedImages) {
    std::vector<uint8_t> good = PngBytes(16, 16, 0xFF123456u);
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    std::vector<uint8_t> lying = good;
    lying[16] = 0x7F;  // IHDR width far beyond any texture
    std::vector<uint8_t> notPng(64, 0xAB);
    const std::vector<std::vector<std::vector<uint8_t>>> cases = {
        {cut}, {cut, good}, {lying}, {notPng}};
    for (const auto& images : cases) {
        SPageData d = MakePageData(images, {0});
        EXPECT_FALSE(Load(d)) << images.size();
    }
    SPageData d = MakePageData({good}, {0});
    Put32(d.bytes, d.txtrAt + 4 + 4 + 4, static_cast<uint32_t>(d.bytes.size()) + 64);
    EXPECT_FALSE(Load(d)) << "image offset past the chunk";
    SPageData e = MakePageData({good}, {0});
    e.txtrSize -= static_cast<uint32_t>(good.size() / 2);  // chunk ends inside the image
    EXPECT_FALSE(Load(e));
}

TEST_F(TextureTableTest, TrimmedPageEntryIsDrawnAtItsTargetOffset) {
    GR_D3D_Clear(0xFF000000u, 1.0f, 7);
    std::vector<uint32_t> px(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            px[static_cast<size_t>(y) * 16 + x] = 0xFF000000u |
                                                  static_cast<uint32_t>(x * 16) << 16 |
                                                  static_cast<uint32_t>(y * 16) << 8 | 0x40;
    int page =
        Texture_CreateFromDevice(GR_Texture_CreateFromPixels(px.data(), 16, 16, nullptr), 16, 16);
    // An 8 x 8 stored block of a 16 x 16 image whose border was trimmed away.
    TexturePageEntry e{4, 4, 8, 8, 3, 2, 8, 8, 16, 16, static_cast<int16_t>(page)};
    ASSERT_TRUE(Texture_DrawPage(&e, 10, 10));
    ASSERT_TRUE(Texture_DrawPageExt(&e, 8, 8, 44, 24, 2, 2, 0, 0xFFFFFF, 1));
    // The part from the untrimmed left edge starts where the stored pixels start.
    ASSERT_TRUE(Texture_DrawPagePart(&e, 0, 2, 6, 4, 2, 30, 1, 1, 0, 0xFFFFFF, 1));
    TexturePageEntry zero = e;
    zero.targetWidth = 0;
    ASSERT_TRUE(Texture_DrawPage(&zero, 30, 40));
    EXPECT_EQ(zero.targetWidth, 1);
    EXPECT_FALSE(Texture_DrawPage(nullptr, 0, 0));
    GR_D3D_FlushBatch();
    EXPECT_EQ(Screen_GetPixel(12, 12) & 0xFFFFFF, 0u) << "trimmed border stays empty";
    EXPECT_NE(Screen_GetPixel(13, 12) & 0xFFFFFF, 0u);
    EXPECT_NE(Screen_GetPixel(20, 19) & 0xFFFFFF, 0u);
    EXPECT_EQ(Screen_GetPixel(21, 19) & 0xFFFFFF, 0u);
    EXPECT_EQ(Screen_GetPixel(4, 30) & 0xFFFFFF, 0u);
    EXPECT_NE(Screen_GetPixel(5, 30) & 0xFFFFFF, 0u);  // 3 pixels in
    EXPECT_NE(Screen_GetPixel(7, 33) & 0xFFFFFF, 0u);  // 3 wide, 4 high
    EXPECT_EQ(Screen_GetPixel(8, 33) & 0xFFFFFF, 0u);
    EXPECT_EQ(Screen_GetPixel(7, 34) & 0xFFFFFF, 0u);
    CheckGolden("texture_page_trimmed", 64, 48);
    Texture_Free(page);
}

}  // namespace
