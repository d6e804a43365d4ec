// formpack's manifests: the starter data packs, and bad data is refused with a clear message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/loader/loader_fixture.h"
#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"
#include "tools/formpack/texture_pages.h"

using namespace loader_test;
namespace fs = std::filesystem;

namespace {

// Checks the packer from manifest text to data file: what it accepts must come out usable, and
// what it refuses must give a message. Text is parsed into a set, Manifest_Build resolves the
// set's names and files into a game, and FormPack_Write turns the game into bytes. Parsing and
// building collect messages in one list, while the writer and the page packer throw. The starter
// data is also compared with the file on disk, which ReadBytes returns whole, or empty if it
// cannot be opened, and is then loaded as the game would load it.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormpackManifest, StarterDataPacksAndLoadsAsTheBuildWroteIt) {
    std::vector<std::string> errors;
    const SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, errors, DELVANIX_CODE_LIST);
    SPackGame game;
    ASSERT_TRUE(Manifest_Build(set, game, errors)) << (errors.empty() ? "" : errors[0]);
    // Has to stay alive through the checks below: the coin sound is read straight from these bytes
    // at the offset the loader reports.
    std::vector<uint8_t> image = FormPack_Write(game);
    EXPECT_EQ(image, ReadBytes(DELVANIX_DATA_WIN));  // packing is reproducible

    // The loader's results are read from globals, GameData and g_GameOptions, so its state is
    // reset before this walk.
    Loader_ResetServices();
    CLogCapture log;
    ASSERT_TRUE(Walk(image));
    const SGameData& d = GameData();
    EXPECT_EQ(d.header.displayName, "Delvanix XJ");
    EXPECT_EQ(d.header.gameId, 190145715);
    EXPECT_EQ(d.header.windowWidth, 320);
    EXPECT_EQ(g_GameOptions.constants.size(), 12u);
    EXPECT_EQ(g_GameOptions.constants[6].value, "1 / 30");
    ASSERT_GT(d.objects.size(), 471u);
    EXPECT_EQ(d.objects[471].record.name, "oScreen");
    EXPECT_EQ(d.objects[14].record.parent, 13);
    EXPECT_EQ(d.objects[13].record.parent, -100);
    EXPECT_EQ(d.objects[14].record.depth, 100);
    EXPECT_EQ(d.rooms[1].record.name, "rm_dp");
    EXPECT_EQ(d.rooms[1].record.instances[0].object, 457);
    // Synthesised effects are kept in the data; music is streamed from its file.
    EXPECT_EQ(d.sounds[12].record.kind, 100);
    EXPECT_EQ(d.sounds[12].record.audioIndex, -1);
    // With at(), an audioIndex of -1 becomes a huge size_t and throws instead of reading outside
    // the list.
    const SAudioEntry& coin = d.audio.at(size_t(d.sounds[18].record.audioIndex));
    // The entry's offset lies four bytes before the WAV data, which begins with RIFF.
    EXPECT_EQ(std::memcmp(image.data() + coin.offset + 4, "RIFF", 4), 0);
}

// One case: the files to replace in a minimal valid set, and the message expected.
struct SBadCase {
    const char* what;
    // The cases fill these by position, so a text in the wrong slot would be parsed as another
    // kind of record.
    std::string objects, sprites, code, timelines, rooms;
    const char* message;
};

// A parse error goes to the caller's list and does not stop the rest of the set from being read,
// so a case can fail here or later in Manifest_Build.
SManifestSet MinimalSet(const SBadCase& c, std::vector<std::string>& errors) {
    SManifestSet set;
    set.root = fs::temp_directory_path().string();
    set.header = Manifest_Parse("header.txt", "format_version = 14\n", errors);
    set.code = Manifest_Parse("code.txt", c.code, errors);
    set.objects = Manifest_Parse("objects.txt", c.objects, errors);
    set.sprites = Manifest_Parse("sprites.txt", c.sprites, errors);
    set.timelines = Manifest_Parse("timelines.txt", c.timelines, errors);
    set.rooms = Manifest_Parse("rooms.txt", c.rooms, errors);
    return set;
}

TEST(FormpackManifest, BadDataIsRefusedWithItsPlace) {
    const std::string sprite = "[0 sBox]\nsize = 16 16\n";
    // qvs_Step is there for the timelines to name. An object's event looks for a function of its
    // own: event = Step in oA asks for qvs_Object_oA_Step_0, which this table lacks.
    const std::string code = "[0 qvs_Object_oA_Create_0]\n[1 qvs_Step]\n";
    // Lines in the messages count from 1 within each text. A box includes its right edge, so in a
    // 16-wide sprite 0 0 16 15 reaches one column too far. Timeline steps must rise strictly: 30
    // then 10 is out of order, 10 then 10 is repeated, and each has its own message.
    const SBadCase cases[] = {
        {"two objects at one index", "[3 oA]\n[3 oB]\n", sprite, code, "", "",
         "objects.txt:2: object index 3 is used twice"},
        {"one name twice", "[3 oA]\n[4 oA]\n", sprite, code, "", "",
         "object name oA is used twice"},
        {"record without an index", "[oA]\n", sprite, code, "", "",
         "objects.txt:1: a record starts with [index name]"},
        {"misspelt key", "[3 oA]\nsprit = sBox\n", sprite, code, "", "",
         "objects.txt:2: unknown key sprit"},
        {"unknown parent", "[3 oA]\nparent = oNothing\n", sprite, code, "", "",
         "objects.txt:2: object oNothing does not exist"},
        {"unknown sprite", "[3 oA]\nsprite = sNothing\n", sprite, code, "", "",
         "sprite sNothing does not exist"},
        {"event without compiled function", "[3 oA]\nevent = Step\n", sprite, code, "", "",
         "compiled function qvs_Object_oA_Step_0 does not exist"},
        {"gap in the code table", "", sprite, "[0 qvs_A]\n[2 qvs_B]\n", "", "",
         "compiled function index 1 is missing"},
        {"box outside the frame", "", "[0 sBox]\nsize = 16 16\nbbox = 0 0 16 15\n", code, "", "",
         "sprites.txt:1: sprite sBox: its bounding box is not inside 16x16"},
        {"unsorted timeline steps", "", sprite, code,
         "[0 tl]\nmoment = 30 qvs_Step\nmoment = 10 qvs_Step\n", "",
         "timelines.txt:3: timeline tl: step 10 is out of order"},
        {"repeated timeline step", "", sprite, code,
         "[0 tl]\nmoment = 10 qvs_Step\nmoment = 10 qvs_Step\n", "",
         "timelines.txt:3: timeline tl: step 10 is repeated"},
        {"instance of an unknown object", "", sprite, code, "",
         "[0 rA]\ninstance = 0 0 oNothing 100000\n", "object oNothing does not exist"},
        {"instance of object 0", "[0 oNone]\n", sprite, code, "",
         "[0 rA]\ninstance = 0 0 oNone 100000\n",
         "rooms.txt:2: object 0 is the game's \"no object\"; no room places it"},
    };
    for (const SBadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        const SManifestSet set = MinimalSet(c, errors);
        SPackGame game;
        const bool built = Manifest_Build(set, game, errors);
        // A fault may leave a message while parsing or make the build return false; only success
        // without any message is wrong here.
        EXPECT_FALSE(built && errors.empty());
        // Any message may match, so a case does not depend on the order in which errors are
        // reported.
        bool found = false;
        for (const auto& e : errors)
            found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << (errors.empty() ? "(no errors)" : errors[0]);
    }
}

TEST(FormpackManifest, SpriteArtMustMatchItsSizeAndFrames) {
    const fs::path dir = fs::temp_directory_path() / "delvanix_formpack_art";
    fs::create_directories(dir);
    const std::vector<uint8_t> png = Png_Encode(Solid(30, 16));  // two 16-wide frames need 32
    // The temporary stream closes at the end of the statement, so the whole PNG is on disk before
    // the build opens it.
    std::ofstream(dir / "strip.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::vector<std::string> errors;
    SManifestSet set;
    set.root = dir.string();
    set.sprites = Manifest_Parse("sprites.txt",
                                 "[0 sA]\nsize = 16 16\nframes = 2\nimage = strip.png\n", errors);
    SPackGame game;
    EXPECT_FALSE(Manifest_Build(set, game, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("strip.png is 30x16, its 2 frames need 32x16"), std::string::npos);

    const std::vector<uint8_t> good = Png_Encode(Solid(32, 16));
    std::ofstream(dir / "strip.png", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    // The set holds the image's name and not its pixels, so building it again reads the new strip.
    // The messages of the refused build would otherwise stay in the list.
    errors.clear();
    // A new game, so that nothing the refused build may have added can upset the sprite count
    // below.
    SPackGame ok;
    EXPECT_TRUE(Manifest_Build(set, ok, errors));
    ASSERT_EQ(ok.sprites.size(), 1u);
    EXPECT_EQ(ok.sprites[0].frames.size(), 2u);
    fs::remove_all(dir);
}

TEST(FormpackWriter, TwoRecordsAtOneIndexAreRefused) {
    SPackGame game = FixtureGame();
    game.objects[1].index = game.objects[0].index;
    // A game filled in by hand has not been through Manifest_Build's checks, so the writer keeps
    // the rule itself.
    EXPECT_THROW(FormPack_Write(game), std::runtime_error);
}

TEST(FormpackWriter, TexturePagesArePowersOfTwoAndHoldEveryImage) {
    std::vector<SPackImage> images = {Solid(48, 48, 0xff0000ffu), Solid(16, 16, 0xff00ff00u),
                                      Solid(60, 20, 0xffff0000u)};
    // These point into images, which must not grow from here on: a reallocation would leave them
    // dangling.
    std::vector<const SPackImage*> pointers;
    for (const auto& i : images)
        pointers.push_back(&i);
    const SPackedPages pages = TexturePages_Pack(pointers, 64);
    ASSERT_EQ(pages.pages.size(), 2u);  // 60x20 fits neither beside nor under the 48x48
    for (const auto& page : pages.pages) {
        // A power of two has a single bit set, so this gives 0: 64 & 63 is 0, while 48 & 47 is 32.
        EXPECT_EQ(page.width & (page.width - 1), 0);
        EXPECT_EQ(page.height & (page.height - 1), 0);
    }
    // A 48-wide image cannot fit a page limited to 32, however many pages are opened.
    EXPECT_THROW(TexturePages_Pack(pointers, 32), std::runtime_error);
    const SPackedPages big = TexturePages_Pack(pointers, 256);
    ASSERT_EQ(big.pages.size(), 1u);
    for (size_t k = 0; k < images.size(); ++k) {
        // Placements follow the order of the input. The images are solid and differ in colour, so
        // the top left texel tells which one landed there.
        const auto& p = big.placements[k];
        EXPECT_EQ(big.pages[0].pixels[size_t(p.y) * size_t(big.pages[0].width) + size_t(p.x)],
                  images[k].pixels[0]);
    }
    SPackImage decoded;
    ASSERT_TRUE(Png_Decode(Png_Encode(big.pages[0]), decoded));
    EXPECT_EQ(decoded.pixels, big.pages[0].pixels);
}

TEST(FormpackWriter, SpriteMasksAreMostSignificantBitFirst) {
    SPackGame game;
    SPackSprite s;
    s.name = "sMask";
    // Nine is the smallest width whose mask rows need a second byte.
    s.width = 9;
    s.height = 1;
    // The right edge is included, so 8 is the last of nine columns.
    s.bboxRight = 8;
    SPackImage frame = Solid(9, 1, 0);
    // Only the two ends are opaque. A mask of the whole box would make the first byte 0xff, so the
    // result also shows that this mask follows the alpha.
    frame.pixels[0] = frame.pixels[8] = 0xff000000u;
    s.frames = {frame};
    game.sprites.push_back(s);
    const std::vector<uint8_t> image = FormPack_Write(game);
    // Find the SPRT record through the reader, as its loader will.
    const CFormReader form(image.data(), image.size());
    // Chunks start at byte 8, after the FORM tag and its length. Each has a tag, a length and a
    // body, so the next one lies 8 + size further on; a failed read ends the loop too.
    uint32_t at = 8, tag = 0, size = 0, record = 0;
    while (form.U32(at, tag) && tag != form_layout::kSprt) {
        form.U32(at + 4, size);
        at += 8 + size;
    }
    // The body begins with the number of records at at + 8, then their addresses, the first at at
    // + 12.
    ASSERT_TRUE(form.U32(at + 12, record));
    uint32_t maskCount = 0;
    // One frame takes the four bytes at kFrames; the mask count follows, then the mask's bytes. A
    // second frame would move both.
    ASSERT_TRUE(form.U32(record + form_layout::sprite::kFrames + 4, maskCount));
    EXPECT_EQ(maskCount, 1u);
    uint8_t first = 0, second = 0;
    form.U8(record + form_layout::sprite::kFrames + 8, first);
    form.U8(record + form_layout::sprite::kFrames + 9, second);
    // Pixel 0 is the high bit of the first byte and pixel 8 that of the second; the opposite bit
    // order would give 0x01 twice.
    EXPECT_EQ(first, 0x80);
    EXPECT_EQ(second, 0x80);
}

}  // namespace

namespace {

TEST(FormpackManifest, ASpriteFontsFramesAreTheDesignsCharacters) {
    std::vector<std::string> errors;
    SManifestSet set;
    // glyphs = 32 makes frame 0 the character 32, so 96 frames reach 127.
    set.sprites =
        Manifest_Parse("sprites.txt", "[0 sF]\nsize = 16 16\nframes = 96\nglyphs = 32\n", errors);
    SPackGame game;
    ASSERT_TRUE(Manifest_Build(set, game, errors)) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(game.sprites[0].frames.size(), 96u);
    // Counts the texels that are not fully clear; c must lie in 32 to 127 to stay inside the frame
    // list.
    const auto lit = [&](char c) {
        int n = 0;
        for (uint32_t p : game.sprites[0].frames[size_t(c - 32)].pixels)
            n += (p >> 24) != 0;
        return n;
    };
    EXPECT_EQ(lit(' '), 0);
    EXPECT_EQ(lit('.'), 4);       // one design pixel, two texels square
    EXPECT_EQ(lit('8'), 17 * 4);  // the small design's 17 pixels
    EXPECT_NE(lit('a'), lit('A'));
    // The 5 x 8 design scaled by 2 fills the frame's height; a glyph is centred across.
    const SPackImage& dot = game.sprites[0].frames[size_t('.' - 32)];
    // At two texels to a design pixel, row 12 belongs to design row 6, where the full stop sits,
    // and row 14 to row 7, which is clear there.
    EXPECT_NE(dot.pixels[size_t(12) * 16 + 7] >> 24, 0u);
    EXPECT_EQ(dot.pixels[size_t(14) * 16 + 7] >> 24, 0u);
}

TEST(FormpackManifest, FontsAreDrawnFromThePixelDesignOrRefused) {
    struct SCase {
        const char* what;
        const char* text;
        const char* message;  // null: it builds
    };
    const SCase cases[] = {
        {"a font", "[0 fA]\nface = F\nrange = 32 127\npixel = 1 2\nspacing = 2\nheight = 13\n",
         nullptr},
        {"range outside 32 127", "[0 fA]\nrange = 20 127\n", "fonts.txt:1: font fA needs range"},
        {"no range", "[0 fA]\nface = F\n", "needs range = first last"},
        {"misspelt key", "[0 fA]\nrange = 32 127\nheigth = 6\n", "fonts.txt:3: unknown key heigth"},
        {"zero pixel", "[0 fA]\nrange = 32 127\npixel = 0 1\n", "unusable pixel or height"},
        {"two fonts at one index", "[0 fA]\nrange = 32 33\n[0 fB]\nrange = 32 33\n",
         "font index 0 is used twice"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        SManifestSet set;
        set.fonts = Manifest_Parse("fonts.txt", c.text, errors);
        SPackGame game;
        const bool built = Manifest_Build(set, game, errors);
        // Handled first because the search below needs a real string: passing null to find is
        // undefined.
        if (!c.message) {
            ASSERT_TRUE(built) << (errors.empty() ? "" : errors[0]);
            ASSERT_EQ(game.fonts.size(), 1u);
            const SPackFont& f = game.fonts[0];
            // The range includes both ends, 127 - 32 + 1 = 96, and a glyph's place is its code
            // less 32.
            ASSERT_EQ(f.glyphs.size(), 96u);
            EXPECT_EQ(f.glyphs['A' - 32].advance, 5);
            EXPECT_EQ(f.glyphs['W' - 32].advance, 6);
            EXPECT_EQ(f.glyphs['A' - 32].height, 13);
            for (const SPackGlyph& g : f.glyphs)  // every rectangle inside the image
                EXPECT_TRUE(g.x + g.width <= f.image.width && g.y + g.height <= f.image.height);
            continue;
        }
        EXPECT_FALSE(built && errors.empty());
        bool found = false;
        for (const auto& e : errors)
            found = found || e.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << (errors.empty() ? "(no errors)" : errors[0]);
    }
}

}  // namespace
