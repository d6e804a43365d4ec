// The template sets keep the format and the shapes their draws rely on: 80 codes, markers whose
// blocks stay inside the room, and the doors, open tops and floor gaps of each cave set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/templates/template_sets.h"

namespace {

using rooms::TemplateSet;

// Checks the template tables as plain text, without building a level. The first test walks a list
// pairing sets with a name and a marker letter, compares the listed sizes, then measures each
// string and the blocks its markers would lay over it. The second test looks only at the cave sets
// and ties door codes, top row and bottom row to a string's place in its set. Inserting or
// reordering templates therefore changes which rule a string is held to.
struct Named {
    const char* name;
    const TemplateSet* set;
    // Left at zero, the letters V, F and r count as ordinary codes with no block.
    char extra = 0;  // the area's fourth marker
};

// A mirrored text comes right after its original, so a counter run over this list numbers texts,
// not templates: one mirrored entry shifts all that follow by one.
std::vector<std::string> Texts(const TemplateSet& set) {
    std::vector<std::string> texts;
    for (const rooms::Template& t : set) {
        texts.emplace_back(t.text);
        if (t.mirrored) texts.emplace_back(t.mirrored);
    }
    return texts;
}

// Rows count from 0, so row 7 is the last, codes 70 to 79. A text shorter than row * 10 makes
// substr throw.
std::string Row(const std::string& text, int row) {
    return text.substr(size_t(row) * 10, 10);
}

// Markers start their block where it fits in the rows below and to the right; a marker inside
// an earlier block is overwritten and does not count. `extra` is the area's own marker, and
// `wrapAllowed` names the one room whose marker is meant to run across the row's end.
void ExpectMarkersFit(const std::string& where, const std::string& text, char extra,
                      bool wrapAllowed) {
    // The 40 spare cells take blocks that hang over the end: a V on the last code, 79, marks up to
    // 79 + 30 + 4 = 113, below 120.
    std::vector<bool> covered(text.size() + 40, false);
    for (size_t p = 0; p < text.size(); ++p) {
        // The row counts from 0 and the column from 1, which is why the two limits below differ in
        // form.
        const int row = int(p / 10), column = int(p % 10) + 1;
        const char c = text[p];
        int width = 0, rows = 3;
        if (c == '5' || c == '6' || c == '8') width = 5;
        if (c == extra && c == 'V') width = 5, rows = 4;
        if (c == extra && c == 'F') width = 3;
        if (c == extra && c == 'r') width = 4;
        // Reading order matters here: a block is marked before the scan gets to the codes it
        // covers.
        if (!width || covered[p]) continue;
        for (int r = 0; r < rows; ++r)
            for (int w = 0; w < width; ++w)
                covered[p + size_t(r * 10 + w)] = true;
        // A three-row block may start at row 5 at the latest (5 + 3 = 8), a four-row V at row 4.
        EXPECT_LE(row + rows, 8) << where << " at " << p + 1;
        if (!wrapAllowed) {
            // A 5 at index 36 sits in column 7 and would end in column 7 + 5 - 1 = 11, so it
            // fails; column 6 is the last that fits.
            EXPECT_LE(column + width - 1, 10) << where << " at " << p + 1;
        }
    }
}

TEST(TemplateSets, EveryTemplateHasEightyCodesAndMarkersThatFit) {
    const rooms::CaveSets& cave = rooms::Cave();
    const rooms::JungleSets& jungle = rooms::Jungle();
    const rooms::MarketSets& market = rooms::Market();
    const rooms::IceSets& ice = rooms::Ice();
    const rooms::YetiSets& yeti = rooms::Yeti();
    const rooms::TempleSets& temple = rooms::Temple();
    const rooms::BossSets& boss = rooms::Boss();
    const Named sets[] = {
        {"cave entrance", &cave.entrance},
        {"cave exit", &cave.exit},
        {"cave side", &cave.side},
        {"cave side-to-side", &cave.sideToSide},
        {"cave from above", &cave.fromAbove},
        {"cave drop", &cave.drop},
        {"cave shop", &cave.shop},
        {"cave dice", &cave.dice},
        {"cave kissing", &cave.kissing},
        {"jungle entrance", &jungle.entrance, 'V'},
        {"jungle exit", &jungle.exit, 'V'},
        {"jungle side", &jungle.side, 'V'},
        {"jungle corridor", &jungle.corridor, 'V'},
        {"jungle from above", &jungle.fromAbove, 'V'},
        {"jungle drop", &jungle.drop, 'V'},
        {"jungle shop", &jungle.shop, 'V'},
        {"jungle dice", &jungle.dice, 'V'},
        {"jungle kissing", &jungle.kissing, 'V'},
        {"jungle underwater", &jungle.underwater, 'V'},
        {"jungle lake", &jungle.lake, 'V'},
        {"market exit", &market.exit, 'V'},
        {"market corridor", &market.corridor, 'V'},
        {"market drop", &market.drop, 'V'},
        {"ice entrance", &ice.entrance, 'F'},
        {"ice side", &ice.side, 'F'},
        {"ice path", &ice.path, 'F'},
        {"ice shop", &ice.shop, 'F'},
        {"ice dice", &ice.dice, 'F'},
        {"ice kissing", &ice.kissing, 'F'},
        {"ice moai", &ice.moai, 'F'},
        {"yeti entrance", &yeti.entrance},
        {"yeti exit", &yeti.exit},
        {"yeti side", &yeti.side},
        {"yeti main", &yeti.main},
        {"yeti from above", &yeti.fromAbove},
        {"yeti drop", &yeti.drop},
        {"yeti shop", &yeti.shop},
        {"yeti dice", &yeti.dice},
        {"yeti kissing", &yeti.kissing},
        {"temple side", &temple.side, 'r'},
        {"temple corridor", &temple.corridor, 'r'},
        {"temple from above", &temple.fromAbove, 'r'},
        {"temple drop", &temple.drop, 'r'},
        {"temple shop", &temple.shop, 'r'},
        {"temple dice", &temple.dice, 'r'},
        {"temple kissing", &temple.kissing, 'r'},
        {"boss solid", &boss.solid},
        {"boss open", &boss.open},
    };
    // Sizes count templates, without their mirrored texts. Sets not listed here, such as the
    // shops, have no size check, and names must match the list above letter for letter to be
    // compared.
    const std::pair<size_t, const char*> sizes[] = {
        {8, "cave entrance"},      {5, "cave exit"},         {11, "cave side"},
        {12, "cave side-to-side"}, {8, "cave from above"},   {12, "cave drop"},
        {4, "jungle entrance"},    {5, "jungle exit"},       {10, "jungle side"},
        {10, "jungle corridor"},   {7, "jungle from above"}, {6, "jungle drop"},
        {8, "jungle underwater"},  {8, "jungle lake"},       {4, "market exit"},
        {8, "market corridor"},    {6, "market drop"},       {2, "ice entrance"},
        {10, "ice side"},          {9, "ice path"},          {2, "ice moai"},
        {4, "yeti entrance"},      {6, "yeti exit"},         {2, "yeti side"},
        {10, "yeti main"},         {9, "yeti from above"},   {12, "yeti drop"},
        {16, "temple side"},       {12, "temple corridor"},  {4, "temple from above"},
        {8, "temple drop"},        {6, "boss solid"},        {6, "boss open"},
    };
    for (const Named& named : sets) {
        for (const auto& [size, name] : sizes)
            if (std::string(name) == named.name) {
                EXPECT_EQ(named.set->size(), size) << name;
            }
        int k = 0;
        for (const std::string& text : Texts(*named.set)) {
            const std::string where = std::string(named.name) + " " + std::to_string(++k);
            // A wrong length ends the whole test here, so later sets go unchecked until it is put
            // right.
            ASSERT_EQ(text.size(), 80u) << where;
            // This is the third text of the set, counted with mirrored ones; only its column limit
            // is lifted, not its row limit.
            const bool drop3 = std::string(named.name) == "yeti drop" && k == 3;
            ExpectMarkersFit(where, text, named.extra, drop3);
        }
    }
    // These rooms are single strings outside any set, so only their length is checked, and a
    // failure prints the string itself for want of a name.
    for (const char* single :
         {cave.pitShaft,       cave.pitBottom, jungle.tomb,    jungle.bigFish,   market.ankhShop,
          market.stall,        market.dice,    ice.exit,       ice.groundMarker, ice.shipLeft,
          ice.shipMiddle,      ice.shipRight,  yeti.pitShaft,  yeti.pitBottom,   temple.entrance,
          temple.entranceDrop, temple.exit,    temple.gemWall, temple.pitTop,    temple.pitShaft,
          temple.pitBottom})
        EXPECT_EQ(std::string(single).size(), 80u) << single;
}

TEST(TemplateSets, CaveSetsHaveTheirDoorsTopsAndFloors) {
    const rooms::CaveSets& cave = rooms::Cave();
    int k = 0;
    for (const std::string& text : Texts(cave.entrance)) {
        ++k;
        EXPECT_EQ(std::count(text.begin(), text.end(), '8'), 1) << "entrance " << k;
        const bool closed = Row(text, 7) == "1111111111";
        // The equality works both ways: texts 1 to 4 must have a solid bottom row, and later ones
        // must not.
        EXPECT_EQ(closed, k <= 4) << "entrance " << k;
    }
    k = 0;
    for (const std::string& text : Texts(cave.exit)) {
        ++k;
        // An exit may carry its door as the marker 8 or directly as the code 9, but the two
        // together must come to one.
        EXPECT_EQ(
            std::count(text.begin(), text.end(), '8') + std::count(text.begin(), text.end(), '9'),
            1)
            << "exit " << k;
        if (k <= 3) {
            EXPECT_EQ(Row(text, 0), "0000000000") << "exit " << k;
        }
    }
    for (const std::string& text : Texts(cave.sideToSide))
        EXPECT_EQ(Row(text, 7), "1111111111");
    for (const std::string& text : Texts(cave.fromAbove)) {
        // Only the eight middle columns must be open; the corner codes may be anything.
        EXPECT_EQ(Row(text, 0).substr(1, 8), "00000000");
        EXPECT_EQ(Row(text, 7), "1111111111");
    }
    // Reads the originals only, so n is the template's own number and mirrored texts are not
    // checked here.
    for (size_t n = 1; n <= cave.drop.size(); ++n) {
        const std::string text = cave.drop[n - 1].text;
        const std::string bottom = Row(text, 7);
        EXPECT_NE(bottom.find('0'), std::string::npos) << "drop " << n;
        // Drops 1 to 8 must be open across the whole top row, and later ones must have something
        // in it.
        EXPECT_EQ(Row(text, 0) == "0000000000", n <= 8) << "drop " << n;
        if (n >= 4)
            for (size_t c = 0; c < 10; ++c)
                if (bottom[c] == '0') {
                    // Counted from 0, these are the four middle columns: "1110000111" passes,
                    // while "1100001111" fails at c = 2. Drops 1 to 3 may open anywhere along the
                    // bottom.
                    EXPECT_TRUE(c >= 3 && c <= 6) << "drop " << n;
                }
    }
}

}  // namespace
