// The linear and potential-field planners over an IMotionAgent.
#include "engine/motion/motion_planner.h"

#include <algorithm>
#include <cmath>

#include "engine/path/motion_path.h"

namespace {

constexpr float kPiFloat = 3.14159265358979323846f;
constexpr float kPlannerPointSpeed = 100.0f;
// A potential path that has not grown for this many steps in a row is stuck.
constexpr int kMaxStalledSteps = 100;

SPotentialSettings g_settings;

// The squares are summed exactly enough in double and the sum rounded to float once: squares
// rounded one by one lose the low bits of a long distance.
float Distance(float x1, float y1, float x2, float y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const float squares = static_cast<float>(dx * dx + dy * dy);
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

float NormalizeDegrees(float a) {
    // fmod keeps the sign, so -30 becomes 330. A tiny negative angle plus 360 can round to exactly
    // 360, which the last line turns into 0, keeping the result at least 0 and below 360.
    float f = std::fmod(a, 360.0f);
    if (f < 0.0f) f += 360.0f;
    return f >= 360.0f ? 0.0f : f;
}

void MoveTo(IMotionAgent& agent, float x, float y) {
    // The direction has to be worked out before the move; afterwards both points would coincide
    // and the angle would be 0.
    agent.SetDirection(MP_PointDirection(agent.X(), agent.Y(), x, y));
    agent.SetPosition(x, y);
}

// Saves the agent's position and direction and gives them back when the planning ends.
class CAgentRestore {
public:
    // Only a reference is held, so the agent must outlive this object.
    explicit CAgentRestore(IMotionAgent& agent)
        : agent_(agent), x_(agent.X()), y_(agent.Y()), direction_(agent.Direction()) {}
    // Runs on each return from the path functions, which move the real agent while they plan.
    ~CAgentRestore() {
        agent_.SetPosition(x_, y_);
        agent_.SetDirection(direction_);
    }
    CAgentRestore(const CAgentRestore&) = delete;
    CAgentRestore& operator=(const CAgentRestore&) = delete;

private:
    IMotionAgent& agent_;
    float x_;
    float y_;
    float direction_;
};

void StartPlannedPath(CMotionPath* path) {
    path->Clear();
    path->SetKind(kPathKindStraight);
    path->SetClosed(false);
}

bool TryDirection(IMotionAgent& agent, float a, float speed) {
    float difference = std::fabs(NormalizeDegrees(a) - NormalizeDegrees(agent.Direction()));
    // Takes the shorter way round: 350 against 10 differs by 340, which becomes 20.
    if (difference > 180.0f) difference = 360.0f - difference;
    if (difference > g_settings.maxRotation) return false;
    const float r = a * kPiFloat / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float x = agent.X();
    const float y = agent.Y();
    // Two single points are tested, the look-ahead and then the step's end: with speed 4 and ahead
    // 3 they lie 12 and 4 units away. The sine is subtracted because angles turn anticlockwise
    // while y grows downwards.
    if (!agent.IsFree(x + c * speed * g_settings.ahead, y - s * speed * g_settings.ahead)) {
        return false;
    }
    if (!agent.IsFree(x + c * speed, y - s * speed)) return false;
    agent.SetDirection(a);
    agent.SetPosition(x + c * speed, y - s * speed);
    return true;
}

}  // namespace

const SPotentialSettings& MP_GetPotentialSettings() {
    return g_settings;
}

void MP_PotentialSettings(float maxRotation, float rotationStep, float ahead, bool onSpot) {
    // Also keeps NaN out: the fan-out loop steps by the rotation step.
    g_settings.maxRotation = maxRotation >= 1.0f ? maxRotation : 1.0f;
    // A step of 0 would keep each multiple at 0, and the loop in MP_PotentialStep would not end.
    g_settings.rotationStep = rotationStep >= 1.0f ? rotationStep : 1.0f;
    g_settings.ahead = ahead >= 1.0f ? ahead : 1.0f;
    g_settings.rotateOnSpot = onSpot;
}

void MP_ResetPotentialSettings() {
    g_settings = SPotentialSettings{};
}

float MP_PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // Vertical directions are returned exactly instead of through atan2, and two equal points give
    // 0.
    if (dx == 0.0f) {
        if (dy > 0.0f) return 270.0f;
        if (dy < 0.0f) return 90.0f;
        return 0.0f;
    }
    const float d = std::atan2(dy, dx) * 180.0f / kPiFloat;
    // atan2 measures with y downwards, so the sign is flipped: an offset of (10, -10) gives -45
    // and returns 45, and (10, 10) gives 45 and returns 315.
    return d <= 0.0f ? -d : 360.0f - d;
}

bool MP_LinearStep(IMotionAgent& agent, float x, float y, float speed) {
    const float ax = agent.X();
    const float ay = agent.Y();
    if (ax == x && ay == y) return true;
    const float dist = Distance(ax, ay, x, y);
    bool reached = false;
    float ex = x;
    float ey = y;
    if (speed >= dist) {
        reached = true;
    } else {
        // From (0, 0) towards (30, 40) at speed 10, the distance is 50 and the step ends at (6,
        // 8).
        ex = ax + (x - ax) * speed / dist;
        ey = ay + (y - ay) * speed / dist;
    }
    // Only the end point is tested, not the way to it.
    if (agent.IsFree(ex, ey)) MoveTo(agent, ex, ey);
    return reached;
}

bool MP_LinearPath(IMotionAgent& agent, CMotionPath* path, float x, float y, float speed) {
    // Written as a negated comparison so that a NaN speed is refused too.
    if (path == nullptr || !(speed > 0.0f)) return false;
    CAgentRestore restore(agent);
    StartPlannedPath(path);
    for (;;) {
        const float px = agent.X();
        const float py = agent.Y();
        path->AddPoint(px, py, kPlannerPointSpeed);
        if (MP_LinearStep(agent, x, y, speed)) {
            path->AddPoint(x, y, kPlannerPointSpeed);
            return true;
        }
        // An agent that did not move would try the same step again forever. The points recorded so
        // far stay in the path.
        if (agent.X() == px && agent.Y() == py) return false;
    }
}

bool MP_PotentialStep(IMotionAgent& agent, float x, float y, float speed) {
    const float ax = agent.X();
    const float ay = agent.Y();
    if (ax == x && ay == y) return true;
    if (speed >= Distance(ax, ay, x, y)) {
        if (agent.IsFree(x, y)) MoveTo(agent, x, y);
        return true;
    }
    const float d = MP_PointDirection(ax, ay, x, y);
    // The fan-out takes whole multiples of the step (at least 1, so at most 180 of them).
    for (int k = 0;; ++k) {
        // With direction 90 and step 10 the order is 90, 90, 80, 100, 70, 110 and so on, so the
        // smallest detour wins.
        const float m = static_cast<float>(k) * g_settings.rotationStep;
        if (!(m < 180.0f)) break;
        // False although the agent moved: the result tells whether the goal was within reach, not
        // whether a step was made.
        if (TryDirection(agent, d - m, speed)) return false;
        if (TryDirection(agent, d + m, speed)) return false;
    }
    // No direction was free within the limit, so the agent turns in place, which brings other
    // directions within the limit for the next step.
    if (g_settings.rotateOnSpot) agent.SetDirection(agent.Direction() + g_settings.maxRotation);
    return false;
}

bool MP_PotentialPath(IMotionAgent& agent, CMotionPath* path, float x, float y, float speed,
                      float factor) {
    if (path == nullptr || !(factor >= 1.0f) || !(speed > 0.0f)) return false;
    CAgentRestore restore(agent);
    StartPlannedPath(path);
    path->AddPoint(agent.X(), agent.Y(), kPlannerPointSpeed);
    // A straight distance of 100 with factor 4 allows a path of 400.
    const float maxLength = Distance(agent.X(), agent.Y(), x, y) * factor;
    float previousLength = path->GetLength();
    int stalled = 0;
    while (!MP_PotentialStep(agent, x, y, speed)) {
        path->AddPoint(agent.X(), agent.Y(), kPlannerPointSpeed);
        const float length = path->GetLength();
        if (length > maxLength) return false;
        // Turning on the spot adds a point without adding length. At 30 degrees a full turn takes
        // 12 such steps, so some are tolerated: the 101st in a row ends the search, and any change
        // in length resets the count.
        stalled = (length == previousLength) ? stalled + 1 : 0;
        if (stalled > kMaxStalledSteps) return false;
        previousLength = length;
    }
    path->AddPoint(x, y, kPlannerPointSpeed);
    return true;
}
