// The action builtins by family, as the registrar lists them.
#pragma once

#include "engine/action/action_args.h"

// ---- motion (action_motion.cpp)
CODE_BUILTIN(F_ActionSetMotion);
// The macro gives the whole function header: followed by a semicolon it declares, followed by a
// body it defines. A name must therefore be spelled the same here and at its definition, or the
// program does not link.
CODE_BUILTIN(F_ActionSetHspeed);
CODE_BUILTIN(F_ActionSetVspeed);
CODE_BUILTIN(F_ActionSetGravity);
CODE_BUILTIN(F_ActionSetFriction);
CODE_BUILTIN(F_ActionMove);
// For actions that take a position, action_args.h has Action_RelativePoint: in relative mode the
// point (10, 0) with self at (100, 50) becomes (110, 50). Without a self, or outside relative
// mode, the point stays as given.
CODE_BUILTIN(F_ActionMovePoint);
CODE_BUILTIN(F_ActionMoveTo);
CODE_BUILTIN(F_ActionMoveStart);
CODE_BUILTIN(F_ActionMoveRandom);
CODE_BUILTIN(F_ActionSnap);
CODE_BUILTIN(F_ActionWrap);
CODE_BUILTIN(F_ActionReverseXdir);
CODE_BUILTIN(F_ActionReverseYdir);
CODE_BUILTIN(F_ActionMoveContact);
CODE_BUILTIN(F_ActionBounce);
// ---- paths and planning (action_path.cpp)
CODE_BUILTIN(F_ActionPath);
CODE_BUILTIN(F_ActionPathEnd);
CODE_BUILTIN(F_ActionPathPosition);
CODE_BUILTIN(F_ActionPathSpeed);
CODE_BUILTIN(F_ActionLinearStep);
CODE_BUILTIN(F_ActionPotentialStep);

// ---- instances and sprites (action_instance.cpp)
CODE_BUILTIN(F_ActionKillObject);
CODE_BUILTIN(F_ActionCreateObject);
CODE_BUILTIN(F_ActionCreateObjectMotion);
CODE_BUILTIN(F_ActionCreateObjectRandom);
CODE_BUILTIN(F_ActionChangeObject);
CODE_BUILTIN(F_ActionKillPosition);
CODE_BUILTIN(F_ActionSetSprite);
CODE_BUILTIN(F_ActionSpriteSet);
CODE_BUILTIN(F_ActionSpriteTransform);
CODE_BUILTIN(F_ActionSpriteColor);

// ---- rooms, alarms and timelines (action_timing.cpp)
CODE_BUILTIN(F_ActionAnotherRoom);
CODE_BUILTIN(F_ActionCurrentRoom);
CODE_BUILTIN(F_ActionPreviousRoom);
CODE_BUILTIN(F_ActionNextRoom);
CODE_BUILTIN(F_ActionIfPreviousRoom);
CODE_BUILTIN(F_ActionIfNextRoom);
CODE_BUILTIN(F_ActionSetAlarm);
CODE_BUILTIN(F_ActionSleep);
CODE_BUILTIN(F_ActionSetTimeline);
CODE_BUILTIN(F_ActionSetTimelinePosition);
CODE_BUILTIN(F_ActionSetTimelineSpeed);
CODE_BUILTIN(F_ActionTimelineSet);
CODE_BUILTIN(F_ActionTimelineStart);
CODE_BUILTIN(F_ActionTimelinePause);
CODE_BUILTIN(F_ActionTimelineStop);

// ---- conditions and code (action_control.cpp)
CODE_BUILTIN(F_ActionSetRelative);
// Relative mode is one shared flag and not an argument. Action_IsRelative reads it at the moment
// of the call, so it has to be set before the action it is meant for.
CODE_BUILTIN(F_ActionIfEmpty);
CODE_BUILTIN(F_ActionIfCollision);
// Action_SetCondition answers with a real, 1 or 0. ActionFlag reads a yes or no argument by a
// threshold: 0.5 counts as true, 0.4 and every negative number as false.
CODE_BUILTIN(F_ActionIf);
CODE_BUILTIN(F_ActionIfNumber);
CODE_BUILTIN(F_ActionIfObject);
CODE_BUILTIN(F_ActionIfDice);
CODE_BUILTIN(F_ActionIfMouse);
CODE_BUILTIN(F_ActionIfAligned);
CODE_BUILTIN(F_ActionExecuteScript);
CODE_BUILTIN(F_ActionInherited);
CODE_BUILTIN(F_ActionIfVariable);

// ---- score, lives, health and caption (action_score.cpp)
CODE_BUILTIN(F_ActionDrawVariable);
// Action_RelativeInt32 is the helper for whole counters. It adds in double, so the sum itself
// cannot overflow an int: 2147483647 plus 1 is formed exactly and only then cut to 32 bits, giving
// -2147483648.
CODE_BUILTIN(F_ActionSetScore);
CODE_BUILTIN(F_ActionIfScore);
CODE_BUILTIN(F_ActionDrawScore);
CODE_BUILTIN(F_ActionHighscoreShow);
CODE_BUILTIN(F_ActionHighscoreClear);
CODE_BUILTIN(F_ActionSetLife);
CODE_BUILTIN(F_ActionIfLife);
CODE_BUILTIN(F_ActionDrawLife);
CODE_BUILTIN(F_ActionDrawLifeImages);
// Action_RelativeValue needs both arguments to have the same type; a float with a double does not
// compile unless one is converted.
CODE_BUILTIN(F_ActionSetHealth);
CODE_BUILTIN(F_ActionIfHealth);
CODE_BUILTIN(F_ActionDrawHealth);
CODE_BUILTIN(F_ActionSetCaption);

// ---- game, resources, dialogs and the system (action_game.cpp, action_dialogs.cpp)
CODE_BUILTIN(F_ActionEndGame);
CODE_BUILTIN(F_ActionRestartGame);
CODE_BUILTIN(F_ActionSaveGame);
CODE_BUILTIN(F_ActionLoadGame);
CODE_BUILTIN(F_ActionReplaceSprite);
CODE_BUILTIN(F_ActionReplaceSound);
CODE_BUILTIN(F_ActionReplaceBackground);
CODE_BUILTIN(F_ActionSetCursor);
CODE_BUILTIN(F_ActionFullscreen);
CODE_BUILTIN(F_ActionSnapshot);
CODE_BUILTIN(F_ActionMessage);
CODE_BUILTIN(F_ActionIfQuestion);
CODE_BUILTIN(F_ActionShowInfo);
CODE_BUILTIN(F_ActionShowVideo);
CODE_BUILTIN(F_ActionWebpage);

// ---- sound and CD (action_sound.cpp)
CODE_BUILTIN(F_ActionSound);
CODE_BUILTIN(F_ActionEndSound);
CODE_BUILTIN(F_ActionIfSound);
CODE_BUILTIN(F_ActionCdPlay);
CODE_BUILTIN(F_ActionCdStop);
CODE_BUILTIN(F_ActionCdPause);
CODE_BUILTIN(F_ActionCdResume);
CODE_BUILTIN(F_ActionCdPresent);
CODE_BUILTIN(F_ActionCdPlaying);

// ---- particles (action_particle.cpp)
CODE_BUILTIN(F_ActionPartsystCreate);
// The reset declared after this group is a plain function without result or arguments, so C++ code
// calls it directly and game code does not reach it as a builtin.
CODE_BUILTIN(F_ActionPartsystDestroy);
CODE_BUILTIN(F_ActionPartsystClear);
CODE_BUILTIN(F_ActionParttypeCreateOld);
CODE_BUILTIN(F_ActionParttypeCreate);
CODE_BUILTIN(F_ActionParttypeColor);
CODE_BUILTIN(F_ActionParttypeLife);
CODE_BUILTIN(F_ActionParttypeSpeed);
CODE_BUILTIN(F_ActionParttypeGravity);
CODE_BUILTIN(F_ActionParttypeSecondary);
CODE_BUILTIN(F_ActionPartemitCreate);
CODE_BUILTIN(F_ActionPartemitDestroy);
CODE_BUILTIN(F_ActionPartemitBurst);
CODE_BUILTIN(F_ActionPartemitStream);
CODE_BUILTIN(F_ActionEffect);
// The particle tables as registration leaves them: no system, both tables naming id 0.
void Action_ResetParticleState();

// ---- drawing (action_drawing.cpp)
CODE_BUILTIN(F_ActionDrawSprite);
// ActionFloat narrows a double argument to float, which holds every whole number only up to
// 16777216; 16777217 arrives as 16777216.
CODE_BUILTIN(F_ActionDrawBackground);
CODE_BUILTIN(F_ActionDrawText);
CODE_BUILTIN(F_ActionDrawTextTransformed);
CODE_BUILTIN(F_ActionDrawRectangle);
CODE_BUILTIN(F_ActionDrawGradientHor);
CODE_BUILTIN(F_ActionDrawGradientVert);
CODE_BUILTIN(F_ActionDrawEllipse);
CODE_BUILTIN(F_ActionDrawEllipseGradient);
CODE_BUILTIN(F_ActionDrawLine);
CODE_BUILTIN(F_ActionDrawArrow);
CODE_BUILTIN(F_ActionColor);
CODE_BUILTIN(F_ActionFont);
// Registered for old games; they do nothing.
CODE_BUILTIN(F_ActionNothing);
