// The action builtins by family, as the registrar lists them.
#pragma once

#include "engine/action/action_args.h"

// ---- motion (action_motion.cpp)
ACTION_BUILTIN(F_ActionSetMotion);
ACTION_BUILTIN(F_ActionSetHspeed);
ACTION_BUILTIN(F_ActionSetVspeed);
ACTION_BUILTIN(F_ActionSetGravity);
ACTION_BUILTIN(F_ActionSetFriction);
ACTION_BUILTIN(F_ActionMove);
ACTION_BUILTIN(F_ActionMovePoint);
ACTION_BUILTIN(F_ActionMoveTo);
ACTION_BUILTIN(F_ActionMoveStart);
ACTION_BUILTIN(F_ActionMoveRandom);
ACTION_BUILTIN(F_ActionSnap);
ACTION_BUILTIN(F_ActionWrap);
ACTION_BUILTIN(F_ActionReverseXdir);
ACTION_BUILTIN(F_ActionReverseYdir);
ACTION_BUILTIN(F_ActionMoveContact);
ACTION_BUILTIN(F_ActionBounce);
// ---- paths and planning (action_path.cpp)
ACTION_BUILTIN(F_ActionPath);
ACTION_BUILTIN(F_ActionPathEnd);
ACTION_BUILTIN(F_ActionPathPosition);
ACTION_BUILTIN(F_ActionPathSpeed);
ACTION_BUILTIN(F_ActionLinearStep);
ACTION_BUILTIN(F_ActionPotentialStep);

// ---- instances and sprites (action_instance.cpp)
ACTION_BUILTIN(F_ActionKillObject);
ACTION_BUILTIN(F_ActionCreateObject);
ACTION_BUILTIN(F_ActionCreateObjectMotion);
ACTION_BUILTIN(F_ActionCreateObjectRandom);
ACTION_BUILTIN(F_ActionChangeObject);
ACTION_BUILTIN(F_ActionKillPosition);
ACTION_BUILTIN(F_ActionSetSprite);
ACTION_BUILTIN(F_ActionSpriteSet);
ACTION_BUILTIN(F_ActionSpriteTransform);
ACTION_BUILTIN(F_ActionSpriteColor);

// ---- rooms, alarms and timelines (action_timing.cpp)
ACTION_BUILTIN(F_ActionAnotherRoom);
ACTION_BUILTIN(F_ActionCurrentRoom);
ACTION_BUILTIN(F_ActionPreviousRoom);
ACTION_BUILTIN(F_ActionNextRoom);
ACTION_BUILTIN(F_ActionIfPreviousRoom);
ACTION_BUILTIN(F_ActionIfNextRoom);
ACTION_BUILTIN(F_ActionSetAlarm);
ACTION_BUILTIN(F_ActionSleep);
ACTION_BUILTIN(F_ActionSetTimeline);
ACTION_BUILTIN(F_ActionSetTimelinePosition);
ACTION_BUILTIN(F_ActionSetTimelineSpeed);
ACTION_BUILTIN(F_ActionTimelineSet);
ACTION_BUILTIN(F_ActionTimelineStart);
ACTION_BUILTIN(F_ActionTimelinePause);
ACTION_BUILTIN(F_ActionTimelineStop);

// ---- conditions and code (action_control.cpp)
ACTION_BUILTIN(F_ActionSetRelative);
ACTION_BUILTIN(F_ActionIfEmpty);
ACTION_BUILTIN(F_ActionIfCollision);
ACTION_BUILTIN(F_ActionIf);
ACTION_BUILTIN(F_ActionIfNumber);
ACTION_BUILTIN(F_ActionIfObject);
ACTION_BUILTIN(F_ActionIfDice);
ACTION_BUILTIN(F_ActionIfMouse);
ACTION_BUILTIN(F_ActionIfAligned);
ACTION_BUILTIN(F_ActionExecuteScript);
ACTION_BUILTIN(F_ActionInherited);
ACTION_BUILTIN(F_ActionIfVariable);

// ---- score, lives, health and caption (action_score.cpp)
ACTION_BUILTIN(F_ActionDrawVariable);
ACTION_BUILTIN(F_ActionSetScore);
ACTION_BUILTIN(F_ActionIfScore);
ACTION_BUILTIN(F_ActionDrawScore);
ACTION_BUILTIN(F_ActionHighscoreShow);
ACTION_BUILTIN(F_ActionHighscoreClear);
ACTION_BUILTIN(F_ActionSetLife);
ACTION_BUILTIN(F_ActionIfLife);
ACTION_BUILTIN(F_ActionDrawLife);
ACTION_BUILTIN(F_ActionDrawLifeImages);
ACTION_BUILTIN(F_ActionSetHealth);
ACTION_BUILTIN(F_ActionIfHealth);
ACTION_BUILTIN(F_ActionDrawHealth);
ACTION_BUILTIN(F_ActionSetCaption);

// ---- game, resources, dialogs and the system (action_game.cpp, action_dialogs.cpp)
ACTION_BUILTIN(F_ActionEndGame);
ACTION_BUILTIN(F_ActionRestartGame);
ACTION_BUILTIN(F_ActionSaveGame);
ACTION_BUILTIN(F_ActionLoadGame);
ACTION_BUILTIN(F_ActionReplaceSprite);
ACTION_BUILTIN(F_ActionReplaceSound);
ACTION_BUILTIN(F_ActionReplaceBackground);
ACTION_BUILTIN(F_ActionSetCursor);
ACTION_BUILTIN(F_ActionFullscreen);
ACTION_BUILTIN(F_ActionSnapshot);
ACTION_BUILTIN(F_ActionMessage);
ACTION_BUILTIN(F_ActionIfQuestion);
ACTION_BUILTIN(F_ActionShowInfo);
ACTION_BUILTIN(F_ActionShowVideo);
ACTION_BUILTIN(F_ActionWebpage);

// ---- sound and CD (action_sound.cpp)
ACTION_BUILTIN(F_ActionSound);
ACTION_BUILTIN(F_ActionEndSound);
ACTION_BUILTIN(F_ActionIfSound);
ACTION_BUILTIN(F_ActionCdAbsent);  // cd_present and cd_playing; the other CD actions do nothing

// ---- particles (action_particle.cpp)
ACTION_BUILTIN(F_ActionPartsystCreate);
ACTION_BUILTIN(F_ActionPartsystDestroy);
ACTION_BUILTIN(F_ActionPartsystClear);
ACTION_BUILTIN(F_ActionParttypeCreateOld);
ACTION_BUILTIN(F_ActionParttypeCreate);
ACTION_BUILTIN(F_ActionParttypeColor);
ACTION_BUILTIN(F_ActionParttypeLife);
ACTION_BUILTIN(F_ActionParttypeSpeed);
ACTION_BUILTIN(F_ActionParttypeGravity);
ACTION_BUILTIN(F_ActionParttypeSecondary);
ACTION_BUILTIN(F_ActionPartemitCreate);
ACTION_BUILTIN(F_ActionPartemitDestroy);
ACTION_BUILTIN(F_ActionPartemitBurst);
ACTION_BUILTIN(F_ActionPartemitStream);
ACTION_BUILTIN(F_ActionEffect);
// The particle tables as registration leaves them: no system, both tables naming id 0.
void Action_ResetParticleState();

// ---- drawing (action_drawing.cpp)
ACTION_BUILTIN(F_ActionDrawSprite);
ACTION_BUILTIN(F_ActionDrawBackground);
ACTION_BUILTIN(F_ActionDrawText);
ACTION_BUILTIN(F_ActionDrawTextTransformed);
ACTION_BUILTIN(F_ActionDrawRectangle);
ACTION_BUILTIN(F_ActionDrawGradientHor);
ACTION_BUILTIN(F_ActionDrawGradientVert);
ACTION_BUILTIN(F_ActionDrawEllipse);
ACTION_BUILTIN(F_ActionDrawEllipseGradient);
ACTION_BUILTIN(F_ActionDrawLine);
ACTION_BUILTIN(F_ActionDrawArrow);
ACTION_BUILTIN(F_ActionColor);
ACTION_BUILTIN(F_ActionFont);
// Registered for old games; they do nothing.
ACTION_BUILTIN(F_ActionNothing);
