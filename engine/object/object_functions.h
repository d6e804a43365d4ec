// Registrar of the object_ builtins, called by the resource group at their place.
#pragma once

// Registers the 23 object_ builtins in their fixed order.
void Object_RegisterFunctions();
// What a changed parent or a cleared event does to the per-event object lists the rooms walk:
// builds them again. Nothing until it is installed; returns the previous one.
using TEventListsRebuild = void (*)();
TEventListsRebuild Object_SetEventListsRebuild(TEventListsRebuild rebuild);
