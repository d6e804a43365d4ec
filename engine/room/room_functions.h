// Registrar of the room_ builtins, called by the resource group at their place.
#pragma once

// Registers the 21 room_ builtins in their fixed order.
void Room_RegisterFunctions();
