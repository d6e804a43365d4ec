// The asset builtins that find any resource by name.
#include "engine/loader/resource_functions.h"

#include "engine/code/code_function.h"
#include "engine/code/constants.h"

namespace {

// The name argument; null when the call is not exactly one string.
const char* AssetName(int argc, VMValue* args) {
    if (argc != 1 || args[0].Kind() != KIND_STRING) return nullptr;
    return args[0].str ? args[0].str : "";
}

void F_AssetGetIndex(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const char* name = AssetName(argc, args);
    if (!name || !Code_Constant_ResolveName(name, result)) VMValue_SetReal(result, -1.0);
}

void F_AssetGetType(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    using K = EConstantAssetKind;
    struct SKind {
        K kind;
        double type;
    };
    // The order the kinds are tried in; both sound systems answer as sounds.
    static constexpr SKind kKinds[] = {
        {K::kObject, 0}, {K::kSprite, 1}, {K::kSound, 2},    {K::kAudio, 2},  {K::kBackground, 4},
        {K::kPath, 5},   {K::kFont, 7},   {K::kTimeline, 8}, {K::kScript, 6}, {K::kRoom, 3},
    };
    VMValue_SetReal(result, -1.0);
    const char* name = AssetName(argc, args);
    if (!name) return;
    for (const SKind& k : kKinds) {
        if (Code_Constant_FindAsset(k.kind, name) >= 0) {
            VMValue_SetReal(result, k.type);
            return;
        }
    }
}

}  // namespace

void Asset_RegisterFunctions() {
    Code_Function_Register("asset_get_index", F_AssetGetIndex, 1);
    Code_Function_Register("asset_get_type", F_AssetGetType, 1);
}
