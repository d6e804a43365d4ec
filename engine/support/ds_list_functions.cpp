// The ds_list_* builtins.
#include <cstdint>

#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_tables.h"

namespace {

CDS_List* ListArg(const VMValue* args) {
    return DS_ArgContainer(DS_ListTable(), args, 0);
}

CODE_BUILTIN(F_DsListCreate) {
    DS_ResultReal(result, DS_NewListSlot(new CDS_List()));
}

CODE_BUILTIN(F_DsListDestroy) {
    const int32_t index = DS_ArgIndex(&args[0]);
    if (!DS_ListTable().InTable(index)) {
        DS_ReportMissing();
        return;
    }
    DS_DestroyListAt(index);
}

CODE_BUILTIN(F_DsListClear) {
    if (CDS_List* list = ListArg(args)) list->Clear();
}

CODE_BUILTIN(F_DsListCopy) {
    CDS_List* destination = ListArg(args);
    if (!destination) return;
    CDS_List* source = DS_ArgContainer(DS_ListTable(), args, 1);
    if (source) destination->Assign(*source);
}

CODE_BUILTIN(F_DsListSize) {
    if (CDS_List* list = ListArg(args)) DS_ResultReal(result, list->Size());
}

CODE_BUILTIN(F_DsListEmpty) {
    if (CDS_List* list = ListArg(args)) DS_ResultReal(result, list->Size() == 0 ? 1 : 0);
}

CODE_BUILTIN(F_DsListAdd) {
    if (argc < 2) {
        DS_ReportMissing();
        return;
    }
    CDS_List* list = ListArg(args);
    for (int i = 1; list && i < argc; ++i)
        list->Add(&args[i]);
}

CODE_BUILTIN(F_DsListInsert) {
    if (CDS_List* list = ListArg(args)) list->Insert(DS_ArgIndex(&args[1]), &args[2]);
}

CODE_BUILTIN(F_DsListReplace) {
    if (CDS_List* list = ListArg(args)) list->Replace(DS_ArgIndex(&args[1]), &args[2]);
}

CODE_BUILTIN(F_DsListDelete) {
    if (CDS_List* list = ListArg(args)) list->Delete(DS_ArgIndex(&args[1]));
}

CODE_BUILTIN(F_DsListFindIndex) {
    CDS_List* list = DS_ListTable().Find(DS_ArgTruncated(&args[0]));
    if (list) DS_ResultReal(result, list->FindIndex(&args[1]));
}

CODE_BUILTIN(F_DsListFindValue) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    if (const VMValue* item = list->GetItem(DS_ArgIndex(&args[1])))
        DS_CopyValueUnmarked(result, item);
}

template <uint32_t kMark>
CODE_BUILTIN(F_DsListMark) {
    CDS_List* list = ListArg(args);
    if (!list) return;
    if (VMValue* item = list->GetItem(DS_ArgIndex(&args[1]))) {
        item->kind |= kMark;
        DS_CopyValueUnmarked(result, item);
    }
}

CODE_BUILTIN(F_DsListSort) {
    if (CDS_List* list = ListArg(args)) list->Sort(args[1].real >= 0.5);
}

CODE_BUILTIN(F_DsListShuffle) {
    if (CDS_List* list = ListArg(args)) list->Shuffle();
}

CODE_BUILTIN(F_DsListWrite) {
    if (CDS_List* list = ListArg(args)) DS_ResultText(result, list->WriteString());
}

CODE_BUILTIN(F_DsListRead) {
    CDS_List* list = DS_ListTable().Find(Code_GetArgInt(args, 0));
    if (!list) return;
    const char* text = DS_ArgReadText(args, 1);
    if (text) list->ReadString(text, DS_ArgLegacy(argc, args));
}

CODE_BUILTIN(F_DsListSet) {
    if (CDS_List* list = ListArg(args)) list->Set(DS_ArgIndex(&args[1]), &args[2]);
}

CODE_BUILTIN(F_DsListSetPost) {
    if (CDS_List* list = ListArg(args)) list->Set(DS_ArgIndex(&args[1]), &args[2], result);
}

CODE_BUILTIN(F_DsListSetPre) {
    if (CDS_List* list = ListArg(args)) {
        list->Set(DS_ArgIndex(&args[1]), &args[2]);
        DS_CopyValue(result, &args[2]);
    }
}

}  // namespace

void DS_RegisterListFunctions() {
    Code_Function_Register("ds_list_create", F_DsListCreate, 0);
    Code_Function_Register("ds_list_destroy", F_DsListDestroy, 1);
    Code_Function_Register("ds_list_clear", F_DsListClear, 1);
    Code_Function_Register("ds_list_copy", F_DsListCopy, 2);
    Code_Function_Register("ds_list_size", F_DsListSize, 1);
    Code_Function_Register("ds_list_empty", F_DsListEmpty, 1);
    Code_Function_Register("ds_list_add", F_DsListAdd, -1);
    Code_Function_Register("ds_list_insert", F_DsListInsert, 3);
    Code_Function_Register("ds_list_replace", F_DsListReplace, 3);
    Code_Function_Register("ds_list_delete", F_DsListDelete, 2);
    Code_Function_Register("ds_list_find_index", F_DsListFindIndex, 2);
    Code_Function_Register("ds_list_find_value", F_DsListFindValue, 2);
    Code_Function_Register("ds_list_mark_as_list", F_DsListMark<KIND_MARK_LIST>, 2);
    Code_Function_Register("ds_list_mark_as_map", F_DsListMark<KIND_MARK_MAP>, 2);
    Code_Function_Register("ds_list_sort", F_DsListSort, 2);
    Code_Function_Register("ds_list_shuffle", F_DsListShuffle, 1);
    Code_Function_Register("ds_list_write", F_DsListWrite, 1);
    Code_Function_Register("ds_list_read", F_DsListRead, 2);
    Code_Function_Register("ds_list_set", F_DsListSet, 3);
    Code_Function_Register("ds_list_set_post", F_DsListSetPost, 3);
    Code_Function_Register("ds_list_set_pre", F_DsListSetPre, 3);
}
