// The skeleton builtins of the graphics group: the calling instance's animations, skin,
// attachments and bones, and drawing skeletal sprites directly.
#include "engine/animation/animation_functions.h"

#include <string>

#include "engine/animation/skeleton_animation.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/code/value_rules.h"
#include "engine/object/object_instance.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_table.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_tables.h"

namespace {

void Error(const char* text) {
    // Execution goes on after the report, so callers must leave by themselves. As this returns
    // void, void builtins can write "return Error(...)" to do both in one statement.
    Code_Error_Report(text, false);
}

bool IsString(const VMValue* args, int i) {
    // The argument count is not known here. A caller must have made sure that index i exists, as
    // Begin does by checking the count before the kinds.
    return args[i].Kind() == KIND_STRING;
}
// The kind checks take only a real; an integer value is refused as any other kind is.
bool IsReal(const VMValue* args, int i) {
    return args[i].Kind() == KIND_REAL;
}
// A sprite given for an attachment may be any number.
bool IsNumber(const VMValue* args, int i) {
    const uint32_t k = args[i].Kind();
    return k == KIND_REAL || k == KIND_INT32 || k == KIND_INT64;
}
// A name argument; anything but a string stands for no name (never read as text).
const char* Name(const VMValue* args, int i) {
    // The two empty cases differ: a string value without text gives "", while a value of another
    // kind gives null. Builtins without a kind check can therefore hand null names to the skeleton
    // code.
    return IsString(args, i) ? (args[i].str ? args[i].str : "") : nullptr;
}
double Real(const VMValue* args, int i) {
    return VMValue_AsNumber(&args[i], 0);
}
float Float(const VMValue* args, int i) {
    return static_cast<float>(Real(args, i));
}
int32_t Rounded(const VMValue* args, int i) {
    // Used for track numbers and for sprite, list and map ids; frames and colours go through
    // Truncated instead.
    return Real_RoundToInt32(Real(args, i));
}
int32_t Truncated(const VMValue* args, int i) {
    return Real_ToInt32(Real(args, i));
}

CSkeletonAnimationState* State(CObjectInstance* self) {
    // Null covers both a call without an instance and an instance that has no skeleton animation.
    // Callers treat the two alike.
    return self ? self->GetSkeletonAnimation() : nullptr;
}

// The checked builtins' opening: result -1, the count check, then (only with that many
// arguments) the kind check; the instance's state, null when the call ends here.
using TKinds = bool (*)(const VMValue* args);
CSkeletonAnimationState* Begin(VMValue* result, CObjectInstance* self, int argc, VMValue* args,
                               int count, const char* countMessage, TKinds kinds = nullptr,
                               const char* kindMessage = nullptr) {
    // Written first, so every early exit, here or later in the builtin, leaves -1 unless the
    // caller overwrites it.
    VMValue_SetReal(result, -1);
    // The comma operator reports first and then yields the null pointer that tells the caller to
    // stop.
    if (argc != count) return Error(countMessage), nullptr;
    // Runs only after the count check, since the predicates index into args. A builtin that passes
    // no predicate accepts arguments of any kind.
    if (kinds && !kinds(args)) return Error(kindMessage), nullptr;
    // A missing state is not an error: the caller stops with -1 in the result and nothing is
    // reported.
    return State(self);
}
bool FirstIsString(const VMValue* args) {
    return IsString(args, 0);
}

void SetText(VMValue* result, const std::string& text) {
    VMValue_SetString(result, text.c_str());
}

CODE_BUILTIN(F_SkeletonAnimationSet) {
    CSkeletonAnimationState* state =
        Begin(result, self, argc, args, 1, "skeleton_animation_set: Illegal argument count",
              FirstIsString, "skeleton_animation_set: Illegal argument type");
    if (!state) return;
    state->SetAnimation(Name(args, 0));
    self->imageIndex = 0;  // the animation starts at its first frame
    // 1 says that the call got as far as the state. It is set unconditionally and does not tell
    // whether the name was known.
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonAnimationGet) {
    CSkeletonAnimationState* state = State(self);
    // Track 0 is the one reported here; the ext form takes the track as an argument. Without a
    // state the result is an empty string, not -1, so scripts get text either way.
    SetText(result, state ? state->GetTrackAnimation(0) : std::string());
}

CODE_BUILTIN(F_SkeletonAnimationMix) {
    CSkeletonAnimationState* state =
        Begin(result, self, argc, args, 3, "skeleton_animation_mix: Illegal argument count");
    if (!state) return;
    // No kinds were checked, so either name can be null here if the argument was not a string.
    state->SetAnimationMix(Name(args, 0), Name(args, 1), Float(args, 2));
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonAnimationSetExt) {
    // The count message names the plain form.
    CSkeletonAnimationState* state = Begin(
        result, self, argc, args, 2, "skeleton_animation_set: Illegal argument count",
        [](const VMValue* a) { return IsString(a, 0) && IsReal(a, 1); },
        "skeleton_animation_set_ext: Illegal argument type");
    if (!state) return;
    state->SetAnimationTrack(Name(args, 0), Rounded(args, 1));
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonAnimationGetExt) {
    CSkeletonAnimationState* state = State(self);
    // The getters do not use Begin. They test argc before touching args and fall back to an empty
    // result without a report.
    SetText(result,
            state && argc >= 1 ? state->GetTrackAnimation(Rounded(args, 0)) : std::string());
}

CODE_BUILTIN(F_SkeletonAnimationGetDuration) {
    CSkeletonAnimationState* state = State(self);
    // Without a state or an argument the duration is 0.
    VMValue_SetReal(result, state && argc >= 1 ? state->GetAnimationDuration(Name(args, 0)) : 0.0);
}

CODE_BUILTIN(F_SkeletonAnimationClear) {
    // The result is 0 whether or not a track was cleared, so it carries no information.
    if (CSkeletonAnimationState* state = State(self); state && argc >= 1)
        state->ClearTrack(Rounded(args, 0));
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_SkeletonSkinSet) {
    CSkeletonAnimationState* state =
        Begin(result, self, argc, args, 1, "skeleton_skin_set: Illegal argument count",
              FirstIsString, "skeleton_skin_set: Illegal argument type");
    if (!state) return;
    state->SetSkin(Name(args, 0));
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonSkinGet) {
    CSkeletonAnimationState* state = State(self);
    SetText(result, state ? state->GetSkinName() : std::string());
}

CODE_BUILTIN(F_SkeletonAttachmentSet) {
    CSkeletonAnimationState* state =
        Begin(result, self, argc, args, 2, "skeleton_attachment_set: Illegal argument count",
              FirstIsString, "skeleton_attachment_set: Illegal argument type");
    if (!state) return;
    // Null is a meaningful value from here on: it asks SetAttachment for an empty slot. It must
    // stay distinct from the case where the call gives up.
    const char* attachment = nullptr;
    if (IsString(args, 1)) {
        attachment = Name(args, 1);
    } else if (IsNumber(args, 1)) {
        // A sprite stands for the attachment of its name; a missing one empties the slot.
        const CSprite* sprite = Sprite_Data(Rounded(args, 1));
        // The name is borrowed from the sprite, not copied, and is used at once below. A sprite
        // that exists but has no name is treated like a missing one.
        attachment = sprite && sprite->name ? sprite->name : nullptr;
    } else {
        // The result is still the -1 set by Begin, which sets this case apart from emptying a
        // slot, where the result is 1.
        return;  // neither a name nor a sprite: nothing changes
    }
    state->SetAttachment(Name(args, 0), attachment);
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonAttachmentGet) {
    CSkeletonAnimationState* state = State(self);
    SetText(result, state && argc >= 1 ? state->GetAttachment(Name(args, 0)) : std::string());
}

CODE_BUILTIN(F_SkeletonAttachmentCreate) {
    CSkeletonAnimationState* state =
        Begin(result, self, argc, args, 8, "skeleton_attachment_create: Illegal argument count");
    if (!state) return;
    const CSprite* sprite = Sprite_Data(Rounded(args, 1));
    const int32_t frame = Truncated(args, 2);
    // The sprite is passed by reference, so it must be known to exist first. With a missing sprite
    // or a negative frame no attachment is made, yet the result is still 1.
    if (sprite && frame >= 0)
        state->CreateAttachment(Name(args, 0), *sprite, frame, Float(args, 3), Float(args, 4),
                                Float(args, 5), Float(args, 6), Float(args, 7));
    VMValue_SetReal(result, 1);
}

CODE_BUILTIN(F_SkeletonCollisionDrawSet) {
    CSkeletonAnimationState* state = Begin(
        result, self, argc, args, 1, "skeleton_collision_draw_set: Illegal argument count",
        [](const VMValue* a) { return IsReal(a, 0); },
        "skeleton_collision_draw_set: Illegal argument type");
    if (!state) return;
    // The switch is on strictly above 0.5, so 1 turns the outlines on while 0 and exactly 0.5 turn
    // them off.
    state->drawCollision = Real(args, 0) > 0.5;
    VMValue_SetReal(result, 1);
}

// The four bone builtins: the count check, then the state's operation on (bone, map).
template <typename Operation>
void BoneCall(VMValue* result, CObjectInstance* self, int argc, VMValue* args,
              const char* countMessage, Operation operation) {
    CSkeletonAnimationState* state = Begin(result, self, argc, args, 2, countMessage);
    // Scripts can see three results: 1 when the operation succeeded, 0 when it failed, and the -1
    // from Begin when the count was wrong or there was no state. The name is null if the first
    // argument is not a string.
    if (state) VMValue_SetReal(result, operation(*state, Name(args, 0), Rounded(args, 1)) ? 1 : 0);
}

CODE_BUILTIN(F_SkeletonBoneDataGet) {
    // The lambda captures nothing and only picks the state's method; the checks and the result are
    // left to BoneCall. The other three bone builtins follow the same pattern.
    BoneCall(result, self, argc, args, "skeleton_bone_data_get: Illegal argument count",
             [](CSkeletonAnimationState& s, const char* b, int m) { return s.GetBoneData(b, m); });
}
CODE_BUILTIN(F_SkeletonBoneDataSet) {
    BoneCall(result, self, argc, args, "skeleton_bone_data_set: Illegal argument count",
             [](CSkeletonAnimationState& s, const char* b, int m) { return s.SetBoneData(b, m); });
}
// The state forms report with the data forms' words.
CODE_BUILTIN(F_SkeletonBoneStateGet) {
    BoneCall(result, self, argc, args, "skeleton_bone_data_get: Illegal argument count",
             [](CSkeletonAnimationState& s, const char* b, int m) { return s.GetBoneState(b, m); });
}
CODE_BUILTIN(F_SkeletonBoneStateSet) {
    BoneCall(result, self, argc, args, "skeleton_bone_data_set: Illegal argument count",
             [](CSkeletonAnimationState& s, const char* b, int m) { return s.SetBoneState(b, m); });
}

// The sprite's skeleton when the sprite is skeletal and its data read.
CSkeletonAnimationData* SkeletonOf(int32_t sprite) {
    // Null stands for a missing sprite, a sprite of another kind or a skeleton without data. The
    // draw builtins skip it silently, whereas ListCall reports it.
    const CSprite* s = Sprite_Data(sprite);
    return s && s->kind == kSpriteSkeleton ? Skeleton_Of(*s) : nullptr;
}

// Reads six arguments in a row starting at frameAt: frame, x, y, xscale, yscale, angle. With
// frameAt 3 the x is argument 4 and the angle argument 8, so the caller's remaining arguments
// begin at 9. The caller must have checked that all six are there.
SSkeletonPlace PlaceFrom(const VMValue* args, int frameAt, bool truncateFrame) {
    SSkeletonPlace at;
    // When the first of the six is not a frame, it is left for the caller to read and the frame
    // stays 0. The other offsets do not shift.
    at.frame = truncateFrame ? Truncated(args, frameAt) : 0;
    at.x = Float(args, frameAt + 1);
    at.y = Float(args, frameAt + 2);
    at.xscale = Float(args, frameAt + 3);
    at.yscale = Float(args, frameAt + 4);
    at.angle = Float(args, frameAt + 5);
    return at;
}

CODE_BUILTIN(F_DrawSkeleton) {
    VMValue_SetReal(result, -1);
    // The result stays -1 after a successful draw too, so it cannot be used to tell whether
    // something was drawn.
    if (argc != 11) return Error("draw_skeleton: Illegal argument count");
    if (CSkeletonAnimationData* data = SkeletonOf(Rounded(args, 0)))
        data->Draw(Name(args, 1), Name(args, 2), PlaceFrom(args, 3, true),
                   static_cast<uint32_t>(Truncated(args, 9)), Float(args, 10));
}

CODE_BUILTIN(F_DrawSkeletonTime) {
    VMValue_SetReal(result, -1);
    if (argc != 11) return Error("draw_skeleton: Illegal argument count");
    // Argument 3 is read here as a fractional time, where draw_skeleton has its frame. PlaceFrom
    // still starts at 3 so that x is found at 4, but is told not to take the time as a frame.
    if (CSkeletonAnimationData* data = SkeletonOf(Rounded(args, 0)))
        data->DrawTime(Name(args, 1), Name(args, 2), Float(args, 3), PlaceFrom(args, 3, false),
                       static_cast<uint32_t>(Truncated(args, 9)), Float(args, 10));
}

CODE_BUILTIN(F_DrawSkeletonCollision) {
    VMValue_SetReal(result, -1);
    // There is one name here instead of two, so the place starts at argument 2 and ends with the
    // angle at 7. Argument 8 is the colour, which makes nine in all.
    if (argc != 9) return Error("draw_skeleton_collision: Illegal argument count");
    // The outlines take the drawing colour; the colour argument is not used.
    if (CSkeletonAnimationData* data = SkeletonOf(Rounded(args, 0)))
        data->DrawCollision(Name(args, 1), PlaceFrom(args, 2, true));
}

// The list builtins: count, sprite and list checks in that order, then the data's list.
void ListCall(VMValue* result, int argc, VMValue* args, const char* countMessage,
              const char* spriteMessage, void (CSkeletonAnimationData::*fill)(CDS_List&) const) {
    VMValue_SetReal(result, -1);
    if (argc != 2) return Error(countMessage);
    // The sprite is checked before the list, so when both are wrong only the sprite message is
    // reported.
    const CSkeletonAnimationData* data = SkeletonOf(Rounded(args, 0));
    if (!data) return Error(spriteMessage);
    // The list must already exist: the script creates it and passes its id, and it is filled in
    // place. The result stays -1 on success as well, so the list is the only output.
    CDS_List* list = DS_GetList(Rounded(args, 1));
    if (!list) return Error("Data structure with index does not exist.");
    (data->*fill)(*list);
}

CODE_BUILTIN(F_SkeletonAnimationList) {
    // The last argument is a pointer to the method that fills the list. The three list builtins
    // differ only in that method and in their messages.
    ListCall(result, argc, args, "skeleton_animation_list: Illegal argument count",
             "skeleton_animation_list: Sprite is not a Skeleton",
             &CSkeletonAnimationData::GetAnimationList);
}
CODE_BUILTIN(F_SkeletonSkinList) {
    ListCall(result, argc, args, "skeleton_skin_list: Illegal argument count",
             "skeleton_skin_list: Sprite is not a Skeleton", &CSkeletonAnimationData::GetSkinList);
}
CODE_BUILTIN(F_SkeletonSlotData) {
    ListCall(result, argc, args, "skeleton_slot_map: Illegal argument count",
             "skeleton_slot_map: Sprite is not a Skeleton", &CSkeletonAnimationData::GetSlotData);
}

// Ties a script name to its function and to the argument count given at registration. The names
// are string literals, so the pointers stay valid for the whole run.
struct SEntry {
    const char* name;
    TBuiltinFunction function;
    int argc;
};

// The count here is separate from the one each checked builtin tests for itself. Changing how many
// arguments such a builtin takes means changing both places, or its own check will refuse the
// call.
constexpr SEntry kSkeletonGroup[] = {
    {"skeleton_animation_set", F_SkeletonAnimationSet, 1},
    {"skeleton_animation_get", F_SkeletonAnimationGet, 0},
    {"skeleton_animation_mix", F_SkeletonAnimationMix, 3},
    {"skeleton_animation_set_ext", F_SkeletonAnimationSetExt, 2},
    {"skeleton_animation_get_ext", F_SkeletonAnimationGetExt, 1},
    {"skeleton_animation_get_duration", F_SkeletonAnimationGetDuration, 1},
    {"skeleton_animation_clear", F_SkeletonAnimationClear, 1},
    {"skeleton_skin_set", F_SkeletonSkinSet, 1},
    {"skeleton_skin_get", F_SkeletonSkinGet, 2},
    {"skeleton_attachment_set", F_SkeletonAttachmentSet, 2},
    {"skeleton_attachment_get", F_SkeletonAttachmentGet, 2},
    {"skeleton_attachment_create", F_SkeletonAttachmentCreate, 8},
    {"skeleton_collision_draw_set", F_SkeletonCollisionDrawSet, 1},
    {"skeleton_bone_data_get", F_SkeletonBoneDataGet, 2},
    {"skeleton_bone_data_set", F_SkeletonBoneDataSet, 2},
    {"skeleton_bone_state_get", F_SkeletonBoneStateGet, 2},
    {"skeleton_bone_state_set", F_SkeletonBoneStateSet, 2},
    {"draw_skeleton", F_DrawSkeleton, 11},
    {"draw_skeleton_time", F_DrawSkeletonTime, 11},
    {"draw_skeleton_collision", F_DrawSkeletonCollision, 9},
    {"skeleton_animation_list", F_SkeletonAnimationList, 2},
    {"skeleton_skin_list", F_SkeletonSkinList, 2},
    {"skeleton_slot_data", F_SkeletonSlotData, 2},
};

}  // namespace

// The builtins above sit in an unnamed namespace, so this is the way they reach the rest of the
// program. A new builtin becomes available to scripts by adding its row to the table; this loop
// needs no change.
void Animation_RegisterSkeletonFunctions() {
    for (const SEntry& e : kSkeletonGroup)
        Code_Function_Register(e.name, e.function, e.argc);
}
