// The autoplayer: a level read onto the walk grid as a person sees it, a route planned over the
// moves the player makes, and the route played by holding the player's buttons one frame at a
// time, planning again from wherever a move really ends. It never moves the player or changes
// the level: a Pad is all it has of the game.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/game/templates/walk_grid.h"

namespace autoplay {

// The player's buttons, by the game's own bits.
enum Button : uint32_t {
    kLeft = 1u << 1,
    kRight = 1u << 2,
    kUp = 1u << 3,
    kDown = 1u << 4,
    kJump = 1u << 5,
    kRun = 1u << 8,
    kBomb = 1u << 9,
    kRope = 1u << 10,
    kAttack = 1u << 6,  // the whip, or a throw of what the hands hold
    kDoor = 1u << 12,   // the door button; a pad maps it to its own key
};

// The buttons as local play takes them, where the door is the game's action 11.
inline uint32_t LocalPlayButtons(uint32_t held) {
    constexpr uint32_t kPay = 1u << 11;
    return (held & ~kDoor) | (held & kDoor ? kPay : 0u);
}

// Spikes, in the flag the walk grid leaves free: deadly to stand in, so no move lands there.
inline constexpr uint8_t kSpikes = 128;

// The character's states the executor reacts to.
inline constexpr int kStanding = 10, kRunning = 11, kDucking = 12, kClimbing = 14, kHanging = 23;

// What the autoplayer reads of the player after a frame.
struct Body {
    bool present = false, dead = false;
    double x = 0, y = 0, xVel = 0, yVel = 0;
    int state = 0;
    bool swimming = false;
    bool stunned = false;  // knocked down by a hurt or a hard landing: no button answers
    bool onIce = false;    // standing on ice, where only a duck stops a slide
    int life = 0;
    int bombs = 0, ropes = 0;  // what it has left to use
    int facing = 0;            // -1 left, 1 right
};

struct Hazard;
struct Creature;

// The player's hands on the game: the buttons held through the next frame, a frame, and the
// player as that frame left it.
class Pad {
public:
    virtual ~Pad() = default;
    virtual void Frame(uint32_t held) = 0;
    virtual Body Read() = 0;
    // The level as the room holds it now (see ReadLevel).
    virtual walk::Grid Look() = 0;
    // What in the room hurts through the chat's protection, as it stands now (none by default).
    virtual std::vector<Hazard> Threats();
    // The creatures that bite, arrows in flight and arrow traps not yet shot, as they stand now
    // (none by default; see ReadCreatures).
    virtual std::vector<Creature> Around();
};

// The tile the player's middle is in.
walk::Spot SpotOf(const Body& body);

enum class MoveKind {
    kWalk,       // along the floor to the next tile
    kWalkOff,    // off a ledge into the next column, falling to what holds it
    kCrawlOff,   // ducked over the edge to hang from it, then let go
    kJump,       // up, across or down to ground `across` columns aside; a hang is climbed
    kClimb,      // one tile along a ladder or rope, or up onto its top
    kLadderOff,  // a jump off a ladder toward a side
    kSwim,       // one tile through water
    kCatch,      // a jump with up held, onto a ladder, rope or vine met in the air
};
const char* Name(MoveKind kind);

struct Move {
    MoveKind kind;
    walk::Spot from, to;
    int dir = 0;    // -1 left, 1 right, 0 straight
    int runUp = 0;  // tiles of run-up behind `from` a jump needs
    int cost = 1;   // about the frames it takes, in tiles of walking
};

// How a body aloft is steered onto its mark: flat out toward it and braked against the motion
// as it nears it, or let go once its drift alone carries it there (see Executor::Steer). The
// temple's levels are steered by the drift: their ledges stand beside holes and spear blocks,
// where the brake's swing to and fro about the mark set the body down on a corner. Elsewhere the
// brake is kept: played there, the drift lost more levels than it won (on the yeti's ice and in
// the lake most).
enum class Steering { kBrake, kDrift };
inline constexpr int kTempleArea = 3;  // the temple's walk::Grid::area
Steering SteeringIn(const walk::Grid& grid);

// The furthest a jump lands, in tiles aside, by tiles higher (0, 1, 2) and by run-up (0 for a
// jump from a standstill, 1 or more for a run of that many tiles), as the body is steered.
int JumpReach(int rise, int runUp, Steering steering = Steering::kBrake);

// A block beside a jump's take-off, in its row, stops a run-up dead: the jump sets off from a
// standstill pressed against it and goes aside only once its feet clear the block. The nearest
// and the furthest it lands, in tiles aside, by the wall's height (1 or 2 blocks) and the jump's
// rise (1 or 2), as the body is steered; {0, 0} where it cannot.
std::pair<int, int> ReachOverAWall(int wall, int rise, Steering steering = Steering::kBrake);

// The moves from a spot, and the cheapest route of them between two spots; moves in `banned`
// (from, to, kind) are left out.
using Banned = std::set<std::tuple<int, int, int, int, int>>;
// Falls deeper than `deepest` tiles are left out (17 by default: one costs two lives).
std::vector<Move> MovesFrom(const walk::Grid& grid, walk::Spot from, int deepest = 17);
// `kinds` holds a bit (1 << kind) for each kind of move it may use.
inline constexpr uint32_t kEveryKind = ~0u;
std::vector<Move> Plan(const walk::Grid& grid, walk::Spot from, walk::Spot to,
                       const Banned& banned = {}, uint32_t kinds = kEveryKind);
std::string Describe(const Move& move);
// The fewest bombs, `bombs` at most (three at most are looked for), whose blasts open a way on
// foot from `from` to `goal`, each set down where the one before leaves the body able to go: where
// each is set down, in turn; none when no such bombs are found.
std::vector<walk::Spot> BombsToGoal(const walk::Grid& grid, walk::Spot from, walk::Spot goal,
                                    int bombs);
// The bombs plan `planned` (where each is set down, in turn) when it still opens a way on foot
// from `from` to `goal`, each spot reached from where the blast before is waited out; none when it
// no longer does.
std::vector<walk::Spot> KeptBombsToGoal(const walk::Grid& grid, walk::Spot from, walk::Spot goal,
                                        const std::vector<walk::Spot>& planned);
// Where a body that sets a bomb down at `at` waits out its blast, by the hazards as they stand:
// {-1, -1} when no spot it reaches stays out of the blast on ground the blast leaves.
walk::Spot BlastShelter(const walk::Grid& grid, const std::vector<Hazard>& hazards, walk::Spot at);
// The body's middle, frame by frame, through a jump or catch as the executor steers it, until it
// comes down to its mark's row.
std::vector<std::pair<double, double>> Path(const walk::Grid& grid, const Move& move);

// Whether a body coming into a smash trap's row by `into` lands with time left to jump the trap
// as it comes: a jump or catch is seen in the air a few frames before it lands, and the trap at
// rest is under way by then (a walk into the row is seen as it steps in).
bool LandsInTimeToJumpATrap(const walk::Grid& grid, const Hazard& trap, const Move& into);

// Whether a body going `way` sets a smash trap at rest sliding, or may: a trap set off on the way
// to a lure's take-off is on its way as the lure's jump goes up into its row, so no such way is
// taken to one.
bool SetsATrapOff(const walk::Grid& grid, const std::vector<Hazard>& hazards,
                  const std::vector<Move>& way);

// Plays moves on the pad with closed loops on the player's position and state.
class Executor {
public:
    Executor(Pad& pad, const walk::Grid& grid) : pad_(pad), grid_(grid) {}
    // Plays the move; the spot the player holds still at after it (or {-1, -1} when it died or
    // vanished).
    walk::Spot Play(const Move& move);
    // Frames until the player stands, climbs, hangs or swims with no fall under way.
    bool Settle(int limit = 150);
    // Frames with no button held until `done` holds for the player, `limit` at most.
    void StillUntil(const std::function<bool(const Body&)>& done, int limit);
    // From a hang no move planned: up onto the ledge when its top is free, else let go.
    void Unhang();
    // While a yeti king roars: on the ground in reach of its roar, to where the ice holds (see
    // RoarRefuge), else still.
    void WaitOutRoar();
    // A frame with these buttons; the player after it.
    const Body& Frame(uint32_t held);
    // A bomb set down at the body's feet (it rolls a few pixels the way the body faces, see
    // BlastBreaks); false when none left the hands.
    bool SetBombDown();
    // On the ground in `column`, where a bomb set down from where the body stands would leave a
    // block that the blast planned (by a body facing `facing`, see BlastBreaks) surely breaks: to
    // within 2 px of the tile's middle, facing that way. A body come to rest at the tile's edge
    // sets the bomb down 6 px off, and its blast falls short of the block. Not where tomb lords
    // are watched (see WatchLords).
    void SquareUp(int column, int facing);
    // A frame of waiting: no button held (on ice a duck), but for a smash trap sliding at the
    // body, jumped over when it comes along the row and stepped aside from when it comes down
    // the column.
    const Body& Wait();
    bool Dodging() const { return dodge_ > 0; }
    int dodged() const { return dodged_; }  // frames waiting has spent out of a trap's way
    const Body& body() const { return body_; }
    // Long walks at a run, where lingering costs (a yeti king shaking the ice loose).
    void Hurry(bool on) { hurry_ = on; }
    // Buttons held with every frame's own, till set again.
    void HoldAlso(uint32_t buttons) { also_ = buttons; }
    // Where the aliens' craft fly, after every frame: a wreck falling by the body, a blast, or a
    // craft's shot coming down at it is run from first (see Flee).
    void WatchCraft(bool on) { watchCraft_ = on; }
    // Where tomb lords pace, after every frame: a body a lord is about to loose its flies at, or
    // whose flies are on their way at it, backs off from them first (see LordAiming).
    void WatchLords(bool on) { watchLords_ = on; }
    // A tomb lord ready to loose its flies: its volley drawn at the nearest place a move or two
    // off, in its rows ahead of it, that none of its flies reaches, and held still at till it is
    // loosed. False when no such place is found.
    bool LureVolley();
    // The exit door the route ends at: a body in it as flies come goes through it.
    void Goal(walk::Spot goal) { goal_ = goal; }
    // The door was taken there while flies came.
    bool Doored() const { return doored_; }
    // Where a yeti king walks, after every frame: a body on the ground in reach of a roar that
    // has begun breaks off its move for the refuge from it (see WaitOutRoar) before the ice
    // shakes loose.
    void WatchKings(bool on) { watchKings_ = on; }
    // The body ran from one since last asked: the move was broken off, and a blast or shot may
    // have broken blocks.
    bool TakeFled() { return std::exchange(fled_, false); }
    // A player with lives: after every frame the creatures around are read, the whip cracked in
    // front as one comes into its reach and a jump made over an arrow coming along the row.
    void Fight(bool on) { fight_ = on; }
    bool fighting() const { return fight_; }
    // While a creature that bites closes in from within a few tiles, the body holds still facing
    // it, so that the whip meets it; `limit` frames at most. True when it stood guard at all.
    bool StandGuard(int limit);
    int whips() const { return whips_; }
    // The times the body has run from a tomb lord's flies.
    int FliesRun() const { return fliesRun_; }
    int frames() const { return frames_; }
    // A craft's shot struck something since last asked (where crafts are watched): the block it
    // struck is broken, and the grid held is stale.
    bool TakeStruck() { return std::exchange(struck_, false); }

private:
    walk::Spot PlayMove(const Move& move);
    bool GoX(double x, int limit = 240);
    // Up to the front of a standing jump's take-off tile without a stop (see TakeRefuge).
    bool ReachTakeOff(int column, int dir);
    void Steer(double x, uint32_t extra, double y = std::nan(""));
    walk::Spot Landed();
    walk::Spot Settled(const Move& move);
    void ClimbFromHang(int dir);
    // Holds a hang a jump came to while a craft hovers in the way of its climb, a second at most.
    void WaitOutCraftOverHang(int dir);
    // The buttons of a frame of settling: a duck on ice, and on other ground a key against a
    // slide that would carry the body off the floor's edge into a smash trap's reach.
    uint32_t SettleKeys();
    // The keys of a frame of settling aloft, where no move steers the body: none, but where its
    // drift carries its landing into a smash trap's reach and the column it is over lands clear.
    uint32_t DriftKeys();
    // The same where the drift brings the box down on spikes and the column it is over does not.
    uint32_t SpikeDriftKeys();
    // The same where the drift takes the body over a shaft down a fall that hurts, and the
    // column it is over comes down short of one.
    uint32_t ShaftDriftKeys();
    // The keys through a catch's flight onto the line of `column`.
    uint32_t CatchKeys(int column) const;
    // From a floor a shot is about to break, by a ladder in `column`: a hop in place, held till
    // the shot beside the ladder has struck.
    void HopPastAShot(int column);
    // A standing jump up onto a push block beside it: straight up till the feet clear it.
    void RiseClearOfAPushBlock(const Move& move);
    void Swim(const Move& move);
    // Holds still while a spear block would thrust at the body on the jump's way (after a run
    // of `runUp` pixels to its take-off), a hundred frames at most.
    void WaitOutSpears(const Move& move, double runUp);
    // Holds still at a standing jump's take-off while a shot has come down into its way on the
    // walk there, or a blast is in it, a second at most.
    void WaitOutShots(const Move& move);
    // Climbing toward `toward` (-1 up, 1 down) on a ladder or vine: on (`toward`), held still (0)
    // or back along it (-`toward`), whichever keeps out of a spear block's thrust.
    int ClimbWay(int toward);
    // The buttons that let go of a hang: down with jump pressed anew, for a jump held on into the
    // hang lets nothing go.
    uint32_t LetGo() const { return kDown | (held_ & kJump ? 0u : uint32_t(kJump)); }
    void CountShots();
    void RunFromStrikes();
    void RunFromFlies();
    // The nearest place a move or two off that the flies coming reach not, gone to; false when
    // there is none. `hurting`: by a drop that takes a life too.
    bool TakeRefuge(bool hurting = false);
    void RunFromRoar();

    Pad& pad_;
    const walk::Grid& grid_;
    Body body_;
    int frames_ = 0;
    bool hurry_ = false;
    uint32_t also_ = 0;
    uint32_t held_ = 0;  // the buttons held through the last frame
    // The buttons a player with lives adds to `held` by what is around (see Fight).
    uint32_t Reflexes(uint32_t held);
    bool fight_ = false;
    int whipBusy_ = 0;  // frames till a whip pressed is over and another can start
    int whips_ = 0;
    int shots_ = 0;  // the craft's shots in flight after the last frame
    bool struck_ = false;
    int dodge_ = 0;     // frames a jump over a smash trap has been held
    int dodgeWay_ = 0;  // the way that jump goes: toward the trap, or 0 in place
    int dodged_ = 0;
    bool watchCraft_ = false, watchLords_ = false, watchKings_ = false, fleeing_ = false,
         fled_ = false, playing_ = false, doored_ = false;
    bool onTheRun_ = false;  // playing the way to a refuge from flies
    int fliesRun_ = 0;
    walk::Spot goal_{-1, -1};
};

struct Outcome {
    bool reached = false;
    int frames = 0, moves = 0, replans = 0, ropes = 0, bombs = 0, whips = 0;
    std::string log;  // the moves played, and where each one that missed ended
};

// Plans and plays from where the player is to `goal`, planning again after a move that ends
// elsewhere, until the player holds still at the goal or `frameLimit` frames have gone. Where
// no way on foot is left it throws a rope where one opens a way, or sets a bomb down where its
// blast does, of those the player carries, and looks at the level again.
// `alive`: a player with lives, who fights what bites (see Executor::Fight and StandGuard).
Outcome PlayTo(Pad& pad, walk::Spot goal, int frameLimit, bool alive = false);

}  // namespace autoplay
