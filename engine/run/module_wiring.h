// Connects the builtin groups of the run module to the modules that own what they reach:
// the event builtins and the built-in variables to the dispatcher, the named-variable
// builtins and the uninitialised-variable option to the variables; and modules built side by
// side to each other: asset finders, the motion planner's ds_grids, the action builtins'
// hooks and the mouse mapped through the views. The one file of the run that reaches the
// modules above it (the rooms); Runner_DefaultHooks, the runner's hook table, is filled here.
#pragma once

#include "engine/run/builtin_registration.h"

// Includes the skeletons' room-speed source.
void Runner_InstallModuleHooks();
// The drawing layers' few calls upward, part of Runner_InstallModuleHooks: the device's reset
// freeing the surfaces (the application surface's records with them), what graphics
// reads of the input, the rooms and the run (application surface, GUI view, room size, the
// mouse and the mouse through the views, window colour, draw switch, save-area paths), and the
// particle systems the room drawing merges among its instances and tiles.
void Runner_InstallDrawingHooks();
// The error path's services, installed when the virtual machine starts: event and object
// names for the report, the variable dump, leaving full screen, clearing input after the
// dialog, and the abort that ends the game.
void Runner_InstallErrorHooks();
// The sprite and skeleton modules' services, and their mask and polygon tests given to the
// room's collisions (start-up, before the game data is read).
void Runner_InstallResourceServices();
// The builtin registrars of the rooms above the run, for InitQVSFunctions and
// InitGraphicsFunctions.
SRoomRegistrars Runner_RoomRegistrars();
