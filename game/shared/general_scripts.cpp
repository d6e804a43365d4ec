// The small general scripts: rand (one draw of the engine's generator), array_alloc_2d and
// the netplay framework's build stamp dp_version.
#include <cmath>
#include <cstdint>

#include "engine/code/math_numeric.h"
#include "engine/code/vm_array.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/random_draw.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// floor(random(max - min + 1)) + min, both bounds inclusive; exactly one draw whatever the
// arguments, since lockstep peers and replays count the draws.
double RandDraw(CObjectInstance* self, double low, double high) {
    const double span = high - low + 1;
    gm::Set(self, "randNum", span);
    // random(span) itself, without the builtin call: levels draw thousands of times.
    return std::floor(Math_Random(span)) + low;
}

VMValue* Rand(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double low = gm::ArgReal(argc, args, 0);
    return gm::Return(result, Value(RandDraw(self, low, gm::ArgReal(argc, args, 1))));
}

// Rows are written last first, each through its last element, so every row is made once at
// its final length (growth fills with the real 0). Fewer than one row, or fewer than one
// column, gives the real 0.
VMValue* ArrayAlloc2d(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    Value grid(0.0);
    const double column = gm::ArgReal(argc, args, 1) - 1;
    const double rows = gm::ArgReal(argc, args, 0);
    // A grid whose element index would not fit the engine's index is refused as well.
    const bool fits = Real_CompiledGe(column, 0) && column < ARRAY_ROW_STRIDE &&
                      rows < double(INT32_MAX / ARRAY_ROW_STRIDE);
    if (fits) {
        const int32_t last = Real_ToInt32(column);
        for (double row = rows - 1; !Real_CompiledLt(row, 0); row -= 1) {
            VMValue* element =
                Code_ArrayElementForWrite(grid.Raw(), Real_ToInt32(row) * ARRAY_ROW_STRIDE + last);
            if (element) {
                VMValue_Free(element);
                VMValue_SetReal(element, 0);
            }
        }
    }
    return gm::Return(result, grid);
}

VMValue* DpVersion(CObjectInstance*, CObjectInstance*, VMValue* result, int, VMValue**) {
    return gm::Return(result, Value("2015-02-20 15:26:35"));
}

}  // namespace

double Shared_Rand(CObjectInstance* self, CObjectInstance* other, double low, double high) {
    // The code table may hold another rand in its place (a test's stand-in): that one is run.
    const CScript* script = Script_Get(res::script::rand);
    const SCompiledCodeEntry* entry = script ? script->GetCompiledEntry() : nullptr;
    if (entry && entry->script == Rand) return RandDraw(self, low, high);
    return gm::Script(self, other, res::script::rand, {low, high}).Real();
}

void Shared_RegisterGeneralScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_rand", Rand);
    table.AddScript("qvs_Script_array_alloc_2d", ArrayAlloc2d);
    table.AddScript("qvs_Script_dp_version", DpVersion);
}
