// What hurts the player through the chat's protection, as a person sees it in the room: spear
// traps, smash traps, thwomps, the aliens' craft with its laser shots and the wreck a stomped one
// drops, a lit bomb and a blast, the tomb lord with the flies it looses, the yeti king, whose roar
// breaks the ice under a body, and a block that gives way under a body standing on it; the tiles
// of the walk grid a body may pass through but must not stop in; and the waits the executor makes
// while one of them strikes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/autoplay/autoplay.h"

class CObjectInstance;

namespace autoplay {

struct Hazard {
    enum Kind {
        kSpears,
        kSmash,
        kThwomp,
        kUfo,
        kBomb,
        kLord,
        kFly,
        kYeti,
        kWreck,
        kLaser,
        kBlast,
        kFall,
        kBarrier
    };
    Kind kind;
    double x = 0, y = 0;  // the instance's top left, in pixels (a blast's or shot's middle less 8)
    int status = 0;       // a trap's, the craft's, the lord's or the king's own state
    int facing = 0;       // the lord's or the king's: -1 left, 1 right
    double xVel = 0, yVel = 0;  // a fly's, a wreck's, a shot's, a craft's, or a smash trap's slide
    double fired = 0;           // a spear block's or the king's frames until it may strike again
    int dir = 0;                // a smash trap's slide: 0 right, 1 down, 2 left, 3 up
    bool hit = false;           // a smash trap's slide has struck a wall: it only backs off
    bool capped = false;        // a spear block with another right over it (see SpearedAlong)
    double rest = 0;   // a smash trap's frames of rest left after a strike, a lord's till it turns
    double frame = 0;  // the lord's or king's picture: flies leave, and ice shakes, at 7 to 12
    // A craft's sweep: how far along it is from where the sweep began, in px (left less), and
    // whether it is on its way back (left).
    double sweep = 0;
    bool back = false;
    walk::Spot Tile() const { return {int(x + 8) / 16, int(y + 8) / 16}; }
    bool operator==(const Hazard&) const = default;
};
inline constexpr int kYetiRoars = 3;  // a yeti king's state while it roars
using Hazards = std::vector<Hazard>;

// The hazards in the room, as `self` sees them (none when null).
Hazards ReadHazards(CObjectInstance* self);

// Marks what the grid must hold of them: a smash trap's own tile is solid.
void MarkHazards(walk::Grid& grid, const Hazards& hazards);
// A smash trap's row as far as it slides at a body in line marked closed, as lava is (for a
// search that knows no tile a body only falls through).
void CloseSmashRows(walk::Grid& grid, const Hazards& hazards);

// The tiles a body passes through but never stops in: beside a spear block in its row, where
// the spears thrust; under a thwomp, and above and under a smash trap, as far as each reaches;
// a smash trap's row as far as it slides, which a body only falls through.
// And the tiles a body had best keep out of: the rows a tomb lord looses its flies along, those
// a yeti king roars at near it, and the tile over a block that gives way under a body.
class NoStop {
public:
    NoStop() = default;
    // `goal`, where the route ends and the player leaves by the door, is never one of them.
    NoStop(const walk::Grid& grid, const Hazards& hazards, walk::Spot goal = {-1, -1});
    bool At(walk::Spot s) const;
    // In a smash trap's row, as far as it slides.
    bool InSmashRow(walk::Spot s) const { return Kind(s) == kFallOnly; }
    // Beside a spear block in its row: a move may land there only to go on at once, with no
    // run-up and no wait, before the spears that see the body come out.
    bool Brief(walk::Spot s) const;
    // A spear block in the tile: it collapses once the block under it is gone.
    bool SpearBlock(walk::Spot s) const;
    // The extra cost of a move that ends in the tile.
    int Cost(walk::Spot s) const;
    // The moves that end in such a tile are left out, those that pass a smash trap's row other
    // than by a quick fall well off the trap, and those that come down the column under one; a
    // walk into a run of them (but for a smash trap's row) is made one walk across it to the floor
    // beyond, where there is one, but for a walk right under or over a smash trap, which it
    // meets before the body is past. A move into a tile to keep out of costs more. A jump spears
    // meet on its way, at any wait the executor can make for them at its take-off, is left
    // out, and so is one whose run-up is a tile beside a spear block.
    void Adjust(const walk::Grid& grid, std::vector<Move>& moves) const;

    // The goal lies in a smash trap's row or column, as far as it slides, or beside a spear
    // block: the move into it keeps the door held, to go through it on landing.
    bool RushIn() const { return rushIn_; }

    // The tiles of smash traps' rows closed in `grid`, as lava is.
    void CloseFallOnly(walk::Grid& grid) const;

    // From such a tile a body has landed in (or one beside a spear block, landed in by a move
    // that missed), the walk to the floor beside it that is not one, or else off the ledge beside
    // it down to such floor, which it takes before anything else; none where there is no such
    // floor. In a smash trap's row with neither, the walk along the floor away from the trap
    // to the first tile out of its sight: a trap that has just struck rests a while first.
    std::optional<Move> WayOut(const walk::Grid& grid, walk::Spot at) const;
    // A drop far enough to stun the body, ending in a tomb lord's rows.
    bool StunnedByALord(const Move& m) const;
    // In a tomb lord's rows, as far as its flies go, or right over them: a body held still
    // there draws a volley.
    bool InLordsRows(walk::Spot s) const;

private:
    enum : uint8_t { kNever = 1, kKeepOutOf = 2, kFallOnly = 3, kBrief = 4 };
    std::optional<Move> AwayAlongRow(const walk::Grid& grid, walk::Spot at) const;
    uint8_t Kind(walk::Spot s) const;
    bool Line(walk::Spot s) const;
    bool Across(const walk::Grid& grid, const Move& m) const;
    bool RisesToASmashRow(const walk::Grid& grid, const Move& m) const;
    bool Speared(const walk::Grid& grid, const Move& m) const;

    int columns_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;  // 0 or one of the kinds above
    std::vector<uint8_t> reach_;  // in a smash trap's row: how many tiles from the trap
    std::vector<uint8_t> line_;   // 1 over or under a smash trap, as far as it slides
    std::vector<uint8_t> falls_;  // 1 over a block that gives way under a body
    std::vector<uint8_t> crush_;  // 1 right over or under a smash trap, where it strikes at once
    std::vector<uint8_t> lord_;   // 1 in a tomb lord's rows, as far as its flies go
    bool smash_ = false;          // any smash trap at all
    bool rushIn_ = false;
    walk::Spot goal_{-1, -1};
    std::vector<Hazard> spears_;  // the spear blocks
};

// The tile is a smash trap's own, or in its row or column as far as it slides at a body there:
// a body running from something else keeps out of it, and takes no refuge there.
bool InSmashReach(const walk::Grid& grid, const Hazards& hazards, walk::Spot s);
// Over or under a smash trap as far as it slides, or its own tile: the trap strikes a body there
// at once, where one passing along its row is by before it comes from afar.
bool InSmashColumn(const walk::Grid& grid, const Hazards& hazards, walk::Spot s);
// A move whose way (its landing, and a jump's or fall's arc) comes into a smash trap's reach
// from out of it.
bool IntoSmashReach(const walk::Grid& grid, const Hazards& hazards, const Move& move);

// True when the hazards that move (smash traps, thwomps) stand elsewhere or in another state
// than when `before` was read: the grid read then is stale.
bool Shifted(const Hazards& before, const Hazards& now);

// No smash trap slides and no thwomp falls: what moves stands where a look finds it next.
bool Resting(const Hazards& hazards);

// A hazard near `move` in the middle of its blow (a smash trap sliding, a thwomp falling or
// rising, spears out beside the tile the move sets off from or ends in, a tomb lord's fly on
// its way through the tile the move ends in): the move waits it out.
bool Striking(const Hazards& hazards, const Move& move);

// A craft's shot in flight over the tiles `move` crosses, or down a column it falls in: the move
// waits till it is gone (one of the blows Striking waits out, and one waited out however long
// the wait for the others).
bool ShotInWay(const Hazard& shot, const Move& move);

// A craft's shot coming down onto the one block a body standing at (x, y) rests on, where the
// fall through that block kills (out of the level's open bottom, or onto spikes or lava): a
// shot breaks the first block its box meets, and its box reaches into the block's column from
// 4 px beside it.
bool ShotBreaksTheFloor(const walk::Grid& grid, const Hazards& hazards, double x, double y);

// A craft held low over a jump's take-off, in the reach of the body's head as it rises: one
// that closed in on the body a row lower keeps that height once it hovers, and the body's touch
// blows it up by the body.
bool CraftOverTheRise(const Hazards& hazards, const Move& move);

// A smash trap sliding at a body whose middle is at (x, y): the way it comes and the frames till
// its box meets the box it hurts the body by.
struct Oncoming {
    int dir;
    int frames;
    double middle;  // the trap's middle across its way: x for a slide up or down, else y
};
std::optional<Oncoming> SlidingAt(const Hazards& hazards, double x, double y);

// A spear block thrusts at a body level with it (its middle within 4 px of the block's) on
// either side within 64 px of its middle, once its wait of kSpearsRearm frames since it last
// did is over.
inline constexpr int kSpearsRearm = 50;
bool InSight(const Hazard& spears, double x, double y);

// Whether a spear block's thrust meets a body along `path` (its middle frame by frame from the
// next frame on) and then standing at its end for `stand` frames, each block's wait till it may
// thrust again as read, or over for `armed`. A jump's path (see Path) ends as the body comes
// down to its mark's row: the body's middle standing there (StandingAt) ends the path to check.
inline std::pair<double, double> StandingAt(walk::Spot s) {
    return {16.0 * s.column + 8, 16.0 * s.row + 8};
}
inline constexpr int kStandAfterLanding = 40;  // the frames a landing is stood in, for a check
// The frames from a landing beside a spear block till the move on from it has taken the body
// out of the spears' way (up off a hang, the slowest).
inline constexpr int kBriefStand = 16;
bool SpearedAlong(const Hazards& hazards, const std::vector<std::pair<double, double>>& path,
                  int stand, bool armed = false);

// The tile is beside the spear block in its row, where its spears come out.
bool Beside(const Hazard& spears, walk::Spot s);

// A hop in place at `at` comes into the sight of a spear block at rest, which thrusts at it
// while the body is clear of its spears: after it the block waits before it may thrust again,
// and a move by it goes then.
bool SetOffByHop(const walk::Grid& grid, const Hazards& hazards, walk::Spot at);

// The way a body at (x, y) runs from what is about to blow up or strike by it: a wreck falling to
// the floor it blows up on, a blast, or a craft's laser shot coming down on it or about to be.
// -1 left, 1 right; 0 when none reaches it or no way out is better than staying.
// `xVel` is the body's: it runs the way it is already going when that carries it clear sooner.
int Flee(const walk::Grid& grid, const Hazards& hazards, double x, double y, double xVel = 0);

// Whether a body going along `path` (its middle frame by frame from now, on the ground for its
// first `stand` frames) stomps a craft, flying as a craft does: sweeping to and fro and rising or
// sinking toward its hover over the body, stopped by blocks. A stomped craft's wreck falls to the
// first block under it and blows up there, beside the body.
bool StompsACraft(const walk::Grid& grid, const Hazards& hazards,
                  const std::vector<std::pair<double, double>>& path, size_t stand);

// The body on `move` stomps a craft (see StompsACraft), setting off on it now or up to eight frames
// late: the walk to the take-off and the run-up take a few frames more or less than planned.
bool StompsACraftOnMove(const walk::Grid& grid, const Hazards& hazards, const Move& move);

// A tomb lord about to loose its flies at a body at (x, y), or in the middle of it, or one of its
// flies on its way at the body: the way they go (-1 left, 1 right) and the lord's middle (NaN
// for a fly); none when nothing is.
struct LordShot {
    int dir;
    double centre;
};
std::optional<LordShot> LordAiming(const walk::Grid& grid, const Hazards& hazards, double x,
                                   double y);

// A tomb lord's flies that reach a body whose middle is at (x, y) where it holds still: those
// of a volley the lord is loosing, turning to loose or about to loose at it (a cone from its
// front, level to steeply rising, each fly ending on the first block it strikes), and those
// already on their way whose straight line meets the body before a block.
bool FliesReach(const walk::Grid& grid, const Hazards& hazards, double x, double y);
// The same for a body that comes there from the lord's rows: a volley the lord turns to loose or
// is about to loose reaches it there too, drawn by the body on its way.
bool FliesReachOnceDrawn(const walk::Grid& grid, const Hazards& hazards, double x, double y);
// Whether a body going along `path` (its middle frame by frame from now) meets a tomb lord's
// flies: those on their way, and those of a volley it looses, turns to loose or may loose once
// its wait is over, where and when they can be along their cone.
bool FliesMeetOnTheWay(const walk::Grid& grid, const Hazards& hazards,
                       const std::vector<std::pair<double, double>>& path);

// A tomb lord ready to loose its flies: pacing, idle or turning, its rest since its last volley
// over. A body ahead of one in its rows draws a volley, and the lord rests a hundred frames
// after it.
bool LordReady(const Hazard& lord);
// Such a lord's volley is drawn by a body whose middle is at (x, y).
bool DrawsVolley(const Hazards& hazards, double x, double y);

// A tomb lord's fly on its way meets a body going along `path` (its middle frame by frame, from
// `start` frames on), before the fly strikes a block.
bool FliesMeetPath(const walk::Grid& grid, const Hazards& hazards,
                   const std::vector<std::pair<double, double>>& path, int start);

// Where a body standing at (x, y) waits out a yeti king's roar, which breaks the ice near the
// king but that under its middle: at the king's middle or out of the roar's reach, whichever is
// nearer along open floor; off thin ice, which a roar and a body's weight wear through. NaN
// where the body may stay, or neither is open.
double RoarRefuge(const walk::Grid& grid, const Hazards& hazards, double x, double y);

// A body on the ground in reach of a roar whose ice already shakes (a roar's picture goes half a
// frame a step and shakes the ice at frames 7 to 12), `err` px from its refuge at `v` px a frame:
// a run there that takes longer than the shaking has left crosses more loose ice than it spares,
// and the body holds still.
bool HoldsThroughTheShake(const Hazards& kings, double err, double v);

// `at` stands on a block that gives way under a body standing on it a third of a second, or on
// thin ice, worn through in half a second.
bool OnFallingBlock(const Hazards& hazards, walk::Spot at);

// A bomb set down at `at` would touch a force field, which throws it back lit at whoever set it.
bool BesideBarrier(const walk::Grid& grid, const Hazards& hazards, walk::Spot at);

// A bomb within `tiles` of `at`.
bool BombNear(const Hazards& hazards, walk::Spot at, int tiles);

// The hazards within `tiles` of `at`, one line, for a failed level's log.
std::string Near(const Hazards& hazards, walk::Spot at, int tiles);

}  // namespace autoplay
