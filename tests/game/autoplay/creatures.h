// What moves and bites in the room, as a player sees it: the creatures (a bat, a snake, a spider
// dropping, a frog, a caveman...), an arrow in flight, and an arrow trap's line not yet shot; and
// the reflexes a player with lives keeps by them: the whip cracked in front as one comes into
// its reach, a jump over an arrow coming along the body's row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/autoplay/autoplay.h"

class CObjectInstance;

namespace autoplay {

struct Creature {
    enum Kind { kBeast, kArrow, kArrowTrap };
    Kind kind = kBeast;
    int object = 0;                                   // the instance's object
    double left = 0, top = 0, right = 0, bottom = 0;  // its box, in pixels
    double xVel = 0, yVel = 0;
    // An arrow trap's line: the row in front of its slit it shoots along once something crosses
    // it (left to right: `left` .. `right`), the way it shoots (`xVel`, 1 right or -1 left), and
    // whether it has shot.
    bool spent = false;
    double MiddleX() const { return (left + right) / 2; }
    double MiddleY() const { return (top + bottom) / 2; }
};
using Creatures = std::vector<Creature>;

// The creatures, arrows and arrow traps in the room as `self` sees them (none when null): of the
// creatures only those that still bite (not stunned, dead or carried).
Creatures ReadCreatures(CObjectInstance* self);

// An arrow trap's arrow drops to the floor this many tiles from its slit: a body that comes into
// the line nearer than that is struck before it can jump, one farther off sets it off harmlessly.
// Over open air it flies on. Those tiles of every line not yet shot are marked on the grid as
// spikes are: walked into along the floor, from afar, but never landed in or fallen through.
inline constexpr int kArrowReach = 3;
void MarkArrowLines(walk::Grid& grid, const Creatures& creatures);

// The name of a creature's object, for a level's log.
std::string NameOf(CObjectInstance* self, int object);

// The whip's strike, from a press: the frames till it lashes out and how long its lash stays,
// and the box it lashes over beside a body facing right at x, y (mirrored for the left).
inline constexpr int kWhipWindUp = 7, kWhipLash = 6;
inline constexpr double kWhipNear = 6, kWhipFar = 24, kWhipHigh = 10;

// Whether a press of the whip now meets a creature: one whose box, carried on at its speed, meets
// the lash's box in front of the body (facing `facing`, carried on at its own speed) while the
// lash is out.
bool WhipMeets(const Body& body, int facing, const Creature& c);
// The same for a standing jump pressed with the whip: the lash rises with the body, to meet a bat
// swooping down at its head.
bool JumpWhipMeets(const Body& body, int facing, const Creature& c);
// A creature that comes down on the body from above (a bat).
bool Swoops(const Creature& c);
// The nearest creature that bites closing in on the body from within `reach` px, in the rows about
// its own: where it comes from (-1 left, 1 right), 0 when none.
int Closing(const Body& body, const Creatures& creatures, double reach);
// An arrow in flight along the body's row coming at it within `frames` frames.
bool ArrowComing(const Body& body, const Creatures& creatures, int frames);

}  // namespace autoplay
