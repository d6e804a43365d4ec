// Instance and number utility scripts: the global `r` kept while tested, owned instances
// counted, the caller moved, family tests, a symmetric random offset and a square spiral.
#include <algorithm>
#include <cmath>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// Small stateless scripts, apart from the one that stores its argument in the global r and hands
// the same value back, which lets a caller test a value and keep it in one expression. The two
// spiral scripts are halves of one step: both must be given the same old x and y, so a caller
// computes both results before storing either.
VMValue* Setr(CObjectInstance*, CObjectInstance*, VMValue* result, int argc, VMValue** args) {
    const gm::Value value = gm::Arg(argc, args, 0);
    gm::SetGlobal("r", value);
    VMValue_Free(result);
    VMValue_Copy(result, value.Raw());
    return result;
}

VMValue* InstanceNumberOwned(CObjectInstance* self, CObjectInstance* other, VMValue* result,
                             int argc, VMValue** args) {
    const gm::Value owner = gm::Arg(argc, args, 1);
    int count = 0;
    // The callback runs once per instance matched by the first argument, and the owner to compare
    // with is read once beforehand.
    gm::With(gm::Arg(argc, args, 0).Int(), self, other,
             [&](CObjectInstance* each, CObjectInstance*) {
                 if (VMValue_Equal(gm::Get(each, "owner").Raw(), owner.Raw())) ++count;
             });
    return gm::Return(result, count);
}

VMValue* InstanceMove(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                      VMValue** args) {
    // Sets the position directly, with no collision test on the way.
    gm::Set(self, "x", gm::Arg(argc, args, 0));
    gm::Set(self, "y", gm::Arg(argc, args, 1));
    return result;
}

// 1 when the object is a strict ancestor of the instance's object, 0 otherwise, -1 when the
// instance's object is none.
VMValue* InstanceIs(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                    VMValue** args) {
    // The second argument names the instance to test; without it the caller itself is tested.
    const gm::Value objectIndex = argc >= 2
                                      ? gm::GetOn(gm::Arg(argc, args, 1).Int(), "object_index")
                                      : gm::Get(self, "object_index");
    return gm::Return(
        result, gm::Call(self, other, "object_is_ancestor", {objectIndex, gm::Arg(argc, args, 0)}));
}

// Two draws in order, a then b: a triangle of offsets centred on 0.
VMValue* IrandomSubt(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                     VMValue** args) {
    const double k = double(Real_ToInt32(gm::ArgReal(argc, args, 0)));
    // irandom(k) includes k, so k = 2 gives -2 to 2 with chances 1, 2, 3, 2, 1 out of 9. The draws
    // are separate statements because C++ does not fix the order of two calls within one
    // subtraction.
    const double a = gm::Call(self, other, "irandom", {k}).Real();
    const double b = gm::Call(self, other, "irandom", {k}).Real();
    return gm::Return(result, a - b);
}

// The number of the square ring around (0, 0) that holds the point: (1, -2) is on ring 2.
double Ring(double x, double y) {
    return std::max(std::fabs(x), std::fabs(y));
}

// The path runs (0,0), (0,-1), (-1,-1), (-1,0), (-1,1), (0,1), (1,1), (1,0), (1,-1), (1,-2) and on
// around ring 2. x falls along y = -d and rises along y = d.
VMValue* SpiralNextX(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const double x = gm::ArgReal(argc, args, 0), y = gm::ArgReal(argc, args, 1);
    const double d = Ring(x, y);
    double next = x;
    // Both corners are left out: at (-d, -d) y starts to rise, and at (d, -d) y steps out to the
    // next ring while x stays.
    if (Real_CompiledEq(y, -d) && Real_CompiledNe(x, d) && Real_CompiledNe(x, -d))
        next = x - 1;
    else if (Real_CompiledEq(y, d) && Real_CompiledNe(x, d))
        next = x + 1;
    return gm::Return(result, next);
}

VMValue* SpiralNextY(CObjectInstance*, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const double x = gm::ArgReal(argc, args, 0), y = gm::ArgReal(argc, args, 1);
    const double d = Ring(x, y);
    double next = y;
    // At (-d, d) y stops, as x takes over there.
    if (Real_CompiledEq(x, -d) && Real_CompiledNe(y, d))
        next = y + 1;
    else if (Real_CompiledEq(x, d))
        next = y - 1;
    return gm::Return(result, next);
}

}  // namespace

void Shared_RegisterInstanceScripts(CGameCodeTable& table) {
    table.AddScript("qvs_Script_setr", Setr);
    table.AddScript("qvs_Script_instance_number_owned", InstanceNumberOwned);
    table.AddScript("qvs_Script_instance_move", InstanceMove);
    table.AddScript("qvs_Script_instance_is", InstanceIs);
    table.AddScript("qvs_Script_irandom_subt", IrandomSubt);
    table.AddScript("qvs_Script_spiral_next_x", SpiralNextX);
    table.AddScript("qvs_Script_spiral_next_y", SpiralNextY);
}
