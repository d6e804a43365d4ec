// The instance directory that variable access uses, over real instances, the current
// room and the pending change lists.
#pragma once

// Installs it (start-up); returns nothing, the previous directory is replaced.
void Instance_InstallDirectory();
