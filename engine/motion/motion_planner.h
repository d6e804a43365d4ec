// The linear and potential-field motion planners: steps of an agent towards a goal that
// avoid places where it would meet others, and paths recorded from those steps.
#pragma once

class CMotionPath;

// What the planners need of an instance. Instances implement it, with the place test fixed
// to the builtin's target (every instance, solid ones only, or one object or instance).
class IMotionAgent {
public:
    virtual ~IMotionAgent() = default;
    virtual float X() const = 0;
    virtual float Y() const = 0;
    virtual float Direction() const = 0;
    // The instance's position and direction setters.
    virtual void SetPosition(float x, float y) = 0;
    virtual void SetDirection(float degrees) = 0;
    // Whether the instance placed at (x, y) meets nothing it must avoid.
    virtual bool IsFree(float x, float y) = 0;
};

// The potential planner's process-wide settings.
struct SPotentialSettings {
    float maxRotation = 30.0f;   // degrees per step
    float rotationStep = 10.0f;  // degrees between tried directions
    float ahead = 3.0f;          // look-ahead, in steps
    bool rotateOnSpot = true;
};
const SPotentialSettings& MP_GetPotentialSettings();
// Each of the three numbers is raised to at least 1.
void MP_PotentialSettings(float maxRotation, float rotationStep, float ahead, bool onSpot);
// Back to the values the process starts with.
void MP_ResetPotentialSettings();

// Direction in degrees from the first point to the second, screen y pointing down.
float MP_PointDirection(float x1, float y1, float x2, float y2);

// One straight step of at most speed towards (x, y), taken only when its end is free.
// True when the goal is within reach, whether or not the step was taken.
bool MP_LinearStep(IMotionAgent& agent, float x, float y, float speed);
// Fills the path with linear steps to the goal; the agent ends where it began. False when
// the path is missing, speed is not positive or the way is blocked.
bool MP_LinearPath(IMotionAgent& agent, CMotionPath* path, float x, float y, float speed);
// One step that fans out from the goal direction within the rotation limit. True only when
// the goal was within reach.
bool MP_PotentialStep(IMotionAgent& agent, float x, float y, float speed);
// Fills the path with potential steps; gives up when the path grows beyond factor times the
// straight distance or stops growing. The agent ends where it began.
bool MP_PotentialPath(IMotionAgent& agent, CMotionPath* path, float x, float y, float speed,
                      float factor);
