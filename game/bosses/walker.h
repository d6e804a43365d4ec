// What the two humanoid walkers share: their Step, the sight probe they launch, the swings that
// hurt them and the stomp that stuns them.
#pragma once

#include "game/shared/runtime.h"

class CObjectInstance;

namespace walker {

// Where a caveman's and a hawkman's Steps differ.
struct SKind {
    int standing, moving, stunned, tumbling, sliding, rising, falling, dead, held, deadHeld;
    int killKind;
    const char* tally;
    bool hawk;  // seen-test at the head, `bounced` kept, the charging hop, the throw state
};

// The Create after the base's: the box, the speeds, the kind's name, hit points and worth,
// the state constants (the hawkman's throw among them) and the start state.
void Create(CObjectInstance* self, CObjectInstance* other, const char* type, double hp,
            double favor, bool hawk);
void Step(CObjectInstance* self, CObjectInstance* other, const SKind& kind);
// The collision with a whip swing (and its machete and mattock kin).
void Swung(CObjectInstance* self, CObjectInstance* swing);
// A character landing on the walker: it bounces off, the walker is stunned and loses hit
// points by the length of the fall.
void Stomped(CObjectInstance* self, CObjectInstance* character);
// Within 8 pixels of the walker's centre line and falling onto its upper half.
bool Reaches(CObjectInstance* self, CObjectInstance* character);
bool Stomps(CObjectInstance* self, CObjectInstance* character);

}  // namespace walker
