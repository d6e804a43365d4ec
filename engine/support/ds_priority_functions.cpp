// The ds_priority_* builtins.
#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_priority.h"
#include "engine/support/ds_tables.h"

namespace {

CDS_Priority* PriorityArg(const VMValue* args, int i = 0) {
    return DS_ArgContainer(DS_PriorityTable(), args, i);
}

CODE_BUILTIN(F_DsPriorityCreate) {
    DS_ResultReal(result, DS_PriorityTable().Add(new CDS_Priority()));
}

CODE_BUILTIN(F_DsPriorityDestroy) {
    if (PriorityArg(args)) delete DS_PriorityTable().Take(DS_ArgIndex(&args[0]));
}

CODE_BUILTIN(F_DsPriorityClear) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->Clear();
}

CODE_BUILTIN(F_DsPriorityCopy) {
    CDS_Priority* destination = PriorityArg(args);
    if (!destination) return;
    if (CDS_Priority* source = PriorityArg(args, 1)) destination->Assign(*source);
}

CODE_BUILTIN(F_DsPrioritySize) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultReal(result, queue->Size());
}

CODE_BUILTIN(F_DsPriorityEmpty) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultReal(result, queue->Size() == 0 ? 1 : 0);
}

CODE_BUILTIN(F_DsPriorityAdd) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->Add(&args[1], &args[2]);
}

CODE_BUILTIN(F_DsPriorityChangePriority) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->ChangePriority(&args[1], &args[2]);
}

CODE_BUILTIN(F_DsPriorityFindPriority) {
    CDS_Priority* queue = PriorityArg(args);
    if (!queue) return;
    const int32_t i = queue->FindValue(&args[1]);
    if (i >= 0) DS_CopyValue(result, queue->PriorityAt(i));
}

CODE_BUILTIN(F_DsPriorityDeleteValue) {
    if (CDS_Priority* queue = PriorityArg(args)) queue->DeleteValue(&args[1]);
}

template <bool kMax>
CODE_BUILTIN(F_DsPriorityDelete) {
    CDS_Priority* queue = PriorityArg(args);
    if (!queue) return;
    const int32_t best = kMax ? queue->FindMax() : queue->FindMin();
    if (best < 0)
        DS_ResultReal(result, 0.0);
    else
        queue->DeleteAt(best, result);
}

template <bool kMax>
CODE_BUILTIN(F_DsPriorityFind) {
    CDS_Priority* queue = PriorityArg(args);
    if (!queue) return;
    const int32_t best = kMax ? queue->FindMax() : queue->FindMin();
    if (best >= 0) DS_CopyValue(result, queue->ValueAt(best));
}

CODE_BUILTIN(F_DsPriorityWrite) {
    if (CDS_Priority* queue = PriorityArg(args)) DS_ResultText(result, queue->WriteString());
}

CODE_BUILTIN(F_DsPriorityRead) {
    CDS_Priority* queue = DS_PriorityTable().Find(Code_GetArgInt(args, 0));
    if (!queue) return;
    if (const char* text = DS_ArgReadText(args, 1))
        queue->ReadString(text, DS_ArgLegacy(argc, args));
}

}  // namespace

void DS_RegisterPriorityFunctions() {
    Code_Function_Register("ds_priority_create", F_DsPriorityCreate, 0);
    Code_Function_Register("ds_priority_destroy", F_DsPriorityDestroy, 1);
    Code_Function_Register("ds_priority_clear", F_DsPriorityClear, 1);
    Code_Function_Register("ds_priority_copy", F_DsPriorityCopy, 2);
    Code_Function_Register("ds_priority_size", F_DsPrioritySize, 1);
    Code_Function_Register("ds_priority_empty", F_DsPriorityEmpty, 1);
    Code_Function_Register("ds_priority_add", F_DsPriorityAdd, 3);
    Code_Function_Register("ds_priority_change_priority", F_DsPriorityChangePriority, 3);
    Code_Function_Register("ds_priority_find_priority", F_DsPriorityFindPriority, 2);
    Code_Function_Register("ds_priority_delete_value", F_DsPriorityDeleteValue, 2);
    Code_Function_Register("ds_priority_delete_min", F_DsPriorityDelete<false>, 1);
    Code_Function_Register("ds_priority_find_min", F_DsPriorityFind<false>, 1);
    Code_Function_Register("ds_priority_delete_max", F_DsPriorityDelete<true>, 1);
    Code_Function_Register("ds_priority_find_max", F_DsPriorityFind<true>, 1);
    Code_Function_Register("ds_priority_write", F_DsPriorityWrite, 1);
    Code_Function_Register("ds_priority_read", F_DsPriorityRead, 2);
}
