// The small general scripts: rand (one draw of the engine's generator), array_alloc_2d and
// the netplay framework's build stamp dp_version.
#include <cmath>
#include <cstdint>

#include "engine/code/math_numeric.h"
#include "engine/code/vm_array.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

using gm::Value;

// floor(random(max - min + 1)) + min, both bounds inclusive; exactly one draw whatever the
// arguments, since lockstep peers and replays count the draws.
VMValue* Rand(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const double low = gm::ArgReal(argc, args, 0);
    const double span = gm::ArgReal(argc, args, 1) - low + 1;
    gm::Set(self, "randNum", span);
    // random(span) itself, without the builtin call: levels draw thousands of times.
    const double draw = Math_Random(span);
    return gm::Return(result, Value(std::floor(draw) + low));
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

void Shared_RegisterGeneralScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_rand", Rand);
    table.AddScript("qvs_Script_array_alloc_2d", ArrayAlloc2d);
    table.AddScript("qvs_Script_dp_version", DpVersion);
}
