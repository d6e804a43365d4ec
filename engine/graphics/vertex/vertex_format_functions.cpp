// vertex_format_*: building a format element by element; every error is non-fatal.
#include "engine/graphics/vertex/vertex_format_functions.h"

#include <string>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/graphics/vertex/vertex_format.h"

namespace {

// Lets a script build one vertex format at a time through the shared builder. Begin creates the
// format, each add checks the builder's state and appends one element tagged with its own bit, and
// end moves the format into the table, creates its declaration and returns its id. Every other
// outcome, including a successful begin or add, answers -1. Errors are reported as non-fatal and
// leave the builder as it was, so a script can carry on with the same format.
void Error(const std::string& name, const char* text) {
    Code_Error_Report(name + "(): " + text, false);
}

CODE_BUILTIN(F_VertexFormatBegin) {
    VMValue_SetReal(result, -1);
    SVertexFormatBuilder& b = VertexFormat_Builder();
    if (argc != 0) return Error("vertex_format_begin", "Illegal argument count");
    if (b.format)
        return Error("vertex_format_begin",
                     "Can't start a new format, still creating another one.");
    b.format = std::make_unique<SVertexFormat>();
    // The first element gets bit 1, the second 2, the third 4. A value of 0 would make CanAdd
    // refuse the first add.
    b.nextBit = 1;
}

CODE_BUILTIN(F_VertexFormatEnd) {
    VMValue_SetReal(result, -1);
    SVertexFormatBuilder& b = VertexFormat_Builder();
    if (argc != 0) return Error("vertex_format_end", "Illegal argument count");
    if (!b.format)
        return Error("vertex_format_end", "Can't end format, you haven't started one yet.");
    // Ownership passes from the builder to the table here. That leaves the builder's format null,
    // which is what allows the next begin.
    SVertexFormat* f = VertexFormat_Register(b.format.release());
    // Must follow the registration, because the declaration is filed under the id assigned there.
    VertexFormat_CreateDeclaration(*f);
    VMValue_SetReal(result, f->id);
    b.nextBit = 0;
}

// The checks every add shares; false after the error.
bool CanAdd(const char* name) {
    // The bit is 0 both when no format is open and when the format is full, so the format is
    // tested first to report the right error.
    const SVertexFormatBuilder& b = VertexFormat_Builder();
    if (!b.format) {
        Error(name, "haven't started a new format.");
        return false;
    }
    if (b.nextBit == 0) {
        Error(name, "Too many elements");
        return false;
    }
    return true;
}

void Add(int32_t type, int32_t usage) {
    SVertexFormatBuilder& b = VertexFormat_Builder();
    b.format->AddElement(type, usage, b.nextBit);
    b.nextBit <<= 1;  // 0 after the 32nd element
}

// Type and usage are fixed at compile time and need no range test, unlike those of the custom add.
// <2, 1>, for example, is a two-float position.
template <int kType, int kUsage>
void AddStandard(VMValue* result, int argc, const char* name) {
    VMValue_SetReal(result, -1);
    if (argc != 0) return Error(name, "Illegal argument count");
    if (CanAdd(name)) Add(kType, kUsage);
}
CODE_BUILTIN(F_VertexFormatAddPosition) {
    AddStandard<2, 1>(result, argc, "vertex_format_add_position");
}
CODE_BUILTIN(F_VertexFormatAddPosition3D) {
    AddStandard<3, 1>(result, argc, "vertex_format_add_position_3d");
}
CODE_BUILTIN(F_VertexFormatAddColour) {
    AddStandard<5, 2>(result, argc, "vertex_format_add_colour");
}
CODE_BUILTIN(F_VertexFormatAddNormal) {
    AddStandard<3, 3>(result, argc, "vertex_format_add_normal");
}
CODE_BUILTIN(F_VertexFormatAddTextcoord) {
    AddStandard<2, 4>(result, argc, "vertex_format_add_textcoord");
}

CODE_BUILTIN(F_VertexFormatAddCustom) {
    VMValue_SetReal(result, -1);
    const char* name = "vertex_format_add_custom";
    if (argc != 2) return Error(name, "Illegal argument count");
    if (args[0].Kind() != KIND_REAL || args[1].Kind() != KIND_REAL)
        return Error(name, "incorrect formats.");
    if (!CanAdd(name)) return;
    // The values are tested after conversion to integers, so the numbers checked are exactly the
    // ones stored. Type and usage index tables elsewhere, and only 1 to 6 and 1 to 14 have entries
    // of their own.
    const int32_t type = Real_ToInt32(args[0].real), usage = Real_ToInt32(args[1].real);
    if (type < 1 || type > 6) return Error(name, "illegal types");
    if (usage < 1 || usage > 14) return Error(name, "illegal usage");
    Add(type, usage);
}

}  // namespace

void InitVertexFormatFunctions() {
    Code_Function_Register("vertex_format_begin", F_VertexFormatBegin, 0);
    Code_Function_Register("vertex_format_end", F_VertexFormatEnd, 0);
    Code_Function_Register("vertex_format_add_position", F_VertexFormatAddPosition, 0);
    Code_Function_Register("vertex_format_add_position_3d", F_VertexFormatAddPosition3D, 0);
    Code_Function_Register("vertex_format_add_colour", F_VertexFormatAddColour, 0);
    Code_Function_Register("vertex_format_add_normal", F_VertexFormatAddNormal, 0);
    Code_Function_Register("vertex_format_add_textcoord", F_VertexFormatAddTextcoord, 0);
    Code_Function_Register("vertex_format_add_custom", F_VertexFormatAddCustom, 2);
}
