// The game's own art: every picture has one family, a family marked drawn is complete, art
// keeps every sprite's record and collisions, and no sprite's art is a coloured box.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "tests/test_paths.h"
#include "tools/formpack/manifest.h"

namespace {

// The families of data/art/README.md: each picture's family, and whether the family is drawn.
struct SFamilyList {
    std::map<std::string, std::string> familyOf;
    std::map<std::string, bool> drawn;
    std::vector<std::string> twice;
};

SFamilyList ReadFamilyList() {
    SFamilyList list;
    std::ifstream in(DELVANIX_DATA_DIR "/art/README.md");
    std::string line, family;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (line.rfind("### ", 0) == 0) {
            std::istringstream words(line.substr(4));
            words >> family;
            if (!family.empty() && family.back() == ':') family.pop_back();
            list.drawn[family] = line.find("drawn: yes") != std::string::npos;
            continue;
        }
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock && !family.empty();
            continue;
        }
        if (!inBlock) continue;
        std::istringstream words(line);
        std::string name;
        while (words >> name)
            if (!list.familyOf.emplace(name, family).second) list.twice.push_back(name);
    }
    return list;
}

// The real data built once with its art and once with placeholders only.
struct SBuiltData {
    SPackGame art, placeholders;
    SArtBook book;
    std::vector<std::string> errors;
    std::map<std::string, const SPackSprite*> sprite, placeholder;
    std::set<std::string> glyphs;  // drawn from the pixel font, not from art
};

const SBuiltData& Data() {
    static const SBuiltData* data = [] {
        auto* d = new SBuiltData;
        SManifestSet set = Manifest_ReadFolder(DELVANIX_DATA_DIR, d->errors, DELVANIX_CODE_LIST);
        Manifest_Build(set, d->art, d->errors, &d->book);
        for (const SManifestFile* file : {&set.sprites, &set.backgrounds})
            for (const auto& record : file->records)
                for (const auto& key : record.keys)
                    if (key.key == "glyphs") d->glyphs.insert(record.name);
        set.art.clear();
        Manifest_Build(set, d->placeholders, d->errors);
        for (const auto& s : d->art.sprites)
            d->sprite[s.name] = &s;
        for (const auto& s : d->placeholders.sprites)
            d->placeholder[s.name] = &s;
        return d;
    }();
    return *data;
}

TEST(ArtData, EveryPictureHasOneFamilyAndDrawnFamiliesAreComplete) {
    const SBuiltData& d = Data();
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    const SFamilyList list = ReadFamilyList();
    EXPECT_TRUE(list.twice.empty()) << list.twice[0] << " is listed twice in data/art/README.md";
    std::set<std::string> pictures;
    for (const auto& s : d.art.sprites)
        pictures.insert(s.name);
    for (const auto& b : d.art.backgrounds)
        pictures.insert(b.name);
    for (const auto& name : pictures)
        EXPECT_TRUE(list.familyOf.count(name)) << name << " has no family in data/art/README.md";
    for (const auto& [name, family] : list.familyOf)
        EXPECT_TRUE(pictures.count(name)) << "data/art/README.md lists " << name
                                          << ", which is neither a sprite nor a background";
    for (const SArtPiece& p : d.book.pieces) {
        const auto listed = list.familyOf.find(p.name);
        if (listed == list.familyOf.end()) continue;
        EXPECT_EQ(p.family, listed->second)
            << p.name << " is drawn at " << p.where << ", but data/art/README.md gives it to "
            << listed->second << ".art";
    }
    for (const auto& [name, family] : list.familyOf) {
        if (!list.drawn.at(family)) continue;
        EXPECT_TRUE(d.book.Find(name) || d.glyphs.count(name))
            << name << " has no art, though its family " << family
            << " is marked drawn in data/art/README.md";
    }
}

TEST(ArtData, ArtKeepsEverySpritesRecordAndItsCollisions) {
    const SBuiltData& d = Data();
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    for (const SArtPiece& p : d.book.pieces) {
        if (p.background) continue;
        SCOPED_TRACE(p.name + " (" + p.where + ")");
        const SPackSprite& a = *d.sprite.at(p.name);
        const SPackSprite& b = *d.placeholder.at(p.name);
        EXPECT_EQ(std::tie(a.width, a.height, a.originX, a.originY),
                  std::tie(b.width, b.height, b.originX, b.originY));
        EXPECT_EQ(std::tie(a.bboxLeft, a.bboxTop, a.bboxRight, a.bboxBottom, a.bboxMode),
                  std::tie(b.bboxLeft, b.bboxTop, b.bboxRight, b.bboxBottom, b.bboxMode));
        EXPECT_EQ(std::tie(a.precise, a.separateMasks, a.transparent),
                  std::tie(b.precise, b.separateMasks, b.transparent));
        EXPECT_EQ(a.frames.size(), b.frames.size());
        const auto masks = FormPack_Masks(a), before = FormPack_Masks(b);
        EXPECT_EQ(masks.size(), before.size());
        if (!a.precise) {
            EXPECT_TRUE(masks == before) << "its masks changed with its art";
        }
    }
}

// The cells of a 16-pixel grid a precise sprite's mask touches, its origin at a cell's centre
// as a bomb's lies on a floor; blocks and characters stand in those cells.
std::set<std::pair<int, int>> CellsHit(const SPackSprite& s, const std::vector<uint8_t>& mask) {
    std::set<std::pair<int, int>> cells;
    const size_t rowBytes = (size_t(s.width) + 7) / 8;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            if (!(mask[size_t(y) * rowBytes + size_t(x / 8)] & (0x80 >> (x % 8)))) continue;
            const int rx = x - s.originX + 8, ry = y - s.originY + 8;
            cells.insert({rx >= 0 ? rx / 16 : (rx - 15) / 16, ry >= 0 ? ry / 16 : (ry - 15) / 16});
        }
    return cells;
}

TEST(ArtData, PreciseSpritesHitTheSameCellsAsTheirBoxes) {
    const SBuiltData& d = Data();
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    // The check itself: a dot in place of a round blast misses the box's corner cells.
    SPackSprite dot = *d.placeholder.at("sExplosion");
    for (auto& f : dot.frames)
        for (size_t k = 0; k < f.pixels.size(); ++k)
            f.pixels[k] = k == size_t(dot.originY * dot.width + dot.originX) ? 0xff000000u : 0u;
    EXPECT_NE(CellsHit(dot, FormPack_Masks(dot)[0]),
              CellsHit(dot, FormPack_Masks(*d.placeholder.at("sExplosion"))[0]));
    for (const SArtPiece& p : d.book.pieces) {
        const auto found = d.sprite.find(p.name);
        if (p.background || !found->second->precise) continue;
        // A blast hurts in every step it overlaps from its first: each frame must reach what
        // its box reached, or what stands beside it is hit a step later or not at all.
        const auto masks = FormPack_Masks(*found->second);
        const auto before = FormPack_Masks(*d.placeholder.at(p.name));
        for (size_t f = 0; f < masks.size(); ++f)
            EXPECT_EQ(CellsHit(*found->second, masks[f]), CellsHit(*found->second, before[f]))
                << p.name << " frame " << f << " (" << p.where
                << ") hits other cells than its bounding box did";
    }
}

double Luminance(uint32_t p) {
    return 0.299 * ((p >> 16) & 0xff) + 0.587 * ((p >> 8) & 0xff) + 0.114 * (p & 0xff);
}

// Why one frame reads as a box, or empty when it does not: too few colours or too little
// contrast, filling its box (`mayFill` for terrain), or an outline that is not dark.
std::string BoxFault(const SPackSprite& s, const SPackImage& f, bool mayFill) {
    std::map<uint32_t, int> counts;
    int opaque = 0, edge = 0;
    // The cover is measured in the rectangle holding both the bounding box and the picture: a
    // collision box set inside a figure is filled by it, and that is no box.
    int left = s.bboxLeft, top = s.bboxTop, right = s.bboxRight, bottom = s.bboxBottom;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
            if (!(p >> 24)) continue;
            ++counts[p & 0xffffffu], ++opaque;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    if (opaque == 0) return "it is empty";
    int shares = 0;
    double low = 1e9, high = -1;
    for (const auto& [colour, n] : counts) {
        shares += n * 20 >= opaque;
        low = std::min(low, Luminance(colour));
        high = std::max(high, Luminance(colour));
    }
    if (shares < 3) return std::to_string(shares) + " colour(s) cover 5% or more (3 needed)";
    if (high - low < 40) return "its luminance ranges over " + std::to_string(int(high - low));
    const int box = (right - left + 1) * (bottom - top + 1);
    if (!mayFill && opaque * 100 > box * 85)
        return "it covers " + std::to_string(opaque * 100 / box) + "% of its bounding box";
    std::vector<std::pair<double, uint32_t>> byLight;
    for (const auto& [colour, n] : counts)
        byLight.push_back({Luminance(colour), colour});
    std::sort(byLight.begin(), byLight.end());
    int dark = 0;
    const auto alphaAt = [&](int x, int y) {
        return x < 0 || y < 0 || x >= f.width || y >= f.height
                   ? 1u
                   : f.pixels[size_t(y) * size_t(f.width) + size_t(x)] >> 24;
    };
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            const uint32_t p = f.pixels[size_t(y) * size_t(f.width) + size_t(x)];
            if (!(p >> 24)) continue;
            if (alphaAt(x - 1, y) && alphaAt(x + 1, y) && alphaAt(x, y - 1) && alphaAt(x, y + 1))
                continue;
            ++edge;
            dark += (p & 0xffffffu) == byLight[0].second ||
                    (byLight.size() > 1 && (p & 0xffffffu) == byLight[1].second);
        }
    if (edge > 0 && dark * 100 < edge * 60)
        return "only " + std::to_string(dark * 100 / edge) +
               "% of its pixels next to air are in its two darkest colours (60% needed)";
    return "";
}

// Pictures that fill their frames by nature: backdrops and strips stretched across a button.
const std::set<std::string> kFillsItsFrame = {"sTitleBG", "sPreButton"};
// The menu box's fill: one black by nature, so it is only checked to be black.
const std::string kBlackFill = "sBlack";

// A colour-overlay twin, drawn over its base tinted by the player's colour: light pixels where
// that colour goes and nothing else, so its only duty is to lie on its base's figure.
std::vector<std::string> TwinFaults(const SPackSprite& s, const SPackSprite& base) {
    std::vector<std::string> faults;
    bool inked = false;
    for (size_t k = 0; k < s.frames.size() && k < base.frames.size(); ++k) {
        int outside = 0;
        for (size_t i = 0; i < s.frames[k].pixels.size(); ++i) {
            const bool on = (s.frames[k].pixels[i] >> 24) != 0;
            inked = inked || on;
            outside += on && !(base.frames[k].pixels[i] >> 24);
        }
        if (outside)
            faults.push_back("frame " + std::to_string(k) + ": " + std::to_string(outside) +
                             " pixel(s) lie off " + base.name + "'s figure");
    }
    if (!inked) faults.push_back("no frame shows anything");
    return faults;
}

// Every way the sprite reads as a box; empty when it reads as a picture.
std::vector<std::string> BoxFaults(const SPackSprite& s, const std::string& family) {
    std::vector<std::string> faults;
    const bool mayFill = family == "terrain" || family == "scenes" || kFillsItsFrame.count(s.name);
    size_t failing = 0;
    const uint32_t placeholder = Manifest_PlaceholderColour(s.name) & 0xffffffu;
    for (size_t k = 0; k < s.frames.size(); ++k) {
        const std::string fault = BoxFault(s, s.frames[k], mayFill);
        if (!fault.empty()) {
            ++failing;
            faults.push_back("frame " + std::to_string(k) + ": " + fault);
        }
        for (uint32_t p : s.frames[k].pixels)
            if ((p >> 24) && (p & 0xffffffu) == placeholder) {
                faults.push_back("frame " + std::to_string(k) + " shows its placeholder's colour");
                break;
            }
    }
    // Up to one frame in ten may break the colour rules; the placeholder colour never shows.
    if (failing * 10 <= s.frames.size())
        faults.erase(std::remove_if(faults.begin(), faults.end(),
                                    [](const std::string& f) {
                                        return f.find("placeholder") == std::string::npos;
                                    }),
                     faults.end());
    if (s.frames.size() > 1) {
        bool differ = false;
        for (size_t k = 1; k < s.frames.size() && !differ; ++k)
            for (size_t i = 0; i < s.frames[k].pixels.size() && !differ; ++i)
                differ = (s.frames[k].pixels[i] >> 24) != (s.frames[0].pixels[i] >> 24);
        if (!differ) faults.push_back("every frame has the same alpha: nothing moves");
    }
    return faults;
}

// The base of a colour twin ("sStandLeftCol" of "sStandLeft") when the name is one and its base
// has art: the game draws the twin over its base tinted with the player's colour, so the twin
// is judged with its base, not as a picture of its own.
const SPackSprite* TwinBase(const SBuiltData& d, const std::string& name) {
    const std::string suffix = "Col";
    if (name.size() <= suffix.size() || name.compare(name.size() - 3, 3, suffix) != 0)
        return nullptr;
    const std::string base = name.substr(0, name.size() - 3);
    return d.book.Find(base) ? d.sprite.at(base) : nullptr;
}

TEST(ArtData, EverySpriteWithArtIsNotABox) {
    const SBuiltData& d = Data();
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    // The check itself: the placeholder is a box.
    EXPECT_FALSE(BoxFaults(*d.placeholder.at("sHeart"), "interface").empty());
    for (const SArtPiece& p : d.book.pieces) {
        if (p.background) continue;
        const SPackSprite& s = *d.sprite.at(p.name);
        if (p.name == kBlackFill) {
            bool black = true;
            for (const SPackImage& f : s.frames)
                for (uint32_t px : f.pixels)
                    black = black && (!(px >> 24) || !(px & 0xffffffu));
            EXPECT_TRUE(black) << p.name << " (" << p.where << ") is not all black";
            continue;
        }
        const bool twin = p.name.size() > 3 && p.name.compare(p.name.size() - 3, 3, "Col") == 0 &&
                          d.sprite.count(p.name.substr(0, p.name.size() - 3));
        const std::vector<std::string> faults =
            twin ? TwinFaults(s, *d.sprite.at(p.name.substr(0, p.name.size() - 3)))
                 : BoxFaults(s, p.family);
        for (const std::string& fault : faults)
            ADD_FAILURE() << p.name << " (" << p.where << ") " << fault;
    }
}

// Why a colour twin frame does not tint only its base's inside, or empty when it does: each
// of its pixels lies on an opaque pixel of the base that is not next to air (so the figure's
// dark outline stays untinted) and is not dark (a tint of a dark grey shows little colour).
// `shown` counts the twin's pixels: a frame may hide the clothes, but not every frame.
std::string TwinFault(const SPackImage& twin, const SPackImage& base, int& shown) {
    const auto opaque = [&](int x, int y) {
        return x < 0 || y < 0 || x >= base.width || y >= base.height ||
               (base.pixels[size_t(y) * size_t(base.width) + size_t(x)] >> 24) != 0;
    };
    for (int y = 0; y < twin.height; ++y)
        for (int x = 0; x < twin.width; ++x) {
            const uint32_t p = twin.pixels[size_t(y) * size_t(twin.width) + size_t(x)];
            if (!(p >> 24)) continue;
            ++shown;
            const std::string at = " at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (!opaque(x, y)) return "it shows where its base is transparent" + at;
            if (!(opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                return "it covers its base's outline" + at;
            if (Luminance(p) < 96) return "it is dark" + at;
        }
    return "";
}

TEST(ArtData, ColourTwinsTintTheInsideOfTheirBase) {
    const SBuiltData& d = Data();
    ASSERT_TRUE(d.errors.empty()) << d.errors[0];
    // The check itself: a base used as its own twin covers its outline.
    const SPackSprite& stand = *d.sprite.at("sStandLeft");
    int shown = 0;
    EXPECT_NE(TwinFault(stand.frames[0], stand.frames[0], shown), "");
    int twins = 0;
    for (const SArtPiece& p : d.book.pieces) {
        const SPackSprite* base = TwinBase(d, p.name);
        if (p.background || !base) continue;
        ++twins;
        const SPackSprite& twin = *d.sprite.at(p.name);
        ASSERT_EQ(twin.frames.size(), base->frames.size()) << p.name;
        shown = 0;
        for (size_t k = 0; k < twin.frames.size(); ++k) {
            const std::string fault = TwinFault(twin.frames[k], base->frames[k], shown);
            EXPECT_EQ(fault, "") << p.name << " (" << p.where << ") frame " << k;
        }
        EXPECT_GT(shown, 0) << p.name << " (" << p.where << ") is empty in every frame";
    }
    EXPECT_GT(twins, 0);
}

}  // namespace
