// Registrar of the object_ builtins, called by the resource group at their place.
#pragma once

// Registers the 23 object_ builtins in their fixed order.
void Object_RegisterFunctions();
