// Instance motion: direction and speed coupled with hspeed and vspeed, added motion,
// friction and gravity, and following a path.
#include <cmath>

#include "engine/code/value_rules.h"
#include "engine/object/instance_resources.h"
#include "engine/object/object_instance.h"

namespace {
// pi as a 32-bit float, widened: the value every angle conversion uses.
constexpr double kPi = 3.1415927410125732;
// The test against this is strict: 3.99995 becomes 4, while 3.9998 stays as it is.
constexpr double kSnap = 0.0001f;

// The radians are rounded to a 32-bit float before any sine or cosine is taken, so the cosine of
// 90 degrees comes out as a tiny non-zero number.
float ToRadians(double degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

// Within the snap distance of a whole number: that number.
float Snapped(float value) {
    const double whole = Real_RoundHalfEven(value);
    return std::fabs(value - whole) < kSnap ? static_cast<float>(whole) : value;
}
}  // namespace

// Writes the fields directly rather than through the setters, which would recompute the components
// in turn. With both components zero the direction becomes 0, so the earlier one is lost.
void CObjectInstance::ComputeDirectionSpeed() {
    if (hspeed == 0.0f) {
        direction = vspeed > 0.0f ? 270.0f : vspeed < 0.0f ? 90.0f : 0.0f;
    } else {
        // Since y grows downwards, the sign of atan2 is turned round: hspeed 3 and vspeed -3 give
        // d = -45 and direction 45, while vspeed 3 gives d = 45 and direction 315.
        const float d = static_cast<float>(
            std::atan2(static_cast<double>(vspeed), static_cast<double>(hspeed)) * 180.0 / kPi);
        direction = d <= 0.0f ? -d : 360.0f - d;
    }
    // Snapping can lift 359.99995 to 360, which the fmod folds back to 0.
    direction = static_cast<float>(std::fmod(static_cast<double>(Snapped(direction)), 360.0));
    const float squares = static_cast<float>(static_cast<double>(hspeed) * hspeed +
                                             static_cast<double>(vspeed) * vspeed);
    speed = Snapped(static_cast<float>(std::sqrt(static_cast<double>(squares))));
    MarkBoxDirty();
}

// Speed and direction themselves stay untouched, so a negative speed survives: -4 at direction 0
// gives hspeed -4. Snapping removes the rounding left by the angle, so direction 90 gives no
// sideways drift.
void CObjectInstance::ComputeHVSpeed() {
    const float r = ToRadians(direction);
    hspeed = Snapped(static_cast<float>(speed * std::cos(static_cast<double>(r))));
    vspeed = Snapped(static_cast<float>(-speed * std::sin(static_cast<double>(r))));
    MarkBoxDirty();
}

void CObjectInstance::SetHspeed(float value) {
    // An unchanged value must not recompute: an instance at rest facing 90 would otherwise be
    // turned to direction 0 by setting hspeed to 0 again.
    if (value == hspeed) return;
    hspeed = value;
    ComputeDirectionSpeed();
}

void CObjectInstance::SetVspeed(float value) {
    if (value == vspeed) return;
    vspeed = value;
    ComputeDirectionSpeed();
}

void CObjectInstance::SetDirection(double value) {
    // Reducing with fmod first keeps a huge value from stepping by 360 for ever; finite
    // values end where repeated steps of 360 would (-30 gives 330, 720 gives 0).
    double d = std::isfinite(value) ? std::fmod(value, 360.0) : 0.0;
    // For -360 fmod gives negative zero; adding 360 and reducing again yields a plain 0.
    if (d < 0.0 || (d == 0.0 && value < 0.0)) d += 360.0;
    direction = static_cast<float>(std::fmod(d, 360.0));
    ComputeHVSpeed();
}

void CObjectInstance::SetSpeed(float value) {
    if (value == speed) return;
    speed = value;
    ComputeHVSpeed();
}

// The components are summed and speed is then derived from them, so a negative speed comes out
// positive with the direction turned to match. Adding 4 towards 90 to an hspeed of 3 gives speed
// 5.
void CObjectInstance::AddMotion(double towards, double amount) {
    const double r = ToRadians(towards);
    hspeed = static_cast<float>(hspeed + std::cos(r) * amount);
    vspeed = static_cast<float>(vspeed - amount * std::sin(r));
    ComputeDirectionSpeed();
}

void CObjectInstance::ApplyFrictionGravity() {
    if (friction != 0.0f) {
        // In doubles: a friction too small to change the float speed still counts as a change.
        const double n = speed > 0.0f ? static_cast<double>(speed) - friction
                                      : static_cast<double>(speed) + friction;
        // Friction that would carry the speed past zero stops it instead: 0.3 with friction 0.5
        // gives n = -0.2, so 0. A negative friction speeds the instance up.
        if ((speed > 0.0f && n < 0.0) || (speed < 0.0f && n > 0.0)) {
            speed = 0.0f;
            ComputeHVSpeed();
        } else if (speed != 0.0f && n != speed) {
            speed = static_cast<float>(n);
            ComputeHVSpeed();
        }
    }
    // Added after friction, so this call's gravity is not slowed until the next one.
    if (gravity != 0.0f) AddMotion(gravityDirection, gravity);
}

namespace {
// True also guarantees that Instance_Paths() is not null and that the length can be divided by,
// which both callers rely on.
bool PathLength(int32_t path, float* length) {
    IInstancePaths* paths = Instance_Paths();
    return path >= 0 && paths && paths->Length(path, length) && *length > 0.0f;
}
}  // namespace

void CObjectInstance::StartPath(int32_t path, float pathSpeedValue, float scale, float orientation,
                                bool relative, int32_t endAction) {
    pathIndex = path;
    if (path < 0) return;
    float length = 0.0f;
    if (!PathLength(path, &length)) {
        pathIndex = -1;
        return;
    }
    pathSpeed = pathSpeedValue;
    // A negative path speed begins at the far end and counts down towards 0.
    pathPosition = pathPositionPrevious = pathSpeedValue >= 0.0f ? 0.0f : 1.0f;
    pathScale = scale;
    if (scale < 0.0f) {
        pathIndex = -1;
        return;
    }
    pathOrientation = orientation;
    pathEndAction = endAction;
    if (!relative) {
        const SPathSample at =
            Instance_Paths()->Position(path, pathSpeedValue >= 0.0f ? 0.0f : 1.0f);
        SetPosition(at.x, at.y);
    }
    // Taken after any jump to the path, as this is the anchor AdvancePath measures its offsets
    // from.
    pathStartX = x;
    pathStartY = y;
}

bool CObjectInstance::AdvancePath() {
    // Stopping clears pathIndex further down, but the final placement still has to sample this
    // path.
    const int32_t path = pathIndex;
    float length = 0.0f;
    if (!PathLength(path, &length)) return false;
    IInstancePaths* paths = Instance_Paths();
    const double o = ToRadians(pathOrientation);
    const double co = std::cos(o);
    const double so = std::sin(o);
    // The sampled speed acts as a percentage. With path speed 4, factor 100, scale 1 and length
    // 200 the position rises by 0.02; scale 2 halves that.
    const float factor = paths->Position(path, pathPosition).speed;
    pathPosition = static_cast<float>(
        pathPosition + pathSpeed * (factor / (static_cast<double>(pathScale) * 100.0)) / length);

    bool reachedEnd = false;
    if (pathPosition >= 1.0f || pathPosition <= 0.0f) {
        // A path standing still at an end passes the range test on each call, and must not report
        // an arrival each time.
        reachedEnd = pathSpeed != 0.0f;
        switch (pathEndAction) {
            case 1:
                // Carries the overshoot into the next lap: 1.02 becomes 0.02 and -0.02 becomes
                // 0.98.
                pathPosition = pathPosition < 0.0f ? pathPosition + 1.0f : pathPosition - 1.0f;
                break;
            case 2: {
                const SPathSample end = paths->Position(path, 1.0f);
                const SPathSample start = paths->Position(path, 0.0f);
                // The anchor moves by the path's start-to-end displacement, rotated and scaled, so
                // the next lap continues where this one ended. A path ending 100 to the right of
                // its start, at orientation 90 and scale 1, moves it 100 up.
                const double dx = static_cast<double>(end.x) - start.x;
                const double dy = static_cast<double>(end.y) - start.y;
                const double shiftX = (co * dx + so * dy) * pathScale;
                const double shiftY = (co * dy - so * dx) * pathScale;
                if (pathPosition < 0.0f) {
                    pathStartX = static_cast<float>(pathStartX - shiftX);
                    pathStartY = static_cast<float>(pathStartY - shiftY);
                    pathPosition += 1.0f;
                } else {
                    pathStartX = static_cast<float>(pathStartX + shiftX);
                    pathStartY = static_cast<float>(pathStartY + shiftY);
                    pathPosition -= 1.0f;
                }
                break;
            }
            case 3:
                // Reflects the overshoot, so 1.02 becomes 0.98. The sign of the speed is set by
                // the end reached rather than flipped, so it always leads away from that end.
                if (pathPosition < 0.0f) {
                    pathPosition = -pathPosition;
                    pathSpeed = std::fabs(pathSpeed);
                } else {
                    pathPosition = 2.0f - pathPosition;
                    pathSpeed = -std::fabs(pathSpeed);
                }
                break;
            case 0:  // stop; a path held still at its end stays on it
                if (pathSpeed == 0.0f) break;
                [[fallthrough]];
            default:  // an unknown action stops the path whatever its speed
                pathPosition = 1.0f;
                pathIndex = -1;
                break;
        }
    }

    const SPathSample at = paths->Position(path, pathPosition);
    const SPathSample start = paths->Position(path, 0.0f);
    const double qx = static_cast<double>(at.x) - start.x;
    const double qy = static_cast<double>(at.y) - start.y;
    const float nx = static_cast<float>(pathStartX + (co * qx + so * qy) * pathScale);
    const float ny = static_cast<float>(pathStartY + (co * qy - so * qx) * pathScale);
    // The steps are compared as the reals they are before they are stored.
    const double stepX = static_cast<double>(nx) - x, stepY = static_cast<double>(ny) - y;
    // The step is put into hspeed and vspeed only to turn the direction along the path. With both
    // already 0, a step of zero leaves the direction alone.
    if (stepX != hspeed) {
        hspeed = static_cast<float>(stepX);
        ComputeDirectionSpeed();
    }
    if (stepY != vspeed) {
        vspeed = static_cast<float>(stepY);
        ComputeDirectionSpeed();
    }
    if (speed != 0.0f) {
        // Clears hspeed and vspeed too while keeping the new direction, so the step just taken
        // does not linger as ordinary motion on top of the placement below.
        speed = 0.0f;
        ComputeHVSpeed();
    }
    SetPosition(nx, ny);
    return reachedEnd;
}
