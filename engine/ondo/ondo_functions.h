// The maker group's registrars: the group itself, and the push and Windows 8 groups that
// stand before and after it.
#pragma once

// Makes the locks' state, loads the achievement cache, marks achievements unavailable and
// registers the device and system builtins, the Base64 and digest builtins, the achievement
// and cloud builtins and the builtins of the services this platform lacks, in that order.
void InitOndoFunctions();
// Installs the checked or the unchecked ds_grid_set, ds_grid_get and vertex builders (release
// mode runs them unchecked).
void SetReleaseMode(bool checked);
void InitPushFunctions();
void InitWin8Functions();

// The parts, each in its own order.
void Ondo_RegisterDeviceFunctions();
void Ondo_RegisterServiceFunctions();
void Achievement_RegisterFunctions();
