// What the shopkeeper's event files share: the target of the step, the shop's behaviour and the
// hostile states.
#pragma once

class CObjectInstance;

namespace shopkeeper {

// The player he attends to this step, nullptr for none.
struct STarget {
    CObjectInstance* player = nullptr;
};

// Tells a target carrying a priced item how to buy it.
void PurchasePrompt(CObjectInstance* self, CObjectInstance* other, const STarget& target);
// Shop keeping while unwronged: greeting, the dice and the start of FOLLOW.
void Idle(CObjectInstance* self, CObjectInstance* other, const STarget& target);
// Following a target who carries an unpaid item.
void Follow(CObjectInstance* self, CObjectInstance* other, const STarget& target);
// The price of the item the player holds; a gone item (or none) has no price.
double HeldPrice(CObjectInstance* self, CObjectInstance* other, CObjectInstance* player);

// A patrolling or walking keeper turns on a living target close by or one straight above or
// below him.
void Approach(CObjectInstance* self, CObjectInstance* other, const STarget& target);
void Patrol(CObjectInstance* self, CObjectInstance* other);
void Walk(CObjectInstance* self, CObjectInstance* other);
// The chase: turning, shooting, jumping walls and gaps.
void Attack(CObjectInstance* self, CObjectInstance* other, const STarget& target);
void Stunned(CObjectInstance* self, CObjectInstance* other);
// The body's first rest books the kill and leaves the loot once; a moving body is stunned.
void Dead(CObjectInstance* self, CObjectInstance* other);
// His kill: the shopkeeper entry of `enemyKills` in a real level, `shopkeepers` and `kills`.
void BookKill(CObjectInstance* self, CObjectInstance* other);

}  // namespace shopkeeper
