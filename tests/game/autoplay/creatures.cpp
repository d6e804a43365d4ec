// The creatures, arrows and arrow traps read from the room's instances, and the reflexes the
// executor keeps by them: where the whip's lash meets one, one closing in, an arrow coming.
#include "tests/game/autoplay/creatures.h"

#include <algorithm>
#include <cmath>

#include "game/resource_index.h"
#include "game/shared/runtime.h"

namespace autoplay {
namespace {

// A creature at or past this state is stunned or dead, and bites no more.
constexpr double kStunned = 98;
// The rows about the body a creature closing in comes along: its box within this of the body's.
constexpr double kSameRows = 20, kSwoop = 48;

Creature Boxed(CObjectInstance* i, Creature::Kind kind) {
    Creature c;
    c.kind = kind;
    c.object = int(gm::GetReal(i, "object_index"));
    c.left = gm::GetReal(i, "bbox_left");
    c.top = gm::GetReal(i, "bbox_top");
    c.right = gm::GetReal(i, "bbox_right");
    c.bottom = gm::GetReal(i, "bbox_bottom");
    c.xVel = gm::GetReal(i, "xVel");
    c.yVel = gm::GetReal(i, "yVel");
    return c;
}

// The peaceful ones and those read as hazards of their own (see ReadHazards), whose ways the
// planner keeps by other rules: a shopkeeper whipped turns on the player.
bool Fought(int object) {
    using namespace res::object;
    return object != oShopkeeper && object != oScarab && object != oYetiKing && object != oUFO &&
           object != oTombLord && object != oAlienBoss && object != oGiantSpiderHang;
}

}  // namespace

Creatures Pad::Around() {
    return {};
}

Creatures ReadCreatures(CObjectInstance* self) {
    using namespace res::object;
    Creatures out;
    if (!self) return out;
    gm::With(oEnemy, self, self, [&](CObjectInstance* i, CObjectInstance*) {
        const Creature c = Boxed(i, Creature::kBeast);
        if (!Fought(c.object) || gm::GetReal(i, "status") >= kStunned ||
            gm::Get(i, "held").Truth() || !gm::Get(i, "visible").Truth())
            return;
        out.push_back(c);
    });
    gm::With(oArrow, self, self, [&](CObjectInstance* i, CObjectInstance*) {
        Creature c = Boxed(i, Creature::kArrow);
        // An arrow at rest on the floor is a thing to pick up, not a blow.
        if (std::fabs(c.xVel) > 1) out.push_back(c);
    });
    // A trap's probe lies over the row its arrow flies along.
    gm::With(oArrowTrapTest, self, self, [&](CObjectInstance* i, CObjectInstance*) {
        Creature c = Boxed(i, Creature::kArrowTrap);
        const gm::Value trap = gm::Get(i, "trapID");
        c.spent = !trap.Truth() || gm::GetOn(trap.Int(), "fired").Truth();
        if (!c.spent) c.xVel = gm::GetOn(trap.Int(), "facing").Truth() ? 1 : -1;
        if (!c.spent) out.push_back(c);
    });
    return out;
}

void MarkArrowLines(walk::Grid& grid, const Creatures& creatures) {
    for (const Creature& c : creatures) {
        if (c.kind != Creature::kArrowTrap || c.spent) continue;
        const int row = int(std::floor(c.MiddleY() / 16));
        const double slit = c.xVel > 0 ? c.left : c.right;
        const int tiles = int(std::lround((c.right - c.left + 1) / 16));
        for (int k = 0; k < tiles; ++k) {
            const int column = int(std::floor((slit + c.xVel * (8 + 16 * k)) / 16));
            if (column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) break;
            const uint8_t at = grid.At(column, row);
            if (at & walk::kSolid) break;
            // Past its near end the arrow flies on only over open air, with no floor to drop on.
            if (k >= kArrowReach && row + 1 < grid.rows &&
                (grid.At(column, row + 1) & walk::kSolid))
                break;
            grid.Set(column, row, uint8_t(at | kSpikes));
        }
    }
}

std::string NameOf(CObjectInstance* self, int object) {
    const gm::Value name = gm::Call(self, self, "object_get_name", {object});
    return name.IsString() ? name.Text() : "object " + std::to_string(object);
}

namespace {

// The lash's meeting with a creature, the body `rise(k)` px higher k frames on.
template <typename Rise>
bool Meets(const Body& body, int facing, const Creature& c, Rise rise) {
    if (c.kind != Creature::kBeast || facing == 0) return false;
    for (int k = kWhipWindUp; k < kWhipWindUp + kWhipLash; ++k) {
        // The body's own drift is damped as a walk stops, the creature's kept.
        const double x = body.x + body.xVel * std::min(k, 4), y = body.y - rise(k);
        const double near = x + facing * kWhipNear, far = x + facing * kWhipFar;
        const double l = std::min(near, far), r = std::max(near, far);
        const double cl = c.left + c.xVel * k, cr = c.right + c.xVel * k;
        const double ct = c.top + c.yVel * k, cb = c.bottom + c.yVel * k;
        if (cr >= l && cl <= r && cb >= y - kWhipHigh && ct <= y + kWhipHigh) return true;
    }
    return false;
}

}  // namespace

bool WhipMeets(const Body& body, int facing, const Creature& c) {
    return Meets(body, facing, c, [](int) { return 0.0; });
}

bool JumpWhipMeets(const Body& body, int facing, const Creature& c) {
    const std::vector<float>& up = walk::PlayerMoves().restJumpY;
    return Meets(body, facing, c,
                 [&](int k) { return -double(up[size_t(std::min(k, int(up.size()) - 1))]); });
}

bool Swoops(const Creature& c) {
    return c.kind == Creature::kBeast && c.object == res::object::oBat;
}

int Closing(const Body& body, const Creatures& creatures, double reach) {
    double best = reach;
    int from = 0;
    for (const Creature& c : creatures) {
        if (c.kind != Creature::kBeast) continue;
        // A bat swoops down on the body from the ceiling: it is met as it comes level.
        const double above = Swoops(c) ? kSwoop : kSameRows;
        if (c.bottom < body.y - above || c.top > body.y + kSameRows) continue;
        const double d = c.MiddleX() - body.x;
        if (std::fabs(d) < best) {
            best = std::fabs(d);
            from = d < 0 ? -1 : 1;
        }
    }
    return from;
}

bool ArrowComing(const Body& body, const Creatures& creatures, int frames) {
    return std::any_of(creatures.begin(), creatures.end(), [&](const Creature& c) {
        if (c.kind != Creature::kArrow) return false;
        if (c.bottom < body.y - 8 || c.top > body.y + 8) return false;
        const double d = body.x - c.MiddleX();
        return d * c.xVel > 0 && std::fabs(d) <= std::fabs(c.xVel) * frames + 8;
    });
}

}  // namespace autoplay
