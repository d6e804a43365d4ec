// The room template tests' level room, scripted draws and the record of what was made.
#include "tests/game/templates/room_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/code/vm_array.h"
#include "game/resource_index.h"

namespace game_test {

// Starts a game whose first room is a stripped rLevel, then lets tests run generators on one cell
// and read back the result. Run and Passes share one pattern: note the ids present, clear the
// repeat counters, do the work, and let MadeSince list the newcomers. The `rand` stub reads the
// answer queue and those counters, which is how scripted draws reach a generator. StartLevel must
// come before anything that looks up a cell or reads oGame's flags.
void RoomTemplates::StartLevel() {
    StartEdited([](SPackGame& game) {
        for (SPackRoom& room : game.rooms) {
            if (room.index != res::room::rLevel) continue;
            std::vector<SPackInstance> kept = {{0, 0, res::object::dp, 200000},
                                               {0, 0, res::object::oGlobals, 200001}};
            // The room's other placed instances are dropped, so nothing but the cells can add to a
            // test's counts or block what it builds.
            for (const SPackInstance& placed : room.instances)
                if (placed.object == res::object::oRoom) kept.push_back(placed);
            room.instances = kept;
        }
        auto& order = game.header.roomOrder;
        // GameMaker starts in the first room of the order. Erasing rLevel before inserting it at
        // the front keeps it from being listed twice.
        order.erase(std::remove(order.begin(), order.end(), res::room::rLevel), order.end());
        order.insert(order.begin(), res::room::rLevel);
    });
    Frames(1);
    SetRunGlobals();
    // These writes follow the first frame and SetRunGlobals, so they win over any value either of
    // them left.
    for (const char* name :
         {"startRoomX", "startRoomY", "lake", "cemetary", "blackMarket", "yetiLair", "cityOfGold",
          "isDamsel", "isTunnelMan", "exitX", "exitY", "gameStart", "levelType"})
        gm::SetGlobal(name, 0);
    gm::SetGlobal("endRoomX", 3);
    gm::SetGlobal("endRoomY", 3);
    // Row 4 lies below the last row of cells, so a look at the path under row 3 finds 0 as well.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 5; ++r)
            SetPath(c, r, 0);
    game_ = Create(res::object::oGame, 0, 0);
    ASSERT_NE(game_, nullptr);
}

void RoomTemplates::ScriptRand() {
    StubScript("rand", [this](const SStubCall& call) {
        // Only the generators' own draws take queued answers: blocks' Create events may draw too.
        const bool fromCell =
            call.self && gm::GetReal(call.self, "object_index") == res::object::oRoom;
        if (fromCell && !randAnswers.empty()) {
            // A queued answer goes back as it is, without a check against the range asked for, and
            // doesn't count as a repeat.
            const double answer = randAnswers.front();
            randAnswers.pop_front();
            return answer;
        }
        // A generator that retries until a draw lets it on (a shop's unique article) must not
        // hear the same answer for ever: past kSteadyRepeats calls of one range within a run
        // the answers step up through it.
        constexpr int kSteadyRepeats = 16;
        // Ordering the bounds makes rand(1, 3) and rand(3, 1) share one counter and one lowest
        // value.
        const double low = std::min(call.arguments.at(0), call.arguments.at(1));
        const double high = std::max(call.arguments.at(0), call.arguments.at(1));
        const int repeat = fallbackRepeats_[{low, high}]++;
        if (repeat < kSteadyRepeats) return low;
        // For the range 1 to 3, calls 1 to 17 give 1, then 2, 3, 1 and so on. The divisor is at
        // least 1, so a range of one value, such as 5 to 5, keeps giving 5.
        return low + std::fmod(double(repeat - kSteadyRepeats), std::floor(high - low) + 1);
    });
}

// Lists the bounds as the caller passed them, unsorted. Draws by blocks the cell creates have
// another self and are left out.
std::vector<std::pair<double, double>> RoomTemplates::RandRanges(CObjectInstance* cell) const {
    std::vector<std::pair<double, double>> ranges;
    for (const SStubCall& call : StubCalls())
        if (call.script == "rand" && call.self == cell)
            ranges.emplace_back(call.arguments.at(0), call.arguments.at(1));
    return ranges;
}

CObjectInstance* RoomTemplates::CellAt(int column, int row) {
    const int count = InstanceCount(res::object::oRoom);
    for (int k = 0; k < count; ++k) {
        const double id = CallReal("instance_find", {double(res::object::oRoom), double(k)});
        CObjectInstance* cell = gm::Instance(int32_t(id));
        // Cells are 160 by 128 pixels, ten by eight tiles, inside a 16 pixel border: column 3, row
        // 1 is at (496, 144).
        if (GetReal(cell, "x") == 16 + 160 * column && GetReal(cell, "y") == 16 + 128 * row)
            return cell;
    }
    ADD_FAILURE() << "no cell " << column << ", " << row;
    return nullptr;
}

void RoomTemplates::SetPath(int column, int row, double type) {
    // The two-dimensional array is addressed by one flat index, with the column as its first
    // subscript.
    gm::SetGlobal("roomPath", type, column * ARRAY_ROW_STRIDE + row);
}

std::vector<Made> RoomTemplates::Run(const char* generator, CObjectInstance* cell) {
    const std::set<int> before = Ids();
    // Without this, repeats from an earlier run would count towards the limit and the answers
    // would step up too soon.
    fallbackRepeats_.clear();
    CallScript(generator, cell);
    return MadeSince(before);
}

// Skips the choice of a template, so neither the cell's path type nor a draw for the room decides
// the layout.
std::vector<Made> RoomTemplates::Passes(const rooms::Area& area, CObjectInstance* cell,
                                        const char* text) {
    const std::set<int> before = Ids();
    fallbackRepeats_.clear();
    rooms::RunPasses(cell, area, text);
    return MadeSince(before);
}

std::string RoomTemplates::Text(CObjectInstance* cell, const char* name) {
    return gm::Get(cell, name).Text();
}

std::vector<Made> RoomTemplates::MadeOf(const std::vector<Made>& made, int object) const {
    std::vector<Made> kept;
    for (const Made& m : made)
        if (std::get<0>(m) == object) kept.push_back(m);
    return kept;
}

CObjectInstance* RoomTemplates::Exactly(int object) {
    const int count = InstanceCount(object);
    for (int k = 0; k < count; ++k) {
        CObjectInstance* each =
            gm::Instance(int32_t(CallReal("instance_find", {double(object), double(k)})));
        // instance_find also matches descendants of the object, so the instance's own index has to
        // be compared.
        if (GetReal(each, "object_index") == object) return each;
    }
    return nullptr;
}

std::set<int> RoomTemplates::Ids() {
    std::set<int> ids;
    const int count = InstanceCount(kTargetAll);
    for (int k = 0; k < count; ++k)
        ids.insert(int(CallReal("instance_find", {double(kTargetAll), double(k)})));
    return ids;
}

// Sees only what still exists: an instance made and destroyed within the run is missing, and
// positions are those at the time of reading.
std::vector<Made> RoomTemplates::MadeSince(const std::set<int>& before) {
    std::vector<std::pair<int, Made>> found;
    const int count = InstanceCount(kTargetAll);
    for (int k = 0; k < count; ++k) {
        const int32_t each = int32_t(CallReal("instance_find", {double(kTargetAll), double(k)}));
        if (before.count(each)) continue;
        CObjectInstance* instance = gm::Instance(each);
        found.push_back({each,
                         {int(GetReal(instance, "object_index")), GetReal(instance, "x"),
                          GetReal(instance, "y")}});
    }
    // Ids rise as instances are created, so sorting by id restores the making order that tests
    // rely on when they take the first entry as a tree's base.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Made> made;
    for (const auto& f : found)
        made.push_back(f.second);
    return made;
}

double RoomTemplates::GameFlag(const char* name) {
    return GetReal(game_, name);
}

}  // namespace game_test
