// The event being performed, kept by the event dispatcher and read by error reports.
#pragma once

// The object whose table held the running handler (the timeline index during a moment).
extern int Event_CurrentObject;
// The event type; 100000 during a timeline moment, -1 for a shader compilation error.
extern int Event_CurrentType;
// The event number (subtype); the time step during a timeline moment.
extern int Event_CurrentNumber;

inline constexpr int kEventTypeTimeline = 100000;
inline constexpr int kEventTypeShader = -1;
