// The spawn commands: objects of a list created at the issuing player, the other player or
// every instance of anchor objects, with offset, count per anchor and chance, then a tally.
#include <algorithm>
#include <vector>

#include "game/chat/chat_budget.h"
#include "game/chat/chat_objects.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

// One command creates at most this many instances, the same on every machine, so that a
// large count times many anchors cannot stall the game; spawns run by its queues share them.
constexpr int kSpawnCap = chat::kSpawnBudget;

struct SSpawn {
    double dx = 0, dy = 0, count = 1, chance = 100;
};

// The numbers after word `first`, read by position as the form gives them.
SSpawn ReadNumbers(int first, int words, bool anchored) {
    SSpawn s;
    double v[4];
    const int given = std::min(words - first, 4);
    for (int k = 0; k < given; ++k)
        v[k] = ToReal(Word(first + k));
    if (given == 1) (anchored ? s.chance : s.count) = v[0];
    if (given >= 2) s.dx = v[0], s.dy = v[1];
    if (given == 3) (anchored ? s.chance : s.count) = v[2];
    if (given >= 4) s.count = v[2], s.chance = v[3];
    return s;
}

// The anchors into row 0; their count, 0 when the command ends here.
int Anchors(CObjectInstance* self, CObjectInstance* other, bool anchored, int* next) {
    if (anchored) {
        *next = 1;
        return FindObjects(self, other, Word(0), 0, ErrorColour(self));
    }
    const double index = Index(self);
    const double player = FindPlayer(self, other, Form(self) == "o" ? 2 - index : index + 1);
    if (!Truth(player)) return 0;
    SetRow(0, 0, player);
    return 1;
}

// Where a creature made at a player's point goes. Creatures stand with their position at the
// top-left of their 16-pixel cell and die at once with a block at its middle, so one made at a
// standing player's middle (feet on the floor) would sink half into it and be crushed unseen:
// such a one is centred on the point instead. False when that spot is in a block too, and
// nothing is made there, so the tally says what the player gets.
bool PlaceCreature(CObjectInstance* self, CObjectInstance* other, const Value& kind, double* x,
                   double* y) {
    const auto inBlock = [&](double cx, double cy) {
        return gm::Call(self, other, "collision_point", {cx + 8, cy + 8, res::object::oSolid, 0, 0})
            .Truth();
    };
    if (!gm::Call(self, other, "object_is_ancestor", {kind, res::object::oEnemy}).Truth() ||
        !inBlock(*x, *y))
        return true;
    *x -= 8;
    *y -= 8;
    return !inBlock(*x, *y);
}

VMValue* ComSpawnExt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                     VMValue**) {
    const double error = ErrorColour(self);
    const int words = SplitWords(self, other, Args(self));
    if (words == 0) return gm::Return(result, Add(self, other, "Not enough arguments.", error));
    const bool anchored = Form(self) == "m";
    int i = 0;
    const int anchors = Anchors(self, other, anchored, &i);
    if (anchors == 0) return result;
    if (i >= words) return gm::Return(result, Add(self, other, "Not enough arguments.", error));
    int objects = FindObjects(self, other, Word(i), 1, error);
    objects = DropSingleControllers(self, other, 1, objects, error);
    if (objects == 0) return result;
    std::vector<Value> kinds;
    for (int j = 0; j < objects; ++j) {
        gm::SetGlobal("comCounts", 0, j);
        kinds.push_back(Row(1, j));
    }
    SSpawn s = ReadNumbers(i + 1, words, anchored);
    s.chance /= 100;
    if (!Real_CompiledGt(s.chance, 0)) return result;
    const int64_t perAnchor = Real_ToInt64(s.count);
    const int allowed = Work_SpawnsLeft();
    int created = 0, tried = 0;  // the cap counts tries, so unplaceable ones cannot stall it
    bool capped = false;
    for (int a = 0; a < anchors && !capped; ++a) {
        gm::With(Row(0, a).Int(), self, other, [&](CObjectInstance* anchor, CObjectInstance*) {
            if (!Real_CompiledGe(s.chance, 1) &&
                !Real_CompiledLt(gm::Call(self, other, "random", {1}).Real(), s.chance))
                return true;
            const double x = gm::GetReal(anchor, "x") + s.dx, y = gm::GetReal(anchor, "y") - s.dy;
            for (int64_t k = 0; k < perAnchor; ++k) {
                if (tried++ >= allowed) {
                    capped = true;
                    return false;
                }
                const int r = gm::Call(self, other, "irandom_range", {0, objects - 1}).Int();
                double at = x, down = y;
                if (!anchored && !PlaceCreature(self, other, kinds[size_t(r)], &at, &down))
                    continue;
                gm::SetGlobal("comCounts", gm::GlobalReal("comCounts", r) + 1, r);
                const Value made =
                    gm::Call(self, other, "instance_create", {at, down, kinds[size_t(r)]});
                ++created;
                if (gm::Call(self, other, "object_is_ancestor",
                             {kinds[size_t(r)], res::object::oItem})
                        .Truth())
                    gm::SetOn(made.Int(), "cost", 0);
            }
            return true;
        });
    }
    Work_Spawned(created);
    const double success = Success(self);
    Value last;
    for (int j = 0; j < objects; ++j) {
        const Value tag = gm::Script(self, other, res::script::object_get_tag, {kinds[size_t(j)]});
        last =
            Add(self, other,
                Format(self, other, "Spawned % of %", {gm::Global("comCounts", j), tag}), success);
    }
    if (capped)
        last = Add(self, other,
                   Format(self, other, "Stopped at the limit of % per command.", {kSpawnCap}),
                   success);
    return gm::Return(result, last);
}

}  // namespace

void Chat_RegisterSpawn(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComSpawnExt", ComSpawnExt);
}
