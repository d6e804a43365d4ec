// Registrar of the script_ builtins, called by the resource group at their place.
#pragma once

// Registers the 5 script_ builtins in their fixed order.
void Script_RegisterFunctions();
