// The constant table: built-in constants and the game's own, looked up by name.
#pragma once

#include <cstdint>

#include "engine/code/vm_value.h"

// Appends an entry: the name is copied, the value copied by kind. A name already present
// gets a second entry, which shadows the first in every lookup.
void Code_Constant_Add(const char* name, const VMValue* value);
void Code_Constant_AddReal(const char* name, double value);

// Not empty, an ASCII letter or '_' first, then ASCII letters, digits or '_'.
bool Code_Constant_IsValidName(const char* text);

// The value of the newest constant whose name matches regardless of ASCII letter case, or
// null. The pointer stays valid until the next addition.
const VMValue* Code_Constant_Lookup(const char* name);

// The asset tables that a name is tried against before the constants, in search order.
enum class EConstantAssetKind {
    kObject,
    kSprite,
    kSound,  // the legacy sound layer
    kAudio,  // the newer audio engine
    kBackground,
    kPath,
    kFont,
    kTimeline,
    kScript,
    kRoom,
    kCount,
};
// A finder answers the index of the resource with exactly that name, or -1.
using TConstantAssetFinder = int (*)(const char* name);
// Installed by the module that owns each table; null removes it.
void Code_Constant_SetAssetFinder(EConstantAssetKind kind, TConstantAssetFinder finder);
// The installed finder's answer for one kind; -1 without a finder.
int Code_Constant_FindAsset(EConstantAssetKind kind, const char* name);

// An asset name (exact case) gives its index as a real; otherwise the newest constant whose
// name is equal byte for byte is copied into *out (which holds nothing). False, *out
// untouched, when neither matches.
bool Code_Constant_ResolveName(const char* name, VMValue* out);

// Trims the name of leading and trailing characters with codes 32 or less and adds it with
// the value real 0; the value text is not read. An invalid name shows
// "Constant name <name>  is not valid." and gives false.
bool Code_Constant_AddFromText(const char* nameText, const char* valueText);

// Defines the game's constants of the options chunk, in order; false at the first invalid
// name (the entries before it remain). An empty list succeeds.
bool Code_Constant_Prepare();

// The built-in constants, once per start of the runner. dll_cdecl and dll_stdcall are left
// out while Steam support is on. Ends with Code_Constant_InitSystemConstants.
void Code_Constant_InitBuiltIns(bool steamSupport);
// Operating systems, devices, browsers, asset kinds and the like.
void Code_Constant_InitSystemConstants();

// Frees every name and value and both arrays; the table is empty afterwards.
void Code_Constant_FreeAll();

// The entries in definition order (tests, and asset_get_index-style listings).
int Code_Constant_Count();
const char* Code_Constant_NameAt(int index);
const VMValue* Code_Constant_ValueAt(int index);
