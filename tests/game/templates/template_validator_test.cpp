// Every template string of every area against its set's rules, and the validator's own word
// on bad strings: it names the set and number of each.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/templates/template_rules.h"

namespace {

using template_catalogue::Area;
using template_catalogue::AreaNamed;
using template_catalogue::Areas;

std::string Joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    return all;
}

class AreaTemplates : public testing::TestWithParam<const char*> {};

TEST_P(AreaTemplates, KeepTheirSetsRules) {
    EXPECT_EQ(Joined(template_rules::Validate(AreaNamed(GetParam()))), "");
}

INSTANTIATE_TEST_SUITE_P(EachArea, AreaTemplates,
                         testing::Values("cave", "jungle", "market", "ice", "yeti", "temple",
                                         "boss"),
                         [](const auto& info) { return std::string(info.param); });

TEST(TemplateValidator, TheSevenAreasHold295StringsOfTheirOwn) {
    size_t own = 0;
    for (const Area& area : Areas())
        own += size_t(std::count_if(area.entries.begin(), area.entries.end(),
                                    [](const auto& e) { return !e.shared; }));
    EXPECT_EQ(own, 295u);
}

// The area with one template replaced, and what the validator says of it.
std::vector<std::string> FaultsWith(const std::string& areaName, const std::string& set, int number,
                                    const std::string& text) {
    Area area = AreaNamed(areaName);
    for (auto& e : area.entries)
        if (e.set == areaName + " " + set && e.number == number && !e.mirrored) e.text = text;
    return template_rules::Validate(area);
}

bool Names(const std::vector<std::string>& faults, const std::string& start,
           const std::string& words) {
    return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
        return f.starts_with(start + ": ") && f.find(words) != std::string::npos;
    });
}

TEST(TemplateValidator, ABadStringIsNamedBySetAndNumber) {
    const Area& cave = AreaNamed("cave");
    const std::string side3 = cave.Text("side", 3);

    auto faults = FaultsWith("cave", "side", 3, side3.substr(0, 79));
    EXPECT_TRUE(Names(faults, "cave side 3", "has 79 characters, not 80")) << Joined(faults);

    std::string unknown = side3;
    unknown[12] = 'Z';
    faults = FaultsWith("cave", "side", 3, unknown);
    EXPECT_TRUE(Names(faults, "cave side 3", "unknown code \"Z\" at row 1, column 3"))
        << Joined(faults);

    std::string low = cave.Text("drop", 5);
    low[60] = '6';
    faults = FaultsWith("cave", "drop", 5, low);
    EXPECT_TRUE(Names(faults, "cave drop 5", "marker \"6\" at row 6, column 1 lies below row 5"))
        << Joined(faults);

    std::string twoDoors = cave.Text("entrance", 2);
    const size_t door = twoDoors.find('8');
    twoDoors[door < 40 ? 55 : 5] = '8';
    faults = FaultsWith("cave", "entrance", 2, twoDoors);
    EXPECT_TRUE(Names(faults, "cave entrance 2", "holds 2 door markers \"8\"")) << Joined(faults);

    // Each fault names only the bad string, or entrance 6, the same room with a gap below.
    for (const std::string& f : faults)
        EXPECT_TRUE(f.starts_with("cave entrance 2") || f.starts_with("cave entrance 6")) << f;
}

TEST(TemplateValidator, SetRulesQuotedTextsAndDerivedOnesAreHeld) {
    // A quoted template changed by one code, a mirror pair out of step, a derived copy that
    // drifts from its source, a set one short, and a marker too far right.
    auto faults = FaultsWith("jungle", "side", 9,
                             "01000000100000I0000001BBBBBB10110000001111wwwwww1111wwwwww1111"
                             "3wwww3111111111110");
    EXPECT_TRUE(Names(faults, "jungle side 9", "differs from the quoted idol room"))
        << Joined(faults);

    Area cave = AreaNamed("cave");
    for (auto& e : cave.entries)
        if (e.set == "cave from above" && e.number == 8 && e.mirrored) e.text[71] = '2';
    faults = template_rules::Validate(cave);
    EXPECT_TRUE(Names(faults, "cave from above 8 (mirrored)", "mirror image")) << Joined(faults);

    std::string side5 = AreaNamed("jungle").Text("side", 5);
    side5[1] = '0';
    faults = FaultsWith("jungle", "side", 6, side5);
    EXPECT_TRUE(Names(faults, "jungle side 6", "differs from side 5")) << Joined(faults);

    Area short_ = AreaNamed("temple");
    std::erase_if(short_.entries,
                  [](const auto& e) { return e.set == "temple drop" && e.number == 8; });
    faults = template_rules::Validate(short_);
    EXPECT_TRUE(Names(faults, "temple drop", "holds 7 templates, not 8")) << Joined(faults);

    std::string wide(80, '0');
    wide[36] = '5';  // row 3, column 7
    faults = FaultsWith("ice", "side", 2, wide);
    EXPECT_TRUE(Names(faults, "ice side 2", "runs past column 10")) << Joined(faults);
}

}  // namespace
