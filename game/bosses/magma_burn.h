// What a magma blob and a magma man do to what they touch: burn, stun and throw an enemy,
// burn and throw a player character.
#pragma once

class CObjectInstance;

namespace magma {

// Any enemy but a magma man is thrown up and towards the burner's side, set burning and loses
// 2 hp; it is stunned unless `spareLords` and it is a tomb lord or a yeti king.
void BurnEnemy(CObjectInstance* self, CObjectInstance* enemy, bool spareLords);
// A character the harm reaches (2 hp, the burner's `type` as cause when `cause`) is stunned,
// set burning, bled and thrown up and away.
void BurnCharacter(CObjectInstance* self, CObjectInstance* character, bool cause);

}  // namespace magma
