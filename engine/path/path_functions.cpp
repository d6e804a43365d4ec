// The path_ builtins: queries, edits and transforms of paths addressed by index; and
// draw_path, which takes its place in the graphics group.
#include "engine/path/path_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/path/path_table.h"

namespace {

// The path named by a rounded argument; null when the call has too few arguments or the
// path does not exist.
CMotionPath* PathArg(int argc, VMValue* args, int needed) {
    if (argc < needed) return nullptr;
    return Path_Data(Code_GetArgRoundedInt(args, 0));
}

float FloatArg(VMValue* args, int index) {
    return static_cast<float>(Code_GetArgReal(args, index));
}

bool FlagArg(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}

// Getters answer -1 for a missing path.
template <double (*Get)(const CMotionPath&)>
void F_PathGet(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CMotionPath* path = PathArg(argc, args, 1);
    VMValue_SetReal(result, path != nullptr ? Get(*path) : -1.0);
}

double PathLength(const CMotionPath& p) {
    return p.GetLength();
}
double PathKind(const CMotionPath& p) {
    return p.GetKind();
}
double PathClosed(const CMotionPath& p) {
    return p.GetClosed() ? 1.0 : 0.0;
}
double PathPrecision(const CMotionPath& p) {
    return p.GetPrecision();
}
double PathNumber(const CMotionPath& p) {
    return p.GetNumber();
}

enum class EPathComponent { kX, kY, kSpeed };

float Component(const SPathPoint& point, EPathComponent component) {
    switch (component) {
        case EPathComponent::kX:
            return point.x;
        case EPathComponent::kY:
            return point.y;
        case EPathComponent::kSpeed:
            return point.speed;
    }
    return 0.0f;
}

template <EPathComponent Component_>
void F_PathGetPoint(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CMotionPath* path = PathArg(argc, args, 2);
    const double value = path != nullptr
                             ? Component(path->GetPoint(Code_GetArgRoundedInt(args, 1)), Component_)
                             : -1.0;
    VMValue_SetReal(result, value);
}

template <EPathComponent Component_>
void F_PathGetAt(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CMotionPath* path = PathArg(argc, args, 2);
    const double value =
        path != nullptr ? Component(path->GetPosition(FloatArg(args, 1)), Component_) : -1.0;
    VMValue_SetReal(result, value);
}

void F_PathExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, PathArg(argc, args, 1) != nullptr ? 1.0 : 0.0);
}

void F_PathGetName(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetString(result,
                      argc >= 1 ? Path_GetName(Code_GetArgRoundedInt(args, 0)) : Path_GetName(-1));
}

void F_PathSetKind(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 2)) path->SetKind(Code_GetArgRoundedInt(args, 1));
}

void F_PathSetClosed(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 2)) path->SetClosed(FlagArg(args, 1));
}

void F_PathSetPrecision(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 2)) {
        path->SetPrecision(Code_GetArgRoundedInt(args, 1));
    }
}

void F_PathAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, Path_Add());
}

void F_PathDuplicate(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (PathArg(argc, args, 1) == nullptr) {
        Code_Error_Report("Trying to duplicate non-existing path.", false);
        VMValue_SetReal(result, 0.0);
        return;
    }
    VMValue_SetReal(result, Path_Duplicate(Code_GetArgRoundedInt(args, 0)));
}

void F_PathAssign(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2 || !Path_Assign(Code_GetArgRoundedInt(args, 0), Code_GetArgRoundedInt(args, 1))) {
        Code_Error_Report("Error assigning a path.", false);
    }
}

void F_PathAppend(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    CMotionPath* path = PathArg(argc, args, 2);
    if (path == nullptr) {
        Code_Error_Report("Appending to non-existing path.", false);
        return;
    }
    const CMotionPath* source = Path_Data(Code_GetArgRoundedInt(args, 1));
    if (source == nullptr) {
        Code_Error_Report("Appending a non-existing path.", false);
        return;
    }
    path->Append(*source);
}

void F_PathDelete(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1 || !Path_Delete(Code_GetArgRoundedInt(args, 0))) {
        Code_Error_Report("Trying to delete non-existing path.", false);
        VMValue_SetReal(result, 0.0);
        return;
    }
    VMValue_SetReal(result, 1.0);
}

void F_PathAddPoint(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 4)) {
        path->AddPoint(FloatArg(args, 1), FloatArg(args, 2), FloatArg(args, 3));
    }
}

void F_PathInsertPoint(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 5)) {
        path->InsertPoint(Code_GetArgRoundedInt(args, 1), FloatArg(args, 2), FloatArg(args, 3),
                          FloatArg(args, 4));
    }
}

void F_PathChangePoint(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 5)) {
        path->ChangePoint(Code_GetArgRoundedInt(args, 1), FloatArg(args, 2), FloatArg(args, 3),
                          FloatArg(args, 4));
    }
}

void F_PathDeletePoint(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 2)) {
        path->DeletePoint(Code_GetArgRoundedInt(args, 1));
    }
}

// The edits of the whole path without further arguments.
template <void (CMotionPath::*Edit)()>
void F_PathEdit(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 1)) (path->*Edit)();
}

void F_PathRotate(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 2)) path->Rotate(FloatArg(args, 1));
}

void F_PathRescale(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 3)) {
        path->Rescale(FloatArg(args, 1), FloatArg(args, 2));
    }
}

void F_PathShift(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CMotionPath* path = PathArg(argc, args, 3)) {
        path->Shift(FloatArg(args, 1), FloatArg(args, 2));
    }
}

constexpr TBuiltinFunction F_PathGetLength = F_PathGet<PathLength>;
constexpr TBuiltinFunction F_PathGetKind = F_PathGet<PathKind>;
constexpr TBuiltinFunction F_PathGetClosed = F_PathGet<PathClosed>;
constexpr TBuiltinFunction F_PathGetPrecision = F_PathGet<PathPrecision>;
constexpr TBuiltinFunction F_PathGetNumber = F_PathGet<PathNumber>;
constexpr TBuiltinFunction F_PathGetPointX = F_PathGetPoint<EPathComponent::kX>;
constexpr TBuiltinFunction F_PathGetPointY = F_PathGetPoint<EPathComponent::kY>;
constexpr TBuiltinFunction F_PathGetPointSpeed = F_PathGetPoint<EPathComponent::kSpeed>;
constexpr TBuiltinFunction F_PathGetX = F_PathGetAt<EPathComponent::kX>;
constexpr TBuiltinFunction F_PathGetY = F_PathGetAt<EPathComponent::kY>;
constexpr TBuiltinFunction F_PathGetSpeed = F_PathGetAt<EPathComponent::kSpeed>;
constexpr TBuiltinFunction F_PathClearPoints = F_PathEdit<&CMotionPath::Clear>;
constexpr TBuiltinFunction F_PathReverse = F_PathEdit<&CMotionPath::Reverse>;
constexpr TBuiltinFunction F_PathMirror = F_PathEdit<&CMotionPath::Mirror>;
constexpr TBuiltinFunction F_PathFlip = F_PathEdit<&CMotionPath::Flip>;

// The path drawn at (x, y), or where it lies when the absolute flag is set; numbers are read
// as the graphics group reads them (through a 32-bit float, halves to even).
CODE_BUILTIN(F_DrawPath) {
    const auto real = [args](int i) { return static_cast<float>(VMValue_AsNumber(&args[i], 0)); };
    CMotionPath* path = Path_Data(Real_RoundToInt32(VMValue_AsNumber(&args[0], 0)));
    if (!path) {
        Code_Error_Report("Trying to drawn non-existing path.", false);
        return;
    }
    if (real(3) >= 0.5f)
        path->Draw(0, 0, true);
    else
        path->Draw(real(1), real(2), false);
}

}  // namespace

void Path_RegisterFunctions() {
    Code_Function_Register("path_exists", F_PathExists, 1);
    Code_Function_Register("path_get_name", F_PathGetName, 1);
    Code_Function_Register("path_name", F_PathGetName, 1);
    Code_Function_Register("path_get_length", F_PathGetLength, 1);
    Code_Function_Register("path_get_kind", F_PathGetKind, 1);
    Code_Function_Register("path_get_closed", F_PathGetClosed, 1);
    Code_Function_Register("path_get_precision", F_PathGetPrecision, 1);
    Code_Function_Register("path_get_number", F_PathGetNumber, 1);
    Code_Function_Register("path_get_point_x", F_PathGetPointX, 2);
    Code_Function_Register("path_get_point_y", F_PathGetPointY, 2);
    Code_Function_Register("path_get_point_speed", F_PathGetPointSpeed, 2);
    Code_Function_Register("path_get_x", F_PathGetX, 2);
    Code_Function_Register("path_get_y", F_PathGetY, 2);
    Code_Function_Register("path_get_speed", F_PathGetSpeed, 2);
    Code_Function_Register("path_set_kind", F_PathSetKind, 2);
    Code_Function_Register("path_set_closed", F_PathSetClosed, 2);
    Code_Function_Register("path_set_precision", F_PathSetPrecision, 2);
    Code_Function_Register("path_add", F_PathAdd, 0);
    Code_Function_Register("path_duplicate", F_PathDuplicate, 1);
    Code_Function_Register("path_assign", F_PathAssign, 2);
    Code_Function_Register("path_append", F_PathAppend, 2);
    Code_Function_Register("path_delete", F_PathDelete, 1);
    Code_Function_Register("path_add_point", F_PathAddPoint, 4);
    Code_Function_Register("path_insert_point", F_PathInsertPoint, 5);
    Code_Function_Register("path_change_point", F_PathChangePoint, 5);
    Code_Function_Register("path_delete_point", F_PathDeletePoint, 2);
    Code_Function_Register("path_clear_points", F_PathClearPoints, 1);
    Code_Function_Register("path_reverse", F_PathReverse, 1);
    Code_Function_Register("path_mirror", F_PathMirror, 1);
    Code_Function_Register("path_flip", F_PathFlip, 1);
    Code_Function_Register("path_rotate", F_PathRotate, 2);
    Code_Function_Register("path_rescale", F_PathRescale, 3);
    Code_Function_Register("path_shift", F_PathShift, 3);
}

void Path_RegisterDrawFunctions() {
    Code_Function_Register("draw_path", F_DrawPath, 4);
}
