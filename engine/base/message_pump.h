// The window-message pump of the runner.
#pragma once

// Hands every waiting host event to the window procedure; a quit clears the running flag
// and answers 1 (else 0).
int ProcessMessages();
// Asks the main loop to end, as closing the window does.
void PostQuitToMainWindow();
