// What the shopkeeper's event files share: the target of the step and the shop's behaviour.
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

}  // namespace shopkeeper
