// formpack's art files: pictures drawn as text replace the placeholders, frames made from
// others come out transformed, bad art is refused with its place, masks keep to the box.
#include <gtest/gtest.h>

#include "tools/formpack/manifest.h"

namespace {

// Feeds small manifests and art texts through the parser and builder in memory, then checks the
// finished frames, errors, masks and contact sheet. Each test hands its art to Build, which puts
// the shared palette in front of it and returns the game, the art book and the errors together.
// Letters turns a frame back into the palette's characters, so a picture is compared in the form
// it was drawn. The sprite records here fix the sizes, boxes and frame counts that the expected
// rows, masks and messages depend on.
const char* const kSprites =
    "[0 sA]\nsize = 4 3\nframes = 3\n"
    "[1 sB]\nsize = 4 3\nframes = 3\n"
    "[2 sC]\nsize = 4 3\nframes = 3\nbbox = 1 0 2 2\nbbox_mode = manual\n"
    "[3 sFont]\nsize = 4 3\nframes = 2\nglyphs = 32\n"
    "[4 sRound]\nsize = 4 3\nprecise = yes\n";

const char* const kPalette =
    "palette p\n"
    "k #000000\n"
    "a #ff0000   # red\n"
    "b #00ff00\n"
    "h #ffffff80\n\n";

struct SBuilt {
    bool ok = false;
    std::vector<std::string> errors;
    SPackGame game;
    SArtBook book;
};

// Parsing and building append to one error list in that order, so errors[0] is the first fault met
// in either.
SBuilt Build(const std::string& art, const char* sprites = kSprites) {
    SBuilt b;
    SManifestSet set;
    set.sprites = Manifest_Parse("sprites.txt", sprites, b.errors);
    set.backgrounds = Manifest_Parse("backgrounds.txt", "[0 bgA]\nsize = 2 2\n", b.errors);
    // The path is what messages quote, and "one" is the family the art book lists.
    set.art = {{"art/one.art", "one", std::string(kPalette) + art}};
    b.ok = Manifest_Build(set, b.game, b.errors, &b.book);
    return b;
}

// A frame as rows of the palette's letters (. transparent, ? another colour).
std::string Letters(const SPackImage& image) {
    std::string out;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
            // Clear means the whole value is 0: a pixel with alpha 0 but some colour left shows as
            // ? and fails the comparison.
            out += p == 0             ? '.'
                   : p == 0xff000000u ? 'k'
                   : p == 0xffff0000u ? 'a'
                   : p == 0xff00ff00u ? 'b'
                   : p == 0x80ffffffu ? 'h'
                                      : '?';
        }
        out += '/';
    }
    return out;
}

// In frame 2 the row kab. moves right to .kab and, with a and b exchanged, becomes .kba. What
// leaves the frame is lost, so the b of h..b is gone.
const std::string kDrawnA =
    "sprite sA\n"
    "frame\n"
    "kab.\n"
    "k...\n"
    "h..b\n"
    "\n"
    "frame from 0 mirror\n"
    "frame from 0 shift 1 0 recolour ab ba\n";

TEST(FormpackArt, ArtReplacesThePlaceholderAndFramesAreTransformed) {
    const SBuilt b = Build(kDrawnA +
                           "sprite sB from sA flip\n"
                           "sprite sC\n"
                           "frame from sA 1\n"
                           "frame from sB 0 keep ab as k\n"
                           "frame from 1 shift -1 1\n"
                           "background bgA\n"
                           "frame\n"
                           "ka\n"
                           "bk\n");
    ASSERT_TRUE(b.ok) << b.errors[0];
    const auto& s = b.game.sprites;
    EXPECT_EQ(Letters(s[0].frames[0]), "kab./k.../h..b/");
    EXPECT_EQ(Letters(s[0].frames[1]), ".bak/...k/b..h/");
    EXPECT_EQ(Letters(s[0].frames[2]), ".kba/.k../.h../");  // all pairs swap at once
    EXPECT_EQ(Letters(s[1].frames[0]), "h..b/k.../kab./");
    EXPECT_EQ(Letters(s[1].frames[2]), ".h../.k../.kba/");
    EXPECT_EQ(Letters(s[2].frames[0]), ".bak/...k/b..h/");
    // Other colours are dropped and the kept a and b drawn as k: h..b/k.../kab. leaves
    // ...k/..../.kk.
    EXPECT_EQ(Letters(s[2].frames[1]), "...k/..../.kk./");
    // One left and one down: ...k on row 0 becomes ..k. on row 1, and .kk. falls off the bottom.
    EXPECT_EQ(Letters(s[2].frames[2]), "..../..k./..../");
    EXPECT_EQ(Letters(b.game.backgrounds[0].image), "ka/bk/");
    // Pictures without art keep the placeholder in their name's colour.
    EXPECT_EQ(s[4].frames[0].pixels[5], Manifest_PlaceholderColour("sRound"));
    ASSERT_EQ(b.book.pieces.size(), 4u);
    EXPECT_EQ(b.book.pieces[3].where, "art/one.art:20");
    EXPECT_EQ(b.book.families, std::vector<std::string>{"one"});
}

TEST(FormpackArt, BadArtIsRefusedWithItsPlace) {
    // Four lines: after a sprite line at 7 it fills 8 to 11, and what follows starts at 12.
    const std::string frame3 = "frame\nkab.\nk...\nh..b\n";
    struct SCase {
        const char* what;
        std::string art;
        const char* message;
    };
    const SCase cases[] = {
        {"a row too short", "sprite sRound\nframe\nkab.\nk..\nh..b\n",
         "art/one.art:10: sRound: this row is 3 wide, its record is 4x3"},
        {"a row missing", "sprite sRound\nframe\nkab.\nk...\n",
         "art/one.art:8: sRound: this frame has 2 rows, its record is 4x3"},
        {"too few frames", "sprite sA\n" + frame3 + frame3,
         "art/one.art:7: sA: drawn with 2 frame(s), its record has 3"},
        {"unknown character", "sprite sRound\nframe\nkab.\nkz..\nh..b\n",
         "art/one.art:10: sRound: 'z' is not in palette p"},
        {"a frame from a frame not drawn yet",
         "sprite sA\n" + frame3 + "frame from 2\nframe from 0\n",
         "art/one.art:12: sA: frame from 2: only an earlier frame of the same picture (0-0)"},
        {"a frame another sprite lacks", kDrawnA + "sprite sB\nframe from sA 3\n",
         "art/one.art:16: sB: sA has no frame 3"},
        {"a frame of a sprite without art", "sprite sRound\nframe from sA 0\n",
         "art/one.art:8: sRound: sA has no art to take a frame from"},
        {"a font's sprite", "sprite sFont\n" + frame3,
         "art/one.art:7: sprite sFont has glyphs in sprites.txt and may not also have art"},
        {"no such sprite", "sprite sNone\n" + frame3,
         "art/one.art:7: sprite sNone does not exist in sprites.txt"},
        {"no such background", "background bgNone\nframe\nkk\nkk\n",
         "art/one.art:7: background bgNone does not exist in backgrounds.txt"},
        {"a sprite drawn twice", "sprite sRound\n" + frame3 + "sprite sRound\n" + frame3,
         "art/one.art:12: sprite sRound is drawn twice (also at art/one.art:7)"},
        {"a palette defined twice", "palette p\nk #000000\n",
         "art/one.art:7: palette p is defined twice (also at art/one.art:1)"},
        {"frames made from each other", "sprite sA from sB\nsprite sB from sA\n",
         "sA's are made from each other"},
        {"an unknown palette", "sprite sRound palette q\n" + frame3,
         "art/one.art:7: sRound: palette q does not exist"},
        {"an unknown transform", "sprite sB from sA spin\n",
         "art/one.art:7: unknown transform spin"},
        {"a bad colour", "palette q\nk #00zz00\n", "art/one.art:8: a colour is #rrggbb"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SBuilt b = Build(c.art);
        EXPECT_FALSE(b.ok);
        ASSERT_FALSE(b.errors.empty());
        // Only the first error is searched, so the fault under test has to be reported before any
        // that follow from it.
        EXPECT_NE(b.errors[0].find(c.message), std::string::npos) << b.errors[0];
    }
}

TEST(FormpackArt, MasksFollowTheBoxUnlessTheSpriteIsPrecise) {
    const SBuilt b = Build(kDrawnA + "sprite sRound\nframe\n.k..\nkkk.\n.k..\n");
    ASSERT_TRUE(b.ok) << b.errors[0];
    // Works for sprites up to 8 wide, whose rows are one byte each with the leftmost pixel in the
    // high bit: 0x60 gives 0110.
    const auto bits = [](const std::vector<uint8_t>& mask) {
        std::string out;
        for (uint8_t row : mask)
            for (int x = 0; x < 4; ++x)
                out += (row & (0x80 >> x)) ? '1' : '0';
        return out;
    };
    const auto a = FormPack_Masks(b.game.sprites[0]);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(bits(a[1]), "111111111111");             // the whole box, though the art is sparse
    const auto c = FormPack_Masks(b.game.sprites[2]);  // a manual box, placeholder art
    // The box 1 0 2 2 includes both ends, so columns 1 and 2 are set in all three rows.
    EXPECT_EQ(bits(c[0]), "011001100110");
    const auto round = FormPack_Masks(b.game.sprites[4]);
    EXPECT_EQ(bits(round[0]), "010011100100");  // its art's alpha
}

TEST(FormpackArt, AContactSheetShowsEveryFrameAtFourTimesItsSize) {
    const SBuilt b = Build(kDrawnA);
    ASSERT_TRUE(b.ok) << b.errors[0];
    const SPackImage sheet = Art_ContactSheet(b.book, "one");
    // sA's frames hold one red texel each; the half-white ones blend with the ground.
    size_t red = 0;
    for (uint32_t p : sheet.pixels)
        red += p == 0xffff0000u;
    // Frame 2 counts too, its red being frame 0's b recoloured. Three texels drawn 4 by 4 make 48.
    EXPECT_EQ(red, 3u * 16u);
    EXPECT_GT(sheet.width, 3 * 4 * 4);
    EXPECT_EQ(Art_ContactSheet(b.book, "other").height, 16);  // a family with nothing drawn
}

}  // namespace
