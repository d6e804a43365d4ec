// The boxes on screen: the engine draws its input, question, message and login boxes in the
// game window with its default font, over the finished frame. A modal box holds the caller
// and runs frames of its own until answered; a modeless one stays over the running game. While
// a box is up, the keys typed go to it and not to the game's input.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/io/dialog_box.h"

// True when a box can be put up for a player: not a headless run.
bool DialogBox_Available();

// Runs the box until it is answered: events are pumped and the window redrawn meanwhile, the
// game does not step. A request to quit answers Cancel and is passed on to the main loop.
host::SDialogAnswer DialogBox_RunModal(const SDialogBoxContent& content);

// Puts the box up over the running game; `closed` is called once, with the answer. One
// modeless box is up at a time: opening another replaces it unanswered.
void DialogBox_OpenModeless(const SDialogBoxContent& content,
                            std::function<void(const host::SDialogAnswer&)> closed);
// Takes the modeless box down without an answer (its request is gone).
void DialogBox_CloseModeless();

// The box that takes input now (the modal one above the modeless one); null when none.
CDialogBox* DialogBox_Top();

// The window's input, offered to the box first: true when the box took it. A key whose press
// the box took also has its release taken, so the game never sees half of it.
bool DialogBox_TakeKeyDown(int key);
bool DialogBox_TakeKeyUp(int key);
bool DialogBox_TakeCharacter(uint32_t unit);
bool DialogBox_TakeMouseMove(int x, int y);
bool DialogBox_TakeMouseDown(int button, int x, int y);
bool DialogBox_TakeMouseUp(int button, int x, int y);
// True while a key whose press a box took is still down: the game's direct keyboard does not
// see what was typed into a box either.
bool DialogBox_HoldsKey(int key);

// The open boxes' layout in the current window, and their drawing at the frame's end in window
// pixels.
SDialogBoxLayout DialogBox_CurrentLayout(const CDialogBox& box);
void DialogBox_Draw();
