// The snap and swap commands: each origin (a player or every instance of named objects) moved
// onto, or trading places with, a target drawn from a list or the other player, sprite centre
// on sprite centre plus an offset.
#include <string>
#include <vector>

#include "game/chat/chat_objects.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

constexpr double kFirstInstanceId = 65535;  // below it a row entry is an object index

// A player into column 0 of the row; false when that player does not exist.
bool PlayerInto(CObjectInstance* self, CObjectInstance* other, int row, double number) {
    const double player = FindPlayer(self, other, number);
    if (!Truth(player)) return false;
    SetRow(row, 0, player);
    return true;
}

// The target instance for origin `o` from a row entry: an instance of an object, drawn so that
// with more than two the origin never draws itself.
int DrawTarget(CObjectInstance* self, CObjectInstance* other, const Value& entry, int o) {
    if (!Real_CompiledLt(entry.Real(), kFirstInstanceId)) return entry.Int();
    const double n = gm::Call(self, other, "instance_number", {entry}).Real();
    const double d = gm::Call(self, other, "irandom_range", {0, n - 1}).Real();
    int target = gm::Call(self, other, "instance_find", {entry, d}).Int();
    if (Real_CompiledGt(n, 2) && target == o)
        target = gm::Call(self, other, "instance_find",
                          {entry, double((Real_ToInt64(d) + 1) % Real_ToInt64(n))})
                     .Int();
    return target;
}

void Move(CObjectInstance* self, CObjectInstance* other, CObjectInstance* o, int targetId,
          double gx, double gy, bool swap) {
    CObjectInstance* t = gm::Instance(targetId);
    if (!Truth(targetId) || !t) return;
    const Value ts = gm::Get(t, "sprite_index"), os = gm::Get(o, "sprite_index");
    const double dx = gm::Script(self, other, res::script::sprite_delta_x, {ts, os}).Real();
    const double dy = gm::Script(self, other, res::script::sprite_delta_y, {ts, os}).Real();
    const double ox = gm::GetReal(o, "x");
    gm::Set(o, "x", gm::GetReal(t, "x") + gx + dx);
    if (swap) gm::Set(t, "x", ox - gx - dx);
    const double oy = gm::GetReal(o, "y");
    gm::Set(o, "y", gm::GetReal(t, "y") - gy + dy);
    if (swap) gm::Set(t, "y", oy + gy - dy);
}

VMValue* ComSnap(CObjectInstance* self, CObjectInstance* other, VMValue* result, int, VMValue**) {
    const bool swap = Real_CompiledGt(Pos("swap", Value(Lower(gm::Get(self, "chatCommand")))), 0);
    const double error = ErrorColour(self);
    const int w = SplitWords(self, other, Args(self));
    const std::string form = Form(self);
    const double index = Index(self);
    int i = 0, origins = 1;
    if (form == "m") {
        if (w == 0) return gm::Return(result, Add(self, other, "Not enough arguments.", error));
        origins = FindObjects(self, other, Word(0), 0, error);
        i = 1;
        if (origins == 0) return result;
    } else if (!PlayerInto(self, other, 0, form == "o" ? 2 - index : 1 + index)) {
        return result;
    }
    const int r = w - i;
    double gx = 0, gy = 0;
    if (r >= 3) {
        gx = ToReal(Word(i + 1));
        gy = ToReal(Word(i + 2));
    } else if (r == 2) {
        return gm::Return(
            result, Add(self, other,
                        swap ? "Usage: /mswap [o1] [o2] [x] [y]" : "Did you mean /mswap?", error));
    }
    int targets = 1;
    if (r >= 1) {
        targets = FindObjects(self, other, Word(i), 1, error);
        if (targets == 0) return result;
    } else if (!PlayerInto(self, other, 1, form == "o" ? 1 + index : 2 - index)) {
        return result;
    }
    std::vector<Value> originList, targetList;
    for (int k = 0; k < origins; ++k)
        originList.push_back(Row(0, k));
    for (int k = 0; k < targets; ++k)
        targetList.push_back(Row(1, k));
    for (const Value& origin : originList) {
        gm::With(origin.Int(), self, other, [&](CObjectInstance* o, CObjectInstance*) {
            const int t = gm::Call(self, other, "irandom_range", {0, targets - 1}).Int();
            Move(self, other, o, DrawTarget(self, other, targetList[size_t(t)], gm::Id(o)), gx, gy,
                 swap);
        });
    }
    return result;
}

}  // namespace

void Chat_RegisterSnap(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComSnap", ComSnap);
}
