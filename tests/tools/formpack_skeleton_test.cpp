// formpack's skeletal sprites: a sprite with skeleton = name.json takes that file, the atlas
// beside it and the page the atlas names; names leading out of the data folder are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/animation/skeleton_fixture.h"
#include "tools/formpack/manifest.h"
#include "tools/formpack/texture_pages.h"

namespace fs = std::filesystem;

namespace {

// Writes a skeleton, its atlas and a page image into a temporary folder and builds one sprite from
// them, then repeats the build with paths and an atlas that must be refused. Write puts the bytes
// down as given and closes the file before it returns, so the next build reads what was just
// written. The steps share the folder and their order matters: the good atlas is overwritten only
// after the builds that use it.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

TEST(FormpackSkeleton, ASkeletalSpriteTakesItsSkeletonAtlasAndPage) {
    const fs::path dir = fs::temp_directory_path() / "delvanix_formpack_skeleton";
    fs::create_directories(dir / "art");
    Write(dir / "art" / "hero.json", skeleton_test::kSkeletonText);
    Write(dir / "art" / "hero.atlas", skeleton_test::kAtlasText);
    const std::vector<uint8_t> png = Png_Encode(skeleton_test::PageImage());
    // Made from the byte range and not as a C string, so zero bytes inside the PNG are kept.
    Write(dir / "art" / "skeleton.png", std::string(png.begin(), png.end()));
    const auto build = [&](const std::string& key, SPackGame& game,
                           std::vector<std::string>& errors) {
        SManifestSet set;
        set.root = dir.string();
        // The key is appended to a fixed record, so the skeleton line is all that differs between
        // these manifests.
        set.sprites = Manifest_Parse(
            "sprites.txt", "[0 sHero]\nsize = 40 40\norigin = 20 20\nprecise = yes\n" + key,
            errors);
        return Manifest_Build(set, game, errors);
    };
    std::vector<std::string> errors;
    SPackGame game;
    ASSERT_TRUE(build("skeleton = art/hero.json\n", game, errors)) << errors[0];
    ASSERT_EQ(game.sprites.size(), 1u);
    const SPackSprite& s = game.sprites[0];
    ASSERT_TRUE(s.skeleton.has_value());
    // The record gives a size, yet no placeholder frames are made beside the skeleton.
    EXPECT_TRUE(s.frames.empty());
    EXPECT_EQ(s.skeleton->skeletonText, skeleton_test::kSkeletonText);
    EXPECT_EQ(s.skeleton->atlasText, skeleton_test::kAtlasText);
    EXPECT_EQ(s.skeleton->page.width, 32);
    EXPECT_EQ(s.skeleton->page.pixels, skeleton_test::PageImage().pixels);

    for (const char* bad : {"skeleton = ../hero.json\n", "skeleton = /etc/hero.json\n",
                            "skeleton = art/hero.png\n", "skeleton = art/none.json\n"}) {
        errors.clear();
        SPackGame refused;
        EXPECT_FALSE(build(bad, refused, errors)) << bad;
        EXPECT_FALSE(errors.empty()) << bad;
    }
    // A page name leading out of the folder is refused too.
    Write(dir / "art" / "hero.atlas",
          "../skeleton.png\nsize: 32, 16\nred\n  xy: 0, 0\n  size: 1, 1\n");
    errors.clear();
    SPackGame outside;
    // hero.json is unchanged since the build that succeeded, so the refusal comes from the new
    // atlas.
    EXPECT_FALSE(build("skeleton = art/hero.json\n", outside, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("cannot read the atlas page ../skeleton.png"), std::string::npos)
        << errors[0];
    fs::remove_all(dir);
}

}  // namespace
