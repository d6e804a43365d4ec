// Small general scripts: one argument picked by a number, clock text of a number of seconds,
// and a debug line of the arguments joined by commas.
#include <string>

#include "engine/debug/debug_functions.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// The index is trunc(selector + 1), not checked against the count: callers pass a selector
// and two values. The copy shares an array and duplicates a string.
VMValue* Select(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const int64_t index = Real_ToInt64(gm::ArgReal(argc, args, 0) + 1);
    VMValue_Free(result);
    if (index >= 0 && index < argc && args[index]) VMValue_Copy(result, args[index]);
    return result;
}

// m:ss, or h:mm:ss from one hour on; negative times keep their signs in every field.
VMValue* StringTimeSeconds(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                           VMValue** args) {
    const double t = gm::Call(self, other, "ceil", {gm::Arg(argc, args, 0)}).Real();
    const double m = double(Real_ToInt64(t / 60));
    const double s = t - 60 * m;
    const double h = double(Real_ToInt64(m / 60));
    auto text = [&](double x) { return gm::Call(self, other, "string", {x}).Str(); };
    auto padded = [&](double x) { return (Real_CompiledLt(x, 10) ? "0" : "") + text(x); };
    std::string clock;
    if (Real_CompiledGt(h, 0))
        clock = text(h) + ":" + padded(m - 60 * h) + ":" + padded(s);
    else
        clock = text(m) + ":" + padded(s);
    return gm::Return(result, gm::Value(clock));
}

VMValue* Trace(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
               VMValue** args) {
    std::string line = gm::Call(self, other, "string", {gm::Arg(argc, args, 0)}).Str();
    for (int i = 1; i < argc; ++i)
        line += ", " + gm::Call(self, other, "string", {gm::Arg(argc, args, i)}).Str();
    F_ShowDebugMessage_Direct(line.c_str());
    return result;
}

}  // namespace

void Shared_RegisterSelectTrace(CGameCodeTable& table) {
    table.AddScript("qvs_Script_select", Select);
    table.AddScript("qvs_Script_string_time_seconds", StringTimeSeconds);
    table.AddScript("qvs_Script_trace", Trace);
}
