// What the item-use branches share: the player's state as the branches test it, the held
// instance, and each family of held item's answer to the attack key.
#pragma once

#include "game/shared/runtime.h"

namespace item_use {

// Two values equal as compiled code compares them.
inline bool Equal(const gm::Value& a, const gm::Value& b) {
    return VMValue_Equal(a.Raw(), b.Raw());
}
inline bool Is(CObjectInstance* self, const char* name, const char* constant) {
    return Equal(gm::Get(self, name), gm::Get(self, constant));
}
inline bool FacingLeft(CObjectInstance* self) {
    return Is(self, "facing", "LEFT");
}
inline bool FacingRight(CObjectInstance* self) {
    return Is(self, "facing", "RIGHT");
}
inline bool Key(CObjectInstance* self, const char* name) {
    return gm::Get(self, name).Truth();
}
// The held instance; null when `holdItem` names none that exists.
inline CObjectInstance* Held(CObjectInstance* self) {
    return gm::Instance(gm::Get(self, "holdItem").Int());
}

bool Ducking(CObjectInstance* self, CObjectInstance* other);
bool OnGround(CObjectInstance* self, CObjectInstance* other);
bool SolidAt(CObjectInstance* self, double x, double y);
void PlayAt(CObjectInstance* self, CObjectInstance* other, const char* sound);
// A new instance of the object at (x, y), its Create run; the player's `obj` names it.
CObjectInstance* Make(CObjectInstance* self, CObjectInstance* other, double x, double y,
                      int object);

// The branches of scrUseItem, each with the player as self and the held instance.
void ArmBomb(CObjectInstance* item);
void UseRope(CObjectInstance* self, CObjectInstance* other, CObjectInstance* rope);
void SwingMachete(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item);
void SwingMattock(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item);
void DrawBow(CObjectInstance* self, CObjectInstance* other);
void FirePistol(CObjectInstance* self, CObjectInstance* other);
void FireShotgun(CObjectInstance* self, CObjectInstance* other);
void FireWebCannon(CObjectInstance* self, CObjectInstance* other);
void FireSceptre(CObjectInstance* self, CObjectInstance* other);
void Teleport(CObjectInstance* self, CObjectInstance* other);
void Throw(CObjectInstance* self, CObjectInstance* other, CObjectInstance* item);

}  // namespace item_use
