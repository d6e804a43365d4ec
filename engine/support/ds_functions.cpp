// InitDSFunctions: the "DS.." builtin group, with ds_set_precision and ds_exists.
#include "engine/support/ds_functions.h"

#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_tables.h"

namespace {

CODE_BUILTIN(F_DsSetPrecision) {
    DS_SetPrecision(args[0].real);
}

// Lookups use Get and not Find, so asking about a missing container reports nothing and simply
// answers 0.
CODE_BUILTIN(F_DsExists) {
    const int32_t index = DS_ArgIndex(&args[0]);
    bool exists = false;
    // Each container type has its own table, so index 0 can be a live list and a live map at once;
    // the type argument decides which table is asked. An unknown type number keeps exists false.
    switch (DS_ArgIndex(&args[1])) {
        case kDSTypeMap:
            exists = DS_MapTable().Get(index) != nullptr;
            break;
        case kDSTypeList:
            exists = DS_ListTable().Get(index) != nullptr;
            break;
        case kDSTypeStack:
            exists = DS_StackTable().Get(index) != nullptr;
            break;
        case kDSTypeQueue:
            exists = DS_QueueTable().Get(index) != nullptr;
            break;
        case kDSTypeGrid:
            exists = DS_GridTable().Get(index) != nullptr;
            break;
        case kDSTypePriority:
            exists = DS_PriorityTable().Get(index) != nullptr;
            break;
        default:
            break;
    }
    DS_ResultReal(result, exists ? 1 : 0);
}

}  // namespace

// A family's builtins are registered only through its registrar, so a new family needs its call
// here, placed to match the order stated in the header.
void InitDSFunctions() {
    Code_Function_Register("ds_set_precision", F_DsSetPrecision, 1);
    Code_Function_Register("ds_exists", F_DsExists, 2);
    DS_RegisterStackQueueFunctions();
    DS_RegisterListFunctions();
    DS_RegisterMapFunctions();
    DS_RegisterPriorityFunctions();
    DS_RegisterGridFunctions();
}
