// The interaction group's dialog builtins: messages, questions, input boxes, the login box,
// the file dialogs, the error report and the splash and message settings without effect here.
#pragma once

// Registers them after the keyboard, mouse and joystick builtins of the group.
void InitDialogFunctions();
