// Registration of every builtin group at start-up, in the one order that fixes each
// builtin's index.
#pragma once

// Steam support: the -steam option, the header's Steam flag, or a game started by another.
bool Runner_SteamSupport();
// The registrars of the groups the rooms own, which the registration takes from its caller,
// the run's wiring (Runner_RoomRegistrars).
struct SRoomRegistrars {
    void (*gameGroup)() = nullptr;      // motion, collision, instance, room and game builtins
    void (*tileFunctions)() = nullptr;  // the tile builtins inside the graphics group
};
// The resource group: sprite, background, sound, font, path, script, timeline, object and
// room builtins and the asset lookups, registered in that order.
void InitResourceFunctions();
// Logs each group's console word and runs its registrar; ends with "Fini".
void InitQVSFunctions(const SRoomRegistrars& rooms);
