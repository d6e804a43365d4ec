// Every marker of every template spliced with every block of its table: the template keeps its
// 80 codes, no marker is left, and each entrance and exit holds exactly one door.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/game/templates/template_rules.h"

namespace {

using template_catalogue::Area;
using template_catalogue::Entry;

// Runs the splice pass from position `from` on, once for every choice of block at every
// marker it meets, handing each finished text to `done`.
void SpliceAll(const Area& area, std::string text, size_t from,
               const std::function<void(const std::string&)>& done) {
    for (size_t p = from; p < 80 && p < text.size(); ++p) {
        const template_catalogue::Marker* marker = area.MarkerOf(text[p]);
        if (!marker) continue;
        for (const auto& block : marker->blocks) {
            std::string spliced = text;
            template_catalogue::SpliceBlock(spliced, p, block);
            SpliceAll(area, spliced, p + 1, done);
        }
        return;
    }
    done(text);
}

class AreaSplice : public testing::TestWithParam<const char*> {};

TEST_P(AreaSplice, EveryBlockAtEveryMarkerKeepsEightyCodesAndOneDoor) {
    const Area& area = template_catalogue::AreaNamed(GetParam());
    size_t spliced = 0;
    for (const Entry& e : area.entries) {
        const bool door = template_rules::IsDoorTemplate(e);
        std::string fault;
        SpliceAll(area, e.text, 0, [&](const std::string& text) {
            ++spliced;
            if (!fault.empty()) return;
            const auto doors = std::count(text.begin(), text.end(), '9');
            if (text.size() != 80)
                fault = "grows to " + std::to_string(text.size()) + " codes: " + text;
            else if (std::any_of(text.begin(), text.end(),
                                 [&](char c) { return area.MarkerOf(c) != nullptr; }))
                fault = "keeps a marker: " + text;
            else if (door && doors != 1)
                fault = "holds " + std::to_string(doors) + " doors: " + text;
            else if (!door && doors)
                fault = "holds a door: " + text;
        });
        EXPECT_EQ(fault, "") << e.Name();
    }
    EXPECT_GE(spliced, area.entries.size());
}

INSTANTIATE_TEST_SUITE_P(EachArea, AreaSplice,
                         testing::Values("cave", "jungle", "market", "ice", "yeti", "temple",
                                         "boss"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
