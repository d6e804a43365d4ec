// The ds_map_* builtins.
#include "engine/code/code_error.h"
#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_secure.h"
#include "engine/support/ds_tables.h"

namespace {

CDS_KeyMap* MapArg(const VMValue* args, int i = 0) {
    return DS_ArgContainer(DS_MapTable(), args, i);
}

CODE_BUILTIN(F_DsMapCreate) {
    const int buckets = argc >= 1 ? DS_ArgTruncated(&args[0]) : CDS_KeyMap::kDefaultBuckets;
    DS_ResultReal(result, DS_NewMapSlot(new CDS_KeyMap(buckets)));
}

CODE_BUILTIN(F_DsMapDestroy) {
    const int32_t index = DS_ArgIndex(&args[0]);
    if (!DS_MapTable().InTable(index)) {
        DS_ReportMissing();
        return;
    }
    DS_DestroyMapAt(index);
}

CODE_BUILTIN(F_DsMapClear) {
    if (CDS_KeyMap* map = MapArg(args)) map->Clear();
}

CODE_BUILTIN(F_DsMapCopy) {
    CDS_KeyMap* destination = MapArg(args);
    if (!destination) return;
    if (CDS_KeyMap* source = MapArg(args, 1)) destination->Copy(*source);
}

CODE_BUILTIN(F_DsMapSize) {
    if (CDS_KeyMap* map = MapArg(args)) DS_ResultReal(result, map->Size());
}

CODE_BUILTIN(F_DsMapEmpty) {
    if (CDS_KeyMap* map = MapArg(args)) DS_ResultReal(result, map->IsEmpty() ? 1 : 0);
}

CODE_BUILTIN(F_DsMapAdd) {
    DS_ResultReal(result, 0.0);
    if (CDS_KeyMap* map = MapArg(args)) DS_ResultReal(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}

CODE_BUILTIN(F_DsMapSet) {
    if (CDS_KeyMap* map = MapArg(args)) map->Set(&args[1], &args[2]);
}

CODE_BUILTIN(F_DsMapSetPre) {
    DS_CopyValue(result, &args[2]);
    if (CDS_KeyMap* map = MapArg(args)) map->Set(&args[1], &args[2]);
}

CODE_BUILTIN(F_DsMapSetPost) {
    if (CDS_KeyMap* map = MapArg(args)) map->Set(&args[1], &args[2], result);
}

// The value of the _list and _map forms: a plain real naming a container of that kind,
// marked as owned; false with the message otherwise.
template <bool kMap>
bool OwnedValue(const VMValue* value, VMValue* marked) {
    const bool names =
        value->kind == KIND_REAL && (kMap ? DS_GetMap(DS_ArgTruncated(value)) != nullptr
                                          : DS_GetList(DS_ArgTruncated(value)) != nullptr);
    if (!names) {
        Code_Error_Report(kMap ? "Invalid map index for value" : "Invalid list index for value",
                          false);
        return false;
    }
    *marked = *value;
    marked->kind |= kMap ? KIND_MARK_MAP : KIND_MARK_LIST;
    return true;
}

template <bool kMap>
CODE_BUILTIN(F_DsMapAddOwned) {
    DS_ResultReal(result, 0.0);
    CDS_KeyMap* map = MapArg(args);
    VMValue marked;
    if (!map || !OwnedValue<kMap>(&args[2], &marked)) return;
    DS_ResultReal(result, map->Add(&args[1], &marked) ? 1 : 0);
}

CODE_BUILTIN(F_DsMapReplace) {
    DS_ResultReal(result, 0.0);
    if (CDS_KeyMap* map = MapArg(args))
        DS_ResultReal(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}

template <bool kMap>
CODE_BUILTIN(F_DsMapReplaceOwned) {
    DS_ResultReal(result, 0.0);
    CDS_KeyMap* map = MapArg(args);
    VMValue marked;
    if (!map || !OwnedValue<kMap>(&args[2], &marked)) return;
    DS_ResultReal(result, map->Replace(&args[1], &marked) ? 1 : 0);
}

CODE_BUILTIN(F_DsMapDelete) {
    if (CDS_KeyMap* map = MapArg(args)) map->Delete(&args[1]);
}

CODE_BUILTIN(F_DsMapExists) {
    if (CDS_KeyMap* map = MapArg(args)) DS_ResultReal(result, map->Find(&args[1]) ? 1 : 0);
}

CODE_BUILTIN(F_DsMapFindValue) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const SMapEntry* entry = map->Find(&args[1])) DS_CopyValueUnmarked(result, &entry->value);
}

CODE_BUILTIN(F_DsMapFindPrevious) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const SMapEntry* entry = map->FindPrevious(&args[1]))
        DS_CopyValueUnmarked(result, &entry->key);
}

CODE_BUILTIN(F_DsMapFindNext) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const SMapEntry* entry = map->FindNext(&args[1])) DS_CopyValueUnmarked(result, &entry->key);
}

CODE_BUILTIN(F_DsMapFindFirst) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const SMapEntry* entry = map->FindFirst()) DS_CopyValue(result, &entry->key);
}

CODE_BUILTIN(F_DsMapFindLast) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const SMapEntry* entry = map->FindLast()) DS_CopyValue(result, &entry->key);
}

CODE_BUILTIN(F_DsMapWrite) {
    if (CDS_KeyMap* map = MapArg(args)) DS_ResultText(result, map->WriteString());
}

CODE_BUILTIN(F_DsMapRead) {
    CDS_KeyMap* map = MapArg(args);
    if (!map) return;
    if (const char* text = DS_ArgReadText(args, 1)) map->ReadString(text);
}

}  // namespace

void DS_RegisterMapFunctions() {
    Code_Function_Register("ds_map_create", F_DsMapCreate, -1);
    Code_Function_Register("ds_map_destroy", F_DsMapDestroy, 1);
    Code_Function_Register("ds_map_clear", F_DsMapClear, 1);
    Code_Function_Register("ds_map_copy", F_DsMapCopy, 2);
    Code_Function_Register("ds_map_size", F_DsMapSize, 1);
    Code_Function_Register("ds_map_empty", F_DsMapEmpty, 1);
    Code_Function_Register("ds_map_add", F_DsMapAdd, 3);
    Code_Function_Register("ds_map_set", F_DsMapSet, 3);
    Code_Function_Register("ds_map_set_pre", F_DsMapSetPre, 3);
    Code_Function_Register("ds_map_set_post", F_DsMapSetPost, 3);
    Code_Function_Register("ds_map_add_list", F_DsMapAddOwned<false>, 3);
    Code_Function_Register("ds_map_add_map", F_DsMapAddOwned<true>, 3);
    Code_Function_Register("ds_map_replace", F_DsMapReplace, 3);
    Code_Function_Register("ds_map_replace_list", F_DsMapReplaceOwned<false>, 3);
    Code_Function_Register("ds_map_replace_map", F_DsMapReplaceOwned<true>, 3);
    Code_Function_Register("ds_map_delete", F_DsMapDelete, 2);
    Code_Function_Register("ds_map_exists", F_DsMapExists, 2);
    Code_Function_Register("ds_map_find_value", F_DsMapFindValue, 2);
    Code_Function_Register("ds_map_find_previous", F_DsMapFindPrevious, 2);
    Code_Function_Register("ds_map_find_next", F_DsMapFindNext, 2);
    Code_Function_Register("ds_map_find_first", F_DsMapFindFirst, 1);
    Code_Function_Register("ds_map_find_last", F_DsMapFindLast, 1);
    Code_Function_Register("ds_map_write", F_DsMapWrite, 1);
    Code_Function_Register("ds_map_read", F_DsMapRead, 2);
    Code_Function_Register("ds_map_secure_save", F_DsMapSecureSave, 2);
    Code_Function_Register("ds_map_secure_load", F_DsMapSecureLoad, 1);
}
