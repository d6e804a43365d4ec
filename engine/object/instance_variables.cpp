// The built-in variables of one instance: position and motion, identity, flags, depth,
// alarms, bounding box, sprite and image, path and timeline. Setters that must keep other
// fields consistent go through the instance's own setters, which own the side effects.
#include "engine/object/instance_variables.h"

#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"
#include "engine/variable/builtin_variable_helpers.h"
#include "engine/variable/variable_builtin_table.h"

using namespace builtin_var;

namespace {

using I = CObjectInstance;

// ---- plain fields: read as reals, written narrowed to a float, nothing else changes

template <float I::*Field>
bool GetFloat(I* instance, int32_t, VMValue* out) {
    // A null instance answers false before the field is touched; the other getters and setters
    // here keep the same rule.
    return instance && Number(out, instance->*Field);
}
template <float I::*Field>
bool SetFloat(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    // The field holds less than the script's real: 0.1 written here reads back as about
    // 0.100000001.
    instance->*Field = static_cast<float>(InReal(in));
    return true;
}
template <int32_t I::*Field>
bool GetInt(I* instance, int32_t, VMValue* out) {
    return instance && Number(out, instance->*Field);
}
template <int32_t I::*Field>
bool SetRoundedInt(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    // Writes the member and nothing else. An index whose change has side effects, such as the
    // sprite or the mask, is registered with SetRoundedThrough instead.
    instance->*Field = InRoundedFloat(in);
    return true;
}
template <bool I::*Field>
bool GetBool(I* instance, int32_t, VMValue* out) {
    // A flag reads as the number 1 or 0.
    return instance && Number(out, instance->*Field ? 1 : 0);
}
// solid, visible, persistent: any non-zero value sets them.
template <bool I::*Field>
bool SetIntFlag(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    instance->*Field = InIntFlag(in);
    return true;
}
// timeline_running, timeline_loop: only values that round to 1 or more set them.
template <bool I::*Field>
bool SetFlag(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    instance->*Field = InFlag(in);
    return true;
}

// ---- setters with side effects: fn (instance, value as a float)

template <void (I::*Setter)(float)>
bool SetThrough(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    (instance->*Setter)(static_cast<float>(InReal(in)));
    return true;
}
// The counterpart of SetThrough for setters that take a whole number: the value is converted
// before the call, so the setter never sees a fraction.
template <void (I::*Setter)(int32_t)>
bool SetRoundedThrough(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    (instance->*Setter)(InRoundedFloat(in));
    return true;
}

// ---- position and motion

bool SetX(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    // SetPosition takes both coordinates, so the one not being written is passed back unchanged.
    instance->SetPosition(static_cast<float>(InReal(in)), instance->y);
    return true;
}
bool SetY(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    instance->SetPosition(instance->x, static_cast<float>(InReal(in)));
    return true;
}
bool SetDirection(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    instance->SetDirection(static_cast<float>(InReal(in)));
    return true;
}

// ---- identity, depth, alarms

// A changed depth moves the instance in the room's list only after the current stage.
bool SetDepth(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    const float depth = static_cast<float>(InReal(in));
    // Compared after narrowing to float, so that writing back the same depth is no change: 0.1
    // against a stored 0.1f would differ as a double, and the instance would be moved in the list
    // for nothing.
    if (depth != instance->depth) instance->SetDepth(depth);
    return true;
}

// Any index outside 0..11, no index included, is alarm 0.
int32_t AlarmIndex(int32_t index) {
    // Reads and writes share this mapping, so they agree on odd indices: a value written to alarm
    // 20 lands in alarm 0, and reading alarm 20 gives it back.
    return index < 0 || index >= kAlarmCount ? 0 : index;
}
bool GetAlarm(I* instance, int32_t index, VMValue* out) {
    return instance && Number(out, instance->GetAlarm(AlarmIndex(index)));
}
bool SetAlarm(I* instance, int32_t index, VMValue* in) {
    if (!instance) return false;
    instance->SetAlarm(AlarmIndex(index), InRoundedFloat(in));
    return true;
}

// ---- bounding box, recomputed first when dirty

template <int32_t I::*Side>
bool GetBoundingBox(I* instance, int32_t, VMValue* out) {
    if (!instance) return false;
    // The edges are cached fields. Read without this, they could still describe the box from
    // before the change that marked it dirty.
    instance->RefreshBoundingBox();
    return Number(out, instance->*Side);
}

// ---- sprite and image

// -1 while the image animates, else the frame shown.
bool GetImageSingle(I* instance, int32_t, VMValue* out) {
    // Only the speed decides: an image running backwards at -0.5 also reads as -1. At speed 0 the
    // index comes out with its fraction, so 2.5 reads as 2.5.
    return instance && Number(out, instance->imageSpeed != 0.0f ? -1.0 : instance->imageIndex);
}
bool SetImageSingle(I* instance, int32_t, VMValue* in) {
    if (!instance) return false;
    const double value = InReal(in);
    // Any negative value starts the animation at speed 1 and leaves the index where it was; an
    // earlier speed such as 0.25 is not brought back. Writing 3 shows frame 3 and stops there, and
    // 0 counts as a frame.
    if (value < 0.0) {
        instance->imageSpeed = 1.0f;
    } else {
        instance->imageIndex = static_cast<float>(value);
        instance->imageSpeed = 0.0f;
    }
    return true;
}
bool GetImageNumber(I* instance, int32_t, VMValue* out) {
    return instance && Number(out, instance->GetImageNumber());
}
bool GetImageBlend(I* instance, int32_t, VMValue* out) {
    // Read as unsigned so that a blend with its top bit set comes out positive: a stored -1 reads
    // as 4294967295.
    return instance && Number(out, static_cast<uint32_t>(instance->imageBlend));
}

// The sprite's size or origin along one axis, scaled; 0 without a sprite.
enum class ESpriteMeasure { kWidth, kHeight, kXOffset, kYOffset };
// The measure is a template argument because a registered getter has no parameter to carry it;
// each of the four variables thus gets a function of its own.
template <ESpriteMeasure Measure>
bool GetSpriteMeasure(I* instance, int32_t, VMValue* out) {
    if (!instance) return false;
    SSpriteFacts facts;
    // A negative index, no installed sprite source and an index that names no sprite all end here,
    // and the variable reads as 0 instead of the read failing.
    if (!Instance_SpriteFacts(instance->spriteIndex, &facts)) return Number(out, 0);
    switch (Measure) {
        case ESpriteMeasure::kWidth:
            // The scale keeps its sign, so a sprite 32 wide at scale -1 has a width of -32. The
            // image angle plays no part.
            return Number(out, static_cast<float>(facts.width) * instance->imageXScale);
        case ESpriteMeasure::kHeight:
            return Number(out, static_cast<float>(facts.height) * instance->imageYScale);
        case ESpriteMeasure::kXOffset:
            return Number(out, static_cast<float>(facts.xorigin) * instance->imageXScale);
        // Stands for kYOffset; as the default it leaves no way out of the function without a
        // value.
        default:
            return Number(out, static_cast<float>(facts.yorigin) * instance->imageYScale);
    }
}

void Register(const char* name, PFUNC_VARIABLE_GET getter, PFUNC_VARIABLE_SET setter) {
    Variable_RegisterBuiltIn(name, getter, setter);
}

}  // namespace

// The setter chosen for each name matters. SetFloat and SetRoundedInt change one member and
// nothing more, while SetThrough and SetRoundedThrough run the instance's own setter with its side
// effects. A null setter registers no function for writing.
void Instance_RegisterVariables() {
    Register("x", GetFloat<&I::x>, SetX);
    Register("y", GetFloat<&I::y>, SetY);
    Register("xprevious", GetFloat<&I::xprevious>, SetFloat<&I::xprevious>);
    Register("yprevious", GetFloat<&I::yprevious>, SetFloat<&I::yprevious>);
    Register("xstart", GetFloat<&I::xstart>, SetFloat<&I::xstart>);
    Register("ystart", GetFloat<&I::ystart>, SetFloat<&I::ystart>);
    // The speed parts, the direction and the total speed describe one motion, so all four are
    // written through the instance's setters; a bare write to one would leave the others out of
    // step.
    Register("hspeed", GetFloat<&I::hspeed>, SetThrough<&I::SetHspeed>);
    Register("vspeed", GetFloat<&I::vspeed>, SetThrough<&I::SetVspeed>);
    Register("direction", GetFloat<&I::direction>, SetDirection);
    Register("speed", GetFloat<&I::speed>, SetThrough<&I::SetSpeed>);
    Register("friction", GetFloat<&I::friction>, SetFloat<&I::friction>);
    Register("gravity", GetFloat<&I::gravity>, SetFloat<&I::gravity>);
    Register("gravity_direction", GetFloat<&I::gravityDirection>, SetFloat<&I::gravityDirection>);
    // What the instance is cannot be assigned through these two names: neither has a setter.
    Register("object_index", GetInt<&I::objectIndex>, nullptr);
    Register("id", GetInt<&I::id>, nullptr);
    Register("alarm", GetAlarm, SetAlarm);
    Register("solid", GetBool<&I::solid>, SetIntFlag<&I::solid>);
    Register("visible", GetBool<&I::visible>, SetIntFlag<&I::visible>);
    Register("persistent", GetBool<&I::persistent>, SetIntFlag<&I::persistent>);
    Register("depth", GetFloat<&I::depth>, SetDepth);
    Register("bbox_left", GetBoundingBox<&I::bboxLeft>, nullptr);
    Register("bbox_right", GetBoundingBox<&I::bboxRight>, nullptr);
    Register("bbox_top", GetBoundingBox<&I::bboxTop>, nullptr);
    Register("bbox_bottom", GetBoundingBox<&I::bboxBottom>, nullptr);
    Register("sprite_index", GetInt<&I::spriteIndex>, SetRoundedThrough<&I::SetSpriteIndex>);
    Register("image_index", GetFloat<&I::imageIndex>, SetFloat<&I::imageIndex>);
    Register("image_single", GetImageSingle, SetImageSingle);
    Register("image_number", GetImageNumber, nullptr);
    Register("sprite_width", GetSpriteMeasure<ESpriteMeasure::kWidth>, nullptr);
    Register("sprite_height", GetSpriteMeasure<ESpriteMeasure::kHeight>, nullptr);
    Register("sprite_xoffset", GetSpriteMeasure<ESpriteMeasure::kXOffset>, nullptr);
    Register("sprite_yoffset", GetSpriteMeasure<ESpriteMeasure::kYOffset>, nullptr);
    // Scales and angle must keep to the instance's setters: registered with SetFloat they would
    // still read back correctly, but the side effects would be lost.
    Register("image_xscale", GetFloat<&I::imageXScale>, SetThrough<&I::SetImageXScale>);
    Register("image_yscale", GetFloat<&I::imageYScale>, SetThrough<&I::SetImageYScale>);
    Register("image_angle", GetFloat<&I::imageAngle>, SetThrough<&I::SetImageAngle>);
    Register("image_alpha", GetFloat<&I::imageAlpha>, SetFloat<&I::imageAlpha>);
    Register("image_blend", GetImageBlend, SetRoundedInt<&I::imageBlend>);
    Register("image_speed", GetFloat<&I::imageSpeed>, SetFloat<&I::imageSpeed>);
    Register("mask_index", GetInt<&I::maskIndex>, SetRoundedThrough<&I::SetMaskIndex>);
    Register("path_index", GetInt<&I::pathIndex>, nullptr);
    Register("path_position", GetFloat<&I::pathPosition>, SetThrough<&I::SetPathPosition>);
    Register("path_positionprevious", GetFloat<&I::pathPositionPrevious>,
             SetThrough<&I::SetPathPositionPrevious>);
    Register("path_speed", GetFloat<&I::pathSpeed>, SetThrough<&I::SetPathSpeed>);
    Register("path_scale", GetFloat<&I::pathScale>, SetFloat<&I::pathScale>);
    Register("path_orientation", GetFloat<&I::pathOrientation>, SetFloat<&I::pathOrientation>);
    Register("path_endaction", GetInt<&I::pathEndAction>, SetRoundedInt<&I::pathEndAction>);
    Register("timeline_index", GetInt<&I::timelineIndex>, SetRoundedInt<&I::timelineIndex>);
    Register("timeline_position", GetFloat<&I::timelinePosition>, SetFloat<&I::timelinePosition>);
    Register("timeline_speed", GetFloat<&I::timelineSpeed>, SetFloat<&I::timelineSpeed>);
    // SetFlag and SetIntFlag are not interchangeable: a value of -1 sets solid but clears this
    // flag.
    Register("timeline_running", GetBool<&I::timelineRunning>, SetFlag<&I::timelineRunning>);
    Register("timeline_loop", GetBool<&I::timelineLoop>, SetFlag<&I::timelineLoop>);
}

// Lets a caller that holds a getter learn which member it reads, and so read the member without
// the call. The getter is recognised by its address. A result left at its defaults means only that
// the getter is not listed, as with friction or persistent, so the caller must then call it.
SPlainGetterField Instance_PlainGetterField(PFUNC_VARIABLE_GET getter) {
    using F = SPlainGetterField;
    struct SReal {
        PFUNC_VARIABLE_GET getter;
        float I::*field;
    };
    // Both halves of a row must name the same member: a mixed row still compiles, as the types
    // agree, and would answer with the wrong field. Getters that do more than read stay out, such
    // as the box edges, which refresh first, and image_single, which chooses between two values.
    static constexpr SReal kReals[] = {
        {GetFloat<&I::x>, &I::x},
        {GetFloat<&I::y>, &I::y},
        {GetFloat<&I::xprevious>, &I::xprevious},
        {GetFloat<&I::yprevious>, &I::yprevious},
        {GetFloat<&I::xstart>, &I::xstart},
        {GetFloat<&I::ystart>, &I::ystart},
        {GetFloat<&I::hspeed>, &I::hspeed},
        {GetFloat<&I::vspeed>, &I::vspeed},
        {GetFloat<&I::direction>, &I::direction},
        {GetFloat<&I::speed>, &I::speed},
        {GetFloat<&I::depth>, &I::depth},
        {GetFloat<&I::imageIndex>, &I::imageIndex},
        {GetFloat<&I::imageSpeed>, &I::imageSpeed},
        {GetFloat<&I::imageXScale>, &I::imageXScale},
        {GetFloat<&I::imageYScale>, &I::imageYScale},
        {GetFloat<&I::imageAngle>, &I::imageAngle},
        {GetFloat<&I::imageAlpha>, &I::imageAlpha},
    };
    // A table apart from the reals because a pointer to an int32_t member is a different type from
    // one to a float member.
    struct SWhole {
        PFUNC_VARIABLE_GET getter;
        int32_t I::*field;
    };
    static constexpr SWhole kWholes[] = {
        {GetInt<&I::spriteIndex>, &I::spriteIndex},
        {GetInt<&I::objectIndex>, &I::objectIndex},
        {GetInt<&I::id>, &I::id},
        {GetInt<&I::maskIndex>, &I::maskIndex},
    };
    F found;
    if (!getter) return found;
    // Each member given to GetFloat makes a distinct function, so an equal address settles which
    // member is read.
    for (const SReal& e : kReals)
        if (e.getter == getter) {
            // The kind tells the caller which of real, whole and flag was filled in; the others
            // stay at their defaults.
            found.kind = F::kFloat;
            found.real = e.field;
            return found;
        }
    for (const SWhole& e : kWholes)
        if (e.getter == getter) {
            found.kind = F::kInt;
            found.whole = e.field;
            return found;
        }
    if (getter == GetImageBlend) {
        // Kept apart from kInt although the member is an int32_t, because GetImageBlend reads it
        // as unsigned: taken as a plain int, a stored -1 would give -1 and not 4294967295.
        found.kind = F::kColour;
        found.whole = &I::imageBlend;
    } else if (getter == GetBool<&I::visible>) {
        // A kind of its own, since the member is a bool and must come out as 1 or 0, as GetBool
        // gives it.
        found.kind = F::kFlag;
        found.flag = &I::visible;
    } else if (getter == GetBool<&I::solid>) {
        found.kind = F::kFlag;
        found.flag = &I::solid;
    }
    return found;
}
