// The object_ builtins: they read and change object definitions, not running instances.
#include "engine/object/object_functions.h"

#include <utility>

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/platform/console_log.h"

namespace {

// Null until Object_SetEventListsRebuild fills it, so the builtins reach it only through
// RebuildEventLists, which tests it first.
TEventListsRebuild g_rebuildEventLists = nullptr;

void RebuildEventLists() {
    if (g_rebuildEventLists) g_rebuildEventLists();
}

// The object named by the rounded first argument; null when the call has too few
// arguments or there is no such object.
CObjectType* ObjectArg(int argc, VMValue* args, int needed) {
    // The count is tested before anything is read, so `needed` must cover the arguments the caller
    // reads afterwards as well: F_ObjectIsAncestor asks for 2 here and then reads argument 1
    // without a test of its own.
    if (argc < needed) return nullptr;
    return Object_Lookup(Code_GetArgRoundedInt(args, 0));
}

// The threshold sits at one half: 0.5 and 1 are true, while 0.4, 0 and every negative number are
// false.
bool FlagArg(VMValue* args, int index) {
    return Code_GetArgReal(args, index) >= 0.5;
}

// Goes through Real_ToInt32 instead of the rounding of Code_GetArgRoundedInt. The depth and parent
// setters use it for both their arguments, the object index included, so keep the two conversions
// apart when changing either.
int32_t TruncatedArg(VMValue* args, int index) {
    return Real_ToInt32(Code_GetArgReal(args, index));
}

// Getters answer -1 for a missing object.
template <double (*Get)(const CObjectType&)>
void F_ObjectGet(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Too few arguments give the same -1 as a missing object. A stored value may be -1 too, a
    // depth for one, so only object_exists tells the cases apart.
    const CObjectType* object = ObjectArg(argc, args, 1);
    VMValue_SetReal(result, object ? Get(*object) : -1.0);
}

// These readers are template arguments of F_ObjectGet, which makes one plain function with the
// builtin signature for each. They get a reference to an object already found, so they need no
// null test.
double Sprite(const CObjectType& o) {
    return o.spriteIndex;
}
double Depth(const CObjectType& o) {
    return o.depth;
}
double Mask(const CObjectType& o) {
    return o.maskIndex;
}
double Parent(const CObjectType& o) {
    return o.parentIndex;
}
double Physics(const CObjectType& o) {
    return o.usesPhysics ? 1.0 : 0.0;
}
// Answers exactly 1 or 0 whatever the bit's place: a flag worth 4 that is set still reads as 1,
// not 4.
template <uint32_t Flag>
double FlagOf(const CObjectType& o) {
    return (o.flags & Flag) != 0 ? 1.0 : 0.0;
}

// Changes the definition only. Instances carry their own solid, visible and persistent, taken in
// CObjectInstance::TakeObjectFields, so a running one keeps its values until it takes an object's
// fields again.
template <uint32_t Flag>
void F_ObjectSetFlag(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    CObjectType* object = ObjectArg(argc, args, 2);
    if (!object) return;
    // Touches this one bit and keeps the others: with flags 0b101 and Flag 0b100, a false argument
    // leaves 0b001.
    if (FlagArg(args, 1))
        object->flags |= Flag;
    else
        object->flags &= ~Flag;
}

void F_ObjectExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetReal(result, ObjectArg(argc, args, 1) ? 1.0 : 0.0);
}

// With no argument the index -1 is passed on, so the result is still set, to whatever
// Object_GetName answers for it.
void F_ObjectGetName(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    VMValue_SetString(result, Object_GetName(argc >= 1 ? Code_GetArgRoundedInt(args, 0) : -1));
}

// Has three answers: -1 when the first object is missing or an argument is, otherwise 1 or 0. The
// second index goes to HasAncestor as it is, without a lookup here.
void F_ObjectIsAncestor(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                        VMValue* args) {
    const CObjectType* object = ObjectArg(argc, args, 2);
    if (!object) {
        VMValue_SetReal(result, -1.0);
        return;
    }
    VMValue_SetReal(result, object->HasAncestor(Code_GetArgRoundedInt(args, 1)) ? 1.0 : 0.0);
}

// The index is stored without asking whether such a sprite exists, and no running instance is
// touched.
void F_ObjectSetSprite(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CObjectType* object = ObjectArg(argc, args, 2))
        object->spriteIndex = Code_GetArgRoundedInt(args, 1);
}

void F_ObjectSetMask(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (CObjectType* object = ObjectArg(argc, args, 2))
        object->maskIndex = Code_GetArgRoundedInt(args, 1);
}

// Cannot use ObjectArg, which rounds the index, so the argument count is tested here before either
// argument is read.
void F_ObjectSetDepth(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    if (CObjectType* object = Object_Lookup(TruncatedArg(args, 0)))
        object->depth = TruncatedArg(args, 1);
}

void F_ObjectSetParent(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 2) return;
    // Object_SetParent gets the raw indices and judges them itself. A set parent rebuilds the
    // event lists, a result with a message is reported, and one whose message is null passes in
    // silence.
    const EObjectParentResult outcome =
        Object_SetParent(TruncatedArg(args, 0), TruncatedArg(args, 1));
    if (outcome == EObjectParentResult::kSet) {
        RebuildEventLists();
    } else if (const char* message = Object_ParentResultMessage(outcome)) {
        Code_Error_Report(message, false);
    }
}

void F_ObjectAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, Object_Add());
}

// The count is tested first, so without an argument Object_Delete is not called, and the same
// error is reported as for an object that does not exist.
void F_ObjectDelete(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    if (argc < 1 || !Object_Delete(Code_GetArgRoundedInt(args, 0))) {
        Code_Error_Report("Trying to delete non-existing object.", false);
        VMValue_SetReal(result, 0.0);
        return;
    }
    VMValue_SetReal(result, 1.0);
}

// Reads none of its arguments and changes no object; the console line is its whole effect.
void F_ObjectEventAdd(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    DebugConsole().Output("object_event_add :: deprecated function\n");
}

void F_ObjectEventClear(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    const CObjectType* object = ObjectArg(argc, args, 3);
    if (!object) return;
    if (object->GetEvent(Code_GetArgRoundedInt(args, 1), Code_GetArgRoundedInt(args, 2)))
        RebuildEventLists();
}

// Naming the instantiations as constants lets the registration below list them like ordinary
// handlers. They are function pointers fixed at compile time, so nothing has to run before
// registration can use them.
constexpr TBuiltinFunction F_ObjectGetSprite = F_ObjectGet<Sprite>;
constexpr TBuiltinFunction F_ObjectGetSolid = F_ObjectGet<FlagOf<kObjectFlagSolid>>;
constexpr TBuiltinFunction F_ObjectGetVisible = F_ObjectGet<FlagOf<kObjectFlagVisible>>;
constexpr TBuiltinFunction F_ObjectGetDepth = F_ObjectGet<Depth>;
constexpr TBuiltinFunction F_ObjectGetPersistent = F_ObjectGet<FlagOf<kObjectFlagPersistent>>;
constexpr TBuiltinFunction F_ObjectGetMask = F_ObjectGet<Mask>;
constexpr TBuiltinFunction F_ObjectGetParent = F_ObjectGet<Parent>;
constexpr TBuiltinFunction F_ObjectGetPhysics = F_ObjectGet<Physics>;
constexpr TBuiltinFunction F_ObjectSetSolid = F_ObjectSetFlag<kObjectFlagSolid>;
constexpr TBuiltinFunction F_ObjectSetVisible = F_ObjectSetFlag<kObjectFlagVisible>;
constexpr TBuiltinFunction F_ObjectSetPersistent = F_ObjectSetFlag<kObjectFlagPersistent>;

}  // namespace

// After the swap the by-value parameter holds the previous pointer, which is what gets returned. A
// caller can keep it and install it again later; passing null turns the rebuild off.
TEventListsRebuild Object_SetEventListsRebuild(TEventListsRebuild rebuild) {
    std::swap(g_rebuildEventLists, rebuild);
    return rebuild;
}

// object_get_name and object_name share one handler. The handlers test argc themselves and do not
// lean on the counts given here, so a changed count needs the matching change in its handler.
void Object_RegisterFunctions() {
    Code_Function_Register("object_exists", F_ObjectExists, 1);
    Code_Function_Register("object_get_name", F_ObjectGetName, 1);
    Code_Function_Register("object_name", F_ObjectGetName, 1);
    Code_Function_Register("object_get_sprite", F_ObjectGetSprite, 1);
    Code_Function_Register("object_get_solid", F_ObjectGetSolid, 1);
    Code_Function_Register("object_get_visible", F_ObjectGetVisible, 1);
    Code_Function_Register("object_get_depth", F_ObjectGetDepth, 1);
    Code_Function_Register("object_get_persistent", F_ObjectGetPersistent, 1);
    Code_Function_Register("object_get_mask", F_ObjectGetMask, 1);
    Code_Function_Register("object_get_parent", F_ObjectGetParent, 1);
    Code_Function_Register("object_get_physics", F_ObjectGetPhysics, 1);
    Code_Function_Register("object_is_ancestor", F_ObjectIsAncestor, 2);
    Code_Function_Register("object_set_sprite", F_ObjectSetSprite, 2);
    Code_Function_Register("object_set_solid", F_ObjectSetSolid, 2);
    Code_Function_Register("object_set_visible", F_ObjectSetVisible, 2);
    Code_Function_Register("object_set_depth", F_ObjectSetDepth, 2);
    Code_Function_Register("object_set_persistent", F_ObjectSetPersistent, 2);
    Code_Function_Register("object_set_mask", F_ObjectSetMask, 2);
    Code_Function_Register("object_set_parent", F_ObjectSetParent, 2);
    Code_Function_Register("object_add", F_ObjectAdd, 0);
    Code_Function_Register("object_delete", F_ObjectDelete, 1);
    Code_Function_Register("object_event_add", F_ObjectEventAdd, 4);
    Code_Function_Register("object_event_clear", F_ObjectEventClear, 3);
}
