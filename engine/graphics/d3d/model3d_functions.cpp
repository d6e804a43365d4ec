// d3d_model_*: the model index is rounded, other arguments read as reals without checks.
#include "engine/graphics/d3d/model3d_functions.h"

#include <string>

#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/d3d/model3d.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"
#include "engine/support/load_save_paths.h"

namespace {

// Script builtins for stored 3D models: scripts name a model by its index, and the handlers here
// find it and pass the work on to the model object. The argument helpers turn script values into
// reals, floats or a model pointer; the handlers look the model up and do nothing to it when the
// lookup gives null. Adding a shape or vertex goes through one template, stamped out for each
// command kind, which packs the arguments into an array of doubles. A table ties script names to
// handlers and argument counts, and the registration function at the end walks it.
double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
// The value passes through single precision and comes back widened, so 0.1 arrives as about
// 0.10000000149.
float F(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
CModel3D* Model(VMValue* args) {
    return Model3D_Get(Real_RoundToInt32(Real(args, 0)));
}
// The kinds are tested first, so the string pointer is read only when argument 1 really holds a
// string.
bool RealAndString(VMValue* args) {
    return args[0].Kind() == KIND_REAL && args[1].Kind() == KIND_STRING && args[1].str;
}

CODE_BUILTIN(F_D3DModelCreate) {
    VMValue_SetReal(result, Model3D_Create());
}
CODE_BUILTIN(F_D3DModelDestroy) {
    Model3D_Destroy(Real_RoundToInt32(Real(args, 0)));
}
CODE_BUILTIN(F_D3DModelClear) {
    if (CModel3D* m = Model(args)) m->Clear();
}
CODE_BUILTIN(F_D3DModelSave) {
    // Set before the checks, so an early return leaves -1; no later line changes it.
    VMValue_SetReal(result, -1);
    if (!RealAndString(args)) return;
    const std::string path = LoadSave_MakeSavePath(args[1].str);
    if (path.empty()) return;  // a name reaching outside the save area
    File_CreateParentDirectory(path);
    if (CModel3D* m = Model(args)) m->Save(path);
}
CODE_BUILTIN(F_D3DModelLoad) {
    VMValue_SetReal(result, -1);
    if (!RealAndString(args)) return;
    const char* name = args[1].str;
    std::string path;
    // The save area is asked first, so a saved file hides a program file of the same name.
    if (LoadSave_SaveFileExists(name))
        path = LoadSave_MakeSavePath(name);
    else if (LoadSave_ProgramFileExists(name))
        path = LoadSave_MakeProgramPath(name);
    // Still empty when neither place has the file: the script gets 0, while wrong argument kinds
    // gave -1 above.
    if (path.empty()) {
        RunnerConsole().Output("d3d_model_load - unable to find file %s\n", name);
        VMValue_SetReal(result, 0);
        return;
    }
    if (CModel3D* m = Model(args)) m->Load(path);
    VMValue_SetReal(result, 1);
}
CODE_BUILTIN(F_D3DModelDraw) {
    if (CModel3D* m = Model(args))
        m->Draw(F(args, 1), F(args, 2), F(args, 3), Code_GetArgPointer(args, 4));
}

// A command builtin: the kind and the values from argument 1 on, integers where the command
// holds them (colours and steps rounded, the closed flag 0 or 1).
template <int kKind, int kValues>
CODE_BUILTIN(F_D3DModelCommand) {
    CModel3D* m = Model(args);
    if (!m) return;
    // Slots past kValues stay 0, so AddCommand gets ten defined values for every kind.
    double v[10] = {};
    for (int k = 0; k < kValues; ++k)
        v[k] = F(args, k + 1);
    // Overwrites a slot from the raw argument, not from the float already stored there: 16777217
    // would have become 16777216 in single precision. Slot k belongs to argument k + 1, because
    // argument 0 is the model.
    auto rounded = [&](int k) { v[k] = Real_RoundToInt32(Real(args, k + 1)); };
    switch (kKind) {
        case 3:
            rounded(3);
            break;
        case 5:
            rounded(5);
            break;
        case 7:
            rounded(6);
            break;
        case 9:
            rounded(8);
            break;
        case 11:
        case 12:
            // The threshold is one half: 0.5 gives 1, 0.4 gives 0.
            v[8] = Real(args, 9) >= 0.5 ? 1 : 0;
            rounded(9);
            break;
        case 13:
            rounded(8);
            break;
        default:
            break;
    }
    m->AddCommand(kKind, v);
}

struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// For the command rows the argument count is kValues + 1, the extra one being the model index.
// Keep the two in step, since the template reads arguments 1 to kValues without checking how many
// came. Both spellings of colour share one instantiation.
constexpr SEntry kModelFunctions[] = {
    {"d3d_model_create", F_D3DModelCreate, 0},
    {"d3d_model_destroy", F_D3DModelDestroy, 1},
    {"d3d_model_clear", F_D3DModelClear, 1},
    {"d3d_model_save", F_D3DModelSave, 2},
    {"d3d_model_load", F_D3DModelLoad, 2},
    {"d3d_model_draw", F_D3DModelDraw, 5},
    {"d3d_model_primitive_begin", F_D3DModelCommand<0, 1>, 2},
    {"d3d_model_primitive_end", F_D3DModelCommand<1, 0>, 1},
    {"d3d_model_vertex", F_D3DModelCommand<2, 3>, 4},
    {"d3d_model_vertex_color", F_D3DModelCommand<3, 5>, 6},
    {"d3d_model_vertex_colour", F_D3DModelCommand<3, 5>, 6},
    {"d3d_model_vertex_texture", F_D3DModelCommand<4, 5>, 6},
    {"d3d_model_vertex_texture_color", F_D3DModelCommand<5, 7>, 8},
    {"d3d_model_vertex_texture_colour", F_D3DModelCommand<5, 7>, 8},
    {"d3d_model_vertex_normal", F_D3DModelCommand<6, 6>, 7},
    {"d3d_model_vertex_normal_color", F_D3DModelCommand<7, 8>, 9},
    {"d3d_model_vertex_normal_colour", F_D3DModelCommand<7, 8>, 9},
    {"d3d_model_vertex_normal_texture", F_D3DModelCommand<8, 8>, 9},
    {"d3d_model_vertex_normal_texture_color", F_D3DModelCommand<9, 10>, 11},
    {"d3d_model_vertex_normal_texture_colour", F_D3DModelCommand<9, 10>, 11},
    {"d3d_model_block", F_D3DModelCommand<10, 8>, 9},
    {"d3d_model_cylinder", F_D3DModelCommand<11, 10>, 11},
    {"d3d_model_cone", F_D3DModelCommand<12, 10>, 11},
    {"d3d_model_ellipsoid", F_D3DModelCommand<13, 9>, 10},
    {"d3d_model_wall", F_D3DModelCommand<14, 8>, 9},
    {"d3d_model_floor", F_D3DModelCommand<15, 8>, 9},
};

}  // namespace

void Model3D_RegisterFunctions() {
    for (const SEntry& e : kModelFunctions)
        Code_Function_Register(e.name, e.function, e.argc);
}
