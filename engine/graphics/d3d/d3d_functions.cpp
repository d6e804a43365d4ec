// The 3D group's builtins in their registration order; most read their arguments as reals
// without checks, the matrix builtins check theirs.
#include "engine/graphics/d3d/d3d_functions.h"

#include <iterator>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/graphics/d3d/d3d_lights.h"
#include "engine/graphics/d3d/d3d_primitive.h"
#include "engine/graphics/d3d/d3d_state.h"
#include "engine/graphics/d3d/model3d_functions.h"
#include "engine/graphics/device/draw_state.h"
#include "engine/graphics/device/render_state_cache.h"
#include "engine/graphics/device/vertex_batcher.h"
#include "engine/graphics/device/view_2d.h"
#include "engine/graphics/graphics_functions.h"
#include "engine/texture/texture_table.h"

namespace {

// F, Flag, Rounded and Colour build on this read. None of them sees argc, so the indices a builtin
// asks for must fit the argument count it is registered with in the tables below.
double Real(VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float F(VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
// Compared as the real it is: narrowed to a float, a value just under 0.5 would count as on.
bool Flag(VMValue* args, int i) {
    // For example 0.5 and 1 are on, while 0.4999999999 and any negative number are off; that first
    // value would round up to exactly 0.5 as a float.
    return Real(args, i) >= 0.5;
}
int Rounded(VMValue* args, int i) {
    return Real_RoundToInt32(Real(args, i));
}
// Goes through a signed integer, so a script value of -1 arrives as 0xFFFFFFFF.
uint32_t Colour(VMValue* args, int i) {
    return static_cast<uint32_t>(Rounded(args, i));
}
bool IsReal(const VMValue& v) {
    return v.Kind() == KIND_REAL;
}
// Passes true as the second argument, where the alpha-blend and light index checks pass false.
// Because it returns void, a builtin can report and leave in one statement with return Fatal(...),
// which keeps the code after a failed check from running.
void Fatal(const char* message) {
    Code_Error_Report(message, true);
}

// State.
CODE_BUILTIN(F_D3DStart) {
    // The bool from Draw_Set3DMode reaches the script as a real, 1 or 0.
    VMValue_SetReal(result, Draw_Set3DMode(true) ? 1 : 0);
}
CODE_BUILTIN(F_D3DEnd) {
    VMValue_SetReal(result, Draw_Set3DMode(false) ? 1 : 0);
}
CODE_BUILTIN(F_D3DSetPerspective) {
    Draw_SetPerspective(Flag(args, 0));
}
CODE_BUILTIN(F_D3DSetHidden) {
    Draw_SetHidden(Flag(args, 0));
}
CODE_BUILTIN(F_D3DSetDepth) {
    Draw_SetDepth(F(args, 0));
}
// The flag has two holders, and both must get the same value, or they would disagree about whether
// lighting is on.
CODE_BUILTIN(F_D3DSetLighting) {
    D3D_SetShaderLighting(Flag(args, 0));
    Draw_SetLighting(Flag(args, 0));
}
CODE_BUILTIN(F_D3DSetShading) {
    Draw_SetShading(Flag(args, 0));
}
// The two last arguments become 32-bit integers here, so a fraction in them never reaches
// Draw_SetFog.
CODE_BUILTIN(F_D3DSetFog) {
    Draw_SetFog(Flag(args, 0), Colour(args, 1), Real_ToInt32(Real(args, 2)),
                Real_ToInt32(Real(args, 3)));
}
CODE_BUILTIN(F_D3DSetCulling) {
    Draw_SetCulling(Flag(args, 0));
}
CODE_BUILTIN(F_D3DSetZWriteEnable) {
    Draw_SetZWriteEnable(Flag(args, 0));
}

// Primitives: the texture value is read as the pointer form of the argument.
int64_t Texture(VMValue* args, int i) {
    // Stays 64 bits wide because Draw3D_PrimitiveBegin accepts either a texture index or a page
    // handle in the same value; the 32-bit route through Rounded could cut a handle short.
    return Code_GetArgPointer(args, i);
}
// The -1 is the same value the primitive state uses for no texture. The kind isn't checked here:
// one outside 1 to 6 is accepted, and Draw3D_PrimitiveEnd then draws nothing for it.
CODE_BUILTIN(F_D3DPrimitiveBegin) {
    Draw3D_PrimitiveBegin(Rounded(args, 0), -1);
}
CODE_BUILTIN(F_D3DPrimitiveBeginTexture) {
    Draw3D_PrimitiveBegin(Rounded(args, 0), Texture(args, 1));
}
CODE_BUILTIN(F_D3DPrimitiveEnd) {
    Draw3D_PrimitiveEnd();
}
CODE_BUILTIN(F_D3DVertex) {
    Draw3D_Vertex(F(args, 0), F(args, 1), F(args, 2));
}
// Colour and alpha follow the position, at indices 3 and 4. In the longer variants they come last,
// after any normal and texture coordinates.
CODE_BUILTIN(F_D3DVertexColour) {
    Draw3D_VertexColour(F(args, 0), F(args, 1), F(args, 2), Colour(args, 3), F(args, 4));
}
CODE_BUILTIN(F_D3DVertexTexture) {
    Draw3D_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
CODE_BUILTIN(F_D3DVertexTextureColour) {
    Draw3D_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                               Colour(args, 5), F(args, 6));
}
CODE_BUILTIN(F_D3DVertexNormal) {
    Draw3D_VertexNormal(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5));
}
CODE_BUILTIN(F_D3DVertexNormalColour) {
    Draw3D_VertexNormalColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                              F(args, 5), Colour(args, 6), F(args, 7));
}
CODE_BUILTIN(F_D3DVertexNormalTexture) {
    Draw3D_VertexNormalTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                               F(args, 5), F(args, 6), F(args, 7));
}
CODE_BUILTIN(F_D3DVertexNormalTextureColour) {
    Draw3D_VertexNormalTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                     F(args, 5), F(args, 6), F(args, 7), Colour(args, 8),
                                     F(args, 9));
}

// Shapes: x1, y1, z1, x2, y2, z2, texture, hrepeat, vrepeat[, closed, steps | steps].
CODE_BUILTIN(F_D3DDrawBlock) {
    Draw3D_Block(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                 Texture(args, 6), F(args, 7), F(args, 8));
}
// The step count may be any number, since the rim that the shape builds clamps it to 3 to 128.
CODE_BUILTIN(F_D3DDrawCylinder) {
    Draw3D_Cylinder(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                    Texture(args, 6), F(args, 7), F(args, 8), Flag(args, 9), Rounded(args, 10));
}
CODE_BUILTIN(F_D3DDrawCone) {
    Draw3D_Cone(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                Texture(args, 6), F(args, 7), F(args, 8), Flag(args, 9), Rounded(args, 10));
}
// There is no closed flag, so the step count sits at index 9, where the cylinder and cone have
// their flag.
CODE_BUILTIN(F_D3DDrawEllipsoid) {
    Draw3D_Ellipsoid(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                     Texture(args, 6), F(args, 7), F(args, 8), Rounded(args, 9));
}
CODE_BUILTIN(F_D3DDrawWall) {
    Draw3D_Wall(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                Texture(args, 6), F(args, 7), F(args, 8));
}
CODE_BUILTIN(F_D3DDrawFloor) {
    Draw3D_Floor(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                 Texture(args, 6), F(args, 7), F(args, 8));
}

// Projections.
void Vec(VMValue* args, int at, float out[3]) {
    // Takes three consecutive arguments from index at: Vec(args, 3, to) reads 3, 4 and 5. The size
    // in the parameter is not enforced by the language, so the caller's array must have room for
    // three floats.
    for (int k = 0; k < 3; ++k)
        out[k] = F(args, at + k);
}
CODE_BUILTIN(F_D3DSetProjection) {
    // The nine arguments are three triples: 0 to 2 fill from, 3 to 5 fill to, and 6 to 8 fill up.
    float from[3], to[3], up[3];
    Vec(args, 0, from), Vec(args, 3, to), Vec(args, 6, up);
    D3D_SetProjection(from, to, up);
}
CODE_BUILTIN(F_D3DSetProjectionExt) {
    float from[3], to[3], up[3];
    Vec(args, 0, from), Vec(args, 3, to), Vec(args, 6, up);
    // The four scalars start at index 9, right after the three vectors, which gives the registered
    // count of 13.
    D3D_SetProjectionExt(from, to, up, F(args, 9), F(args, 10), F(args, 11), F(args, 12));
}
CODE_BUILTIN(F_D3DSetProjectionOrtho) {
    D3D_SetProjectionOrtho(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
CODE_BUILTIN(F_D3DSetProjectionPerspective) {
    D3D_SetProjectionPerspective(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}

// World transforms: each builds one matrix, then sets or post-multiplies the world.
SMatrix TransformOf(int which, VMValue* args) {
    // Starting from identity lets each case write just the entries that differ from it. The value
    // of which comes from the template argument in the table below, so the case numbers and the
    // table must change together.
    SMatrix m = SMatrix::Identity();
    switch (which) {
        case 1:  // translation
            // Translation lives in entries 12 to 14, the last row, which is where
            // F_D3DTransformVertex adds it to the product.
            m.m[12] = F(args, 0), m.m[13] = F(args, 1), m.m[14] = F(args, 2);
            break;
        case 2:  // scaling
            // The scale factors are the diagonal: arguments 2, 1, 1 double x and leave y and z
            // alone.
            m.m[0] = F(args, 0), m.m[5] = F(args, 1), m.m[10] = F(args, 2);
            break;
        case 3:
            Matrix_BuildRotationX(m, F(args, 0));
            break;
        case 4:
            Matrix_BuildRotationY(m, F(args, 0));
            break;
        case 5:
            Matrix_BuildRotationZ(m, F(args, 0));
            break;
        case 6: {
            float axis[3];
            Vec(args, 0, axis);
            // The angle is negated for this builder, unlike the three single-axis cases: a script
            // angle of 90 goes in as -90. The axis is passed on as given, without being normalised
            // here.
            Matrix_BuildRotationAxis(m, axis, -F(args, 3));
            break;
        }
        // Also the path for 0, which d3d_transform_set_identity uses; the untouched identity is
        // its result.
        default:
            break;
    }
    return m;
}
// Making the case a template argument gives each one its own function with the plain builtin
// signature, so the table can hold it without an extra selector argument.
template <int kWhich>
CODE_BUILTIN(F_D3DTransformSet) {
    D3D_SetWorld(TransformOf(kWhich, args));
}
// Differs from the set form only in combining with the current world matrix, so the order of a
// script's add calls matters: a translation followed by a rotation is not the same as the reverse.
template <int kWhich>
CODE_BUILTIN(F_D3DTransformAdd) {
    D3D_AddWorld(TransformOf(kWhich, args));
}

// The transform stack.
CODE_BUILTIN(F_D3DTransformStackClear) {
    D3D_StackClear();
}
CODE_BUILTIN(F_D3DTransformStackEmpty) {
    VMValue_SetReal(result, D3D_StackEmpty() ? 1 : 0);
}
// Push, pop, top and discard report success as 1 or 0 and raise no error here, so a script has to
// look at the result to notice a failure.
CODE_BUILTIN(F_D3DTransformStackPush) {
    VMValue_SetReal(result, D3D_StackPush() ? 1 : 0);
}
CODE_BUILTIN(F_D3DTransformStackPop) {
    VMValue_SetReal(result, D3D_StackPop() ? 1 : 0);
}
CODE_BUILTIN(F_D3DTransformStackTop) {
    VMValue_SetReal(result, D3D_StackTop() ? 1 : 0);
}
CODE_BUILTIN(F_D3DTransformStackDiscard) {
    VMValue_SetReal(result, D3D_StackDiscard() ? 1 : 0);
}

// Transforms a point by the current world matrix, treating it as a row vector with a fourth
// component of 1. With a pure translation of 10, 0, 0 the point 1, 2, 3 comes back as 11, 2, 3.
// There is no division by a fourth component.
CODE_BUILTIN(F_D3DTransformVertex) {
    if (argc != 3) return Fatal("Illegal argument count or type");
    // The count is tested before the loop, so the loop never looks at an argument that wasn't
    // passed.
    for (int i = 0; i < 3; ++i)
        if (!IsReal(args[i])) return Fatal("Illegal argument type");
    SMatrix w;
    GR_D3D_GetMatrix(kMatrixWorld, w);
    const float x = F(args, 0), y = F(args, 1), z = F(args, 2);
    // The sums are worked out in float and only widened to double for the returned array.
    const double out[3] = {x * w.m[0] + y * w.m[4] + z * w.m[8] + w.m[12],
                           x * w.m[1] + y * w.m[5] + z * w.m[9] + w.m[13],
                           x * w.m[2] + y * w.m[6] + z * w.m[10] + w.m[14]};
    Graphics_ReturnRealArray(result, 3, out);
}

// Matrices as one-row arrays of 16 reals.
void ReturnMatrix(VMValue* result, const SMatrix& m) {
    // Entries keep their flat order 0 to 15, the order ArrayMatrix reads them in, so the array
    // from matrix_get can be passed straight to matrix_set or matrix_multiply.
    double out[16];
    for (int k = 0; k < 16; ++k)
        out[k] = m.m[k];
    Graphics_ReturnRealArray(result, 16, out);
}
// Row 0 of an array value as a matrix; false unless it holds exactly 16 values.
bool ArrayMatrix(const VMValue& v, SMatrix& out, bool exactly) {
    // Reads the array pointer without looking at the value's kind, so callers test for KIND_ARRAY
    // first. With exactly false, a longer row would pass and its first 16 values would be used.
    // When the result is false, out has not been written.
    const VMArray* a = v.arr;
    // These tests have to come before rows[0] is touched, since an array may have no rows.
    if (!a || a->rowCount < 1 || !a->rows) return false;
    const VMArrayRow& row = a->rows[0];
    if (exactly ? row.length != 16 : row.length < 16) return false;
    for (int k = 0; k < 16; ++k)
        out.m[k] = static_cast<float>(VMValue_AsNumber(&row.elements[k], 0));
    return true;
}
// The matrix type 0..2 of argument 0, or -1 after the error.
int MatrixType(VMValue* args) {
    // The error is already reported when -1 comes back, so callers just return. The range test
    // runs on the converted integer, the same value that is then used to pick the matrix.
    int type = Real_ToInt32(Real(args, 0));
    if (type < 0 || type > 2) {
        Fatal("Illegal matrix type");
        return -1;
    }
    return type;
}
CODE_BUILTIN(F_MatrixGet) {
    if (argc != 1) return Fatal("Illegal argument count");
    if (!IsReal(args[0])) return Fatal("Illegal argument type");
    int type = MatrixType(args);
    if (type < 0) return;
    SMatrix m;
    GR_D3D_GetMatrix(type, m);
    ReturnMatrix(result, m);
}
// The checks run in the order count, kinds, matrix type, array shape, and the first to fail
// decides the message. The device matrix is set only after all of them pass, so a failed call
// leaves it unchanged.
CODE_BUILTIN(F_MatrixSet) {
    if (argc != 2) return Fatal("Illegal argument count");
    if (!IsReal(args[0]) || args[1].Kind() != KIND_ARRAY) return Fatal("Illegal argument type");
    int type = MatrixType(args);
    if (type < 0) return;
    SMatrix m;
    if (!ArrayMatrix(args[1], m, true)) return Fatal("Illegal matrix");
    GR_D3D_SetMatrix(type, m);
}
// Only builds and returns a matrix; to take effect it must be passed to matrix_set.
CODE_BUILTIN(F_MatrixBuild) {
    if (argc != 9) return Fatal("Illegal argument count or type");
    for (int i = 0; i < 9; ++i)
        if (!IsReal(args[i])) return Fatal("Illegal argument type");
    SMatrix m;
    Matrix_BuildTransform(m, F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          F(args, 6), F(args, 7), F(args, 8));
    ReturnMatrix(result, m);
}
CODE_BUILTIN(F_MatrixMultiply) {
    if (argc != 2) return Fatal("Illegal argument count");
    if (args[0].Kind() != KIND_ARRAY || args[1].Kind() != KIND_ARRAY)
        return Fatal("Illegal argument type");
    // The product gets its own matrix, so neither operand is overwritten while it is being
    // computed. Argument 0 is the first operand, and swapping the two generally gives a different
    // result.
    SMatrix a, b, product;
    if (!ArrayMatrix(args[0], a, true) || !ArrayMatrix(args[1], b, true))
        return Fatal("Illegal matrix");
    Matrix_Multiply(product, a, b);
    ReturnMatrix(result, product);
}
// Takes the view and projection as they are at this moment. A script that changes either one must
// call this again before frustum_test_sphere, or the test still works with the earlier planes.
CODE_BUILTIN(F_FrustumBuild) {
    if (argc != 0) return Fatal("Illegal argument count or type");
    SMatrix view, projection, product;
    GR_D3D_GetMatrix(kMatrixView, view);
    GR_D3D_GetMatrix(kMatrixProjection, projection);
    Matrix_Multiply(product, view, projection);
    Frustum_BuildPlanes(product);
}
// Receives no matrix of its own: the four numbers are tested against the planes left by the last
// frustum_build.
CODE_BUILTIN(F_FrustumTestSphere) {
    if (argc != 4) return Fatal("Illegal argument count");
    if (!IsReal(args[0])) return Fatal("Illegal argument type");
    VMValue_SetReal(result, Frustum_TestSphere(F(args, 0), F(args, 1), F(args, 2), F(args, 3)));
}

// Lights.
CODE_BUILTIN(F_D3DLightDefineAmbient) {
    // An argument of another kind leaves the ambient colour as it was and reports nothing.
    if (IsReal(args[0])) Light_DefineAmbient(static_cast<uint32_t>(Real_ToInt32(Real(args, 0))));
}
// The script gets -1 whether or not the index was accepted; the bool from Light_DefineDirection
// isn't passed on. A bad index shows through the error reported there.
CODE_BUILTIN(F_D3DLightDefineDirection) {
    VMValue_SetReal(result, -1);
    Light_DefineDirection(Real_ToInt32(Real(args, 0)), F(args, 1), F(args, 2), F(args, 3),
                          static_cast<uint32_t>(Real_ToInt32(Real(args, 4))));
}
CODE_BUILTIN(F_D3DLightDefinePoint) {
    VMValue_SetReal(result, -1);
    // The range sits between the position and the colour, at index 4, so the colour is at 5 rather
    // than at 4 as for a directional light.
    Light_DefinePoint(Real_ToInt32(Real(args, 0)), F(args, 1), F(args, 2), F(args, 3), F(args, 4),
                      static_cast<uint32_t>(Real_ToInt32(Real(args, 5))));
}
CODE_BUILTIN(F_D3DLightEnable) {
    VMValue_SetReal(result, -1);
    Light_Enable(Real_ToInt32(Real(args, 0)), Flag(args, 1));
}

CODE_BUILTIN(F_DrawEnableAlphaBlend) {
    // Set before the checks so that the early exits also leave a result of 0.
    VMValue_SetReal(result, 0);
    if (argc != 1) return Code_Error_Report("Illegal argument count", false);
    if (!IsReal(args[0]))
        return Code_Error_Report("Illegal argument type: true/false expected", false);
    // The integer is handed on as converted, not reduced to 0 or 1 as Flag would do.
    RenderStateCache().SetRender(12, Real_ToInt32(Real(args, 0)));
}
CODE_BUILTIN(F_DrawTextureFlush) {
    VMValue_SetReal(result, 0);
    // Pending vertices may still refer to textures, so they are sent before Texture_FlushAll acts
    // on those textures.
    GR_D3D_FlushBatch();
    Texture_FlushAll();
}

// One registration: the script-visible name, the function behind it and the argument count given
// to Code_Function_Register. The names are string literals, so their pointers stay valid for the
// whole run.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// A count must cover the highest index its function reads: d3d_vertex_normal_texture_colour reads
// up to args[9] and so has 10. The color and colour spellings share one function, so a change to
// it affects both names. New entries shift whatever is registered after them.
constexpr SEntry kBeforeModels[] = {
    {"d3d_start", F_D3DStart, 0},
    {"d3d_end", F_D3DEnd, 0},
    {"d3d_set_perspective", F_D3DSetPerspective, 1},
    {"d3d_set_hidden", F_D3DSetHidden, 1},
    {"d3d_set_depth", F_D3DSetDepth, 1},
    {"d3d_set_lighting", F_D3DSetLighting, 1},
    {"d3d_set_shading", F_D3DSetShading, 1},
    {"d3d_set_fog", F_D3DSetFog, 4},
    {"d3d_set_culling", F_D3DSetCulling, 1},
    {"d3d_set_zwriteenable", F_D3DSetZWriteEnable, 1},
    {"d3d_primitive_begin", F_D3DPrimitiveBegin, 1},
    {"d3d_primitive_begin_texture", F_D3DPrimitiveBeginTexture, 2},
    {"d3d_primitive_end", F_D3DPrimitiveEnd, 0},
    {"d3d_vertex", F_D3DVertex, 3},
    {"d3d_vertex_color", F_D3DVertexColour, 5},
    {"d3d_vertex_colour", F_D3DVertexColour, 5},
    {"d3d_vertex_texture", F_D3DVertexTexture, 5},
    {"d3d_vertex_texture_color", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_texture_colour", F_D3DVertexTextureColour, 7},
    {"d3d_vertex_normal", F_D3DVertexNormal, 6},
    {"d3d_vertex_normal_color", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_colour", F_D3DVertexNormalColour, 8},
    {"d3d_vertex_normal_texture", F_D3DVertexNormalTexture, 8},
    {"d3d_vertex_normal_texture_color", F_D3DVertexNormalTextureColour, 10},
    {"d3d_vertex_normal_texture_colour", F_D3DVertexNormalTextureColour, 10},
    {"d3d_draw_block", F_D3DDrawBlock, 9},
    {"d3d_draw_cylinder", F_D3DDrawCylinder, 11},
    {"d3d_draw_cone", F_D3DDrawCone, 11},
    {"d3d_draw_ellipsoid", F_D3DDrawEllipsoid, 10},
    {"d3d_draw_wall", F_D3DDrawWall, 9},
    {"d3d_draw_floor", F_D3DDrawFloor, 9},
    {"d3d_set_projection", F_D3DSetProjection, 9},
    {"d3d_set_projection_ext", F_D3DSetProjectionExt, 13},
    {"d3d_set_projection_ortho", F_D3DSetProjectionOrtho, 5},
    {"d3d_set_projection_perspective", F_D3DSetProjectionPerspective, 5},
    {"d3d_transform_set_identity", F_D3DTransformSet<0>, 0},
    {"d3d_transform_set_translation", F_D3DTransformSet<1>, 3},
    {"d3d_transform_set_scaling", F_D3DTransformSet<2>, 3},
    {"d3d_transform_set_rotation_x", F_D3DTransformSet<3>, 1},
    {"d3d_transform_set_rotation_y", F_D3DTransformSet<4>, 1},
    {"d3d_transform_set_rotation_z", F_D3DTransformSet<5>, 1},
    {"d3d_transform_set_rotation_axis", F_D3DTransformSet<6>, 4},
    {"d3d_transform_add_translation", F_D3DTransformAdd<1>, 3},
    {"d3d_transform_add_scaling", F_D3DTransformAdd<2>, 3},
    {"d3d_transform_add_rotation_x", F_D3DTransformAdd<3>, 1},
    {"d3d_transform_add_rotation_y", F_D3DTransformAdd<4>, 1},
    {"d3d_transform_add_rotation_z", F_D3DTransformAdd<5>, 1},
    {"d3d_transform_add_rotation_axis", F_D3DTransformAdd<6>, 4},
    {"d3d_transform_stack_clear", F_D3DTransformStackClear, 0},
    {"d3d_transform_stack_empty", F_D3DTransformStackEmpty, 0},
    {"d3d_transform_stack_push", F_D3DTransformStackPush, 0},
    {"d3d_transform_stack_pop", F_D3DTransformStackPop, 0},
    {"d3d_transform_stack_top", F_D3DTransformStackTop, 0},
    {"d3d_transform_stack_discard", F_D3DTransformStackDiscard, 0},
    {"d3d_transform_vertex", F_D3DTransformVertex, 3},
    {"matrix_get", F_MatrixGet, 1},
    {"matrix_set", F_MatrixSet, 2},
    {"matrix_build", F_MatrixBuild, 9},
    {"matrix_multiply", F_MatrixMultiply, 2},
    {"frustum_build", F_FrustumBuild, 0},
    {"frustum_test_sphere", F_FrustumTestSphere, 4},
    {"d3d_light_define_ambient", F_D3DLightDefineAmbient, 1},
    {"d3d_light_define_direction", F_D3DLightDefineDirection, 5},
    {"d3d_light_define_point", F_D3DLightDefinePoint, 6},
    {"d3d_light_enable", F_D3DLightEnable, 2},
};

// Kept apart from the first table because the model functions are registered between the two. Two
// of the names lead to the same function.
constexpr SEntry kAfterModels[] = {
    {"Ondo_EnableAlphaBlend", F_DrawEnableAlphaBlend, 1},
    {"draw_enable_alphablend", F_DrawEnableAlphaBlend, 1},
    {"draw_texture_flush", F_DrawTextureFlush, 0},
};

}  // namespace

// The order of the three steps is the registration order of the group; merging the tables or
// moving the model call would change the position of the entries behind it.
void InitD3DFunctions() {
    for (const SEntry& e : kBeforeModels)
        Code_Function_Register(e.name, e.function, e.argc);
    Model3D_RegisterFunctions();
    for (const SEntry& e : kAfterModels)
        Code_Function_Register(e.name, e.function, e.argc);
}
