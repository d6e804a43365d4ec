// The sections of oPlayer1's Step, in the order the Step runs them; each lives in its own file.
#pragma once

class CObjectInstance;

// Upkeep: state history, clamps, cape, flashes, the bomb arrow, water, lava, the pit.
void PlayerStepUpkeep(CObjectInstance* self, CObjectInstance* other);
// While active: stun, parachute, falling and landing, bubbles, the character step.
void PlayerStepMovement(CObjectInstance* self, CObjectInstance* other);
// The limp body of a dead or stunned player, or looking down and up.
void PlayerStepLimpBody(CObjectInstance* self, CObjectInstance* other);
// Action buttons, combat, containers, doors, the exit, theft and the action chain; then the
// whip, picking up, buying and the bow.
void PlayerStepActions(CObjectInstance* self, CObjectInstance* other);
// The life floor and hazard damage.
void PlayerStepHazards(CObjectInstance* self, CObjectInstance* other);
// The knocked-out or dead player and its death camera.
void PlayerStepKnockedOut(CObjectInstance* self, CObjectInstance* other);
// Death, ankh revival, challenge-room records and the invincibility timers.
void PlayerStepDeath(CObjectInstance* self, CObjectInstance* other);
// The money counter, pickups and the deliveries at the exit.
void PlayerStepMoney(CObjectInstance* self, CObjectInstance* other);
