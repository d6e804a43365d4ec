// The room template tests' start: rLevel holding only its sixteen oRoom cells and an oGame,
// the generator globals of a level, generators run on a cell by name, `rand` scriptable, and
// what a run made read back as (object, x, y) in the order it was made.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/resource_index.h"
#include "game/templates/room_cell.h"
#include "tests/game/shared/shared_fixture.h"

namespace game_test {

// A template of air with these codes from the 1-based position on.
inline std::string TemplateAt(int position, const char* codes) {
    std::string text(80, '0');
    text.replace(size_t(position - 1), std::char_traits<char>::length(codes), codes);
    return text;
}

using Made = std::tuple<int, double, double>;  // object, x, y

class RoomTemplates : public SharedScriptsTest {
protected:
    // Starts in rLevel with the path all side rooms, the entrance at (0, 0) and the exit at
    // (3, 3), level 1, and oGame's flags clear. Stubs (`rand` included) go before it.
    void StartLevel();
    // Scripts `rand`: each call from a cell takes the next queued answer, and once none is left
    // (or for any other caller) the lowest value of its range, stepping up through it when
    // one range keeps coming within one run (a retry loop). Every call is recorded.
    void ScriptRand();
    std::deque<double> randAnswers;
    // The ranges `rand` was asked for by the cell, in order.
    std::vector<std::pair<double, double>> RandRanges(CObjectInstance* cell) const;

    CObjectInstance* CellAt(int column, int row);
    void SetPath(int column, int row, double type);
    // Runs the generator on the cell and hands back what it made.
    std::vector<Made> Run(const char* generator, CObjectInstance* cell);
    // Runs an area's splice and placement passes on the cell with this template in place of
    // a chosen one, and hands back what they made.
    std::vector<Made> Passes(const rooms::Area& area, CObjectInstance* cell, const char* text);
    // The same without the ladders the doors bind under themselves.
    std::vector<Made> PassesWithoutDoorLadders(const rooms::Area& area, CObjectInstance* cell,
                                               const char* text) {
        std::vector<Made> made = Passes(area, cell, text);
        std::erase_if(made, [](const Made& m) {
            return std::get<0>(m) == res::object::oLadderTop ||
                   std::get<0>(m) == res::object::oLadderOrange;
        });
        return made;
    }
    std::string Text(CObjectInstance* cell, const char* name = "strTemp");
    std::vector<Made> MadeOf(const std::vector<Made>& made, int object) const;
    // The first instance of exactly this object, not of a descendant.
    CObjectInstance* Exactly(int object);
    // The ids of every instance now, and what was made since such a record, in making order.
    std::set<int> Ids();
    std::vector<Made> MadeSince(const std::set<int>& before);
    CObjectInstance* Game() { return game_; }
    double GameFlag(const char* name);

private:
    CObjectInstance* game_ = nullptr;
    std::map<std::pair<double, double>, int> fallbackRepeats_;
};

}  // namespace game_test
