// Registration of every builtin group at start-up, in the one order that fixes each
// builtin's index.
#pragma once

// Steam support: the -steam option, the header's Steam flag, or a game started by another.
bool Runner_SteamSupport();
// Logs each group's console word and runs its registrar; ends with "Fini".
void InitQVSFunctions();
