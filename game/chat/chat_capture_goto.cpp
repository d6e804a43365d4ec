// The capture command (the ring of frames the death camera fills) and the level jump.
#include <string>

#include "game/chat/chat_context.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"

namespace {

using chat::Value;
using namespace chat;

constexpr double kMaxFrames = 600;  // 20 seconds at 30 steps; a ring index never goes below 0
constexpr int kFrameWidth = 320, kFrameHeight = 240;

void ResizeRing(CObjectInstance* self, CObjectInstance* other, double total) {
    int n = Real_ToInt32(gm::GlobalReal("deathFrames"));
    while (Real_CompiledGt(n, total)) {
        --n;
        gm::Call(self, other, "surface_free", {gm::Global("deathFrame", n)});
    }
    while (Real_CompiledLt(n, total)) {
        const Value surface = gm::Call(self, other, "surface_create", {kFrameWidth, kFrameHeight});
        gm::Call(self, other, "surface_set_target", {surface});
        gm::Call(self, other, "draw_clear", {0});
        gm::Call(self, other, "surface_reset_target");
        gm::SetGlobal("deathFrame", surface, n);
        ++n;
    }
}

VMValue* ComDeathCam(CObjectInstance* self, CObjectInstance* other, VMValue* result, int,
                     VMValue**) {
    if (!Local(self)) return gm::Return(result, 0);
    const Value a = Args(self);
    const double colour = Private(self);
    if (a.Str().empty()) {
        Add(self, other, "Usage: /cap (total frames) [post-death frames]", colour);
        return gm::Return(result, 0);
    }
    const double p = Pos(" ", a);
    double total, post = -1;
    if (Real_CompiledEq(p, 0)) {
        total = ToReal(a);
    } else {
        total = ToReal(Copy(a, 1, p - 1));
        post = ToReal(Copy(a, p + 1, Length(a)));
    }
    total = gm::Call(self, other, "clamp", {total, 0, kMaxFrames}).Real();
    ResizeRing(self, other, total);
    gm::SetGlobal("deathFrames", total);
    gm::SetGlobal("deathPost", post);
    gm::SetGlobal("deathCurrent", 0);
    const std::string frames = Value(total).Str();
    if (Real_CompiledGe(post, 0))
        Add(self, other,
            "Capture enabled (" + frames + " frames, " + Value(post).Str() + " post-death)",
            colour);
    else if (Real_CompiledGt(total, 0))
        Add(self, other, "Capture enabled (" + frames + " frames)", colour);
    else
        Add(self, other, "Capture disabled.", colour);
    if (Real_CompiledGt(total, 0) &&
        !gm::Call(self, other, "directory_exists", {"captures"}).Truth())
        gm::Call(self, other, "directory_create", {"captures"});
    return gm::Return(result, 0);
}

enum class EArea { kPlain, kMarket, kCityOfGold };

struct SArea {
    const char* names;  // between spaces
    double level;
    int room;
    EArea kind;
};

const SArea kAreas[] = {
    {" caves ", 1, res::room::rLevel, EArea::kPlain},
    {" jungle ", 5, res::room::rLevel, EArea::kPlain},
    {" market ", 0, res::room::rLevel, EArea::kMarket},
    {" ice dark ", 9, res::room::rLevel2, EArea::kPlain},
    {" temple ", 13, res::room::rLevel, EArea::kPlain},
    {" gold goldcity cityofgold ", 15, res::room::rLevel, EArea::kCityOfGold},
    {" rorir boss ", 16, res::room::rRorir, EArea::kPlain},
};

VMValue* ComGoto(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                 VMValue** args) {
    gm::SetGlobal("firstLevelSkip", 1);
    // A run is in progress from here, so the level room's oGame generates the level even when
    // the jump comes from outside one (the title, the scores, a challenge room).
    gm::SetGlobal("gameStart", 1);
    gm::Script(self, other, res::script::stopAllMusic);
    const Value argument = gm::Arg(argc, args, 0);
    const std::string key = Lower(argument);
    for (const SArea& area : kAreas) {
        if (!HasWord(area.names, key)) continue;
        if (area.kind == EArea::kMarket) {  // the market keeps the level within 5 .. 8
            const double level = gm::GlobalReal("currLevel");
            gm::SetGlobal("currLevel", Real_CompiledLt(level, 5)   ? 5
                                       : Real_CompiledGt(level, 8) ? 8
                                                                   : level);
            gm::SetGlobal("madeBlackMarket", 0);
            gm::SetGlobal("genBlackMarket", 1);
        } else {
            gm::SetGlobal("currLevel", area.level);
            if (area.kind == EArea::kCityOfGold) gm::SetGlobal("cityOfGold", 1);
        }
        gm::Call(self, other, "room_goto", {area.room});
        return result;
    }
    // Any number is taken, 0 and past 16 too (a name without digits reads as 0): the level set-up
    // makes a cave level of those, and the one table by level, the deaths, counts only 1 .. 16.
    const double level = ToReal(argument);
    gm::SetGlobal("currLevel", level);
    gm::SetGlobal("firstLevelSkip", 1);
    const int room = Real_CompiledEq(level, 16)                                ? res::room::rRorir
                     : Real_CompiledGe(level, 9) && Real_CompiledLt(level, 13) ? res::room::rLevel2
                                                                               : res::room::rLevel;
    gm::Call(self, other, "room_goto", {room});
    return result;
}

}  // namespace

void Chat_RegisterCaptureGoto(CGameCodeTable& table) {
    table.AddScript("qvs_Script_scrComDeathCam", ComDeathCam);
    table.AddScript("qvs_Script_scrComGoto", ComGoto);
}
