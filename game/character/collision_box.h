// What the collision scripts share: the box of an instance as its last computed edges, the
// found-test of a collision builtin's answer, and the one-pixel probe through collision_line.
#pragma once

#include <optional>

#include "engine/room/instance_queries.h"
#include "game/character/kept_answers.h"
#include "game/shared/runtime.h"

struct SCollisionBox {
    double lb, tb, rb, bb;  // first column and row; one past the last column and row
};

// calculateCollisionBounds for the instance, then its edges.
SCollisionBox CollisionBox_Compute(CObjectInstance* instance, CObjectInstance* other);

// A collision builtin found something: instance ids are positive, noone is -4.
inline bool CollisionBox_Found(const gm::Value& answer) {
    return Real_CompiledGt(answer.Real(), 0);
}

// One side of a box: the probe of that side lies just outside it when d is 1.
enum class ECollisionSide { kLeft, kRight, kTop, kBottom };

// The solid edge tests (isCollisionLeft, Right, Top and Bottom) of an instance at one place. Each
// test computes and writes the instance's box before its probe; tests made while the instance
// stays where it is, its box offsets as they were, compute the same box, so it is made once here
// for all of them. Their probes one pixel out share the collision index's candidates around the
// box, so the tests are to be made while nothing in the room moves, is made or destroyed. A side
// whose script is not the game's edge test (a test may put its own there) is asked through its
// script, and the probes after it ask the index each. Answers kept from the same probes of an
// earlier step stand while the solids stay as they were.
class CSolidEdges {
public:
    CSolidEdges(CObjectInstance* self, CObjectInstance* other) : self_(self), other_(other) {}
    // The side's edge test at distance d.
    bool Touches(ECollisionSide side, double d = 1);
    // The side's test made where its answer would not count: the box is written all the same.
    void Unasked(ECollisionSide side, double d = 1);
    // Whether the tests so far were the game's own, their box worked out and written by the
    // game's bounds script from real offsets: the same tests made again with the instance
    // where it is and its offsets as they are would write that box again and find as these.
    bool OwnTests() const { return placed_ && own_; }

private:
    bool Ours(ECollisionSide side) const;
    const SCollisionBox& Box();
    // The candidates the probes share, gathered at the first; null when each asks the index.
    const CNearLineQueries* Near();

    CObjectInstance* self_;
    CObjectInstance* other_;
    bool placed_ = false;
    bool own_ = true;  // no side or box went through a script
    SCollisionBox box_{};
    enum class ENear { kUntried, kGathered, kNone };
    ENear nearState_ = ENear::kUntried;
    CNearLineQueries near_;
    std::optional<CKeptAnswers> kept_;  // made at the first probe
};

// The one-pixel segment along the side of the instance's box moved out by d, tested with
// collision_line against `target`; `skipTopRows` leaves out the box's top five rows.
gm::Value CollisionBox_Probe(CObjectInstance* self, CObjectInstance* other, ECollisionSide side,
                             double d, const gm::Value& target, bool skipTopRows = false);

// collision_line over the segment, each coordinate rounded on its own, precise and leaving
// the caller out, against `target` (an object or an instance id).
gm::Value CollisionBox_Line(CObjectInstance* self, CObjectInstance* other, double x1, double y1,
                            double x2, double y2, const gm::Value& target,
                            const CNearLineQueries* near = nullptr);
