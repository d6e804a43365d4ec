// Registrar of the timeline_ builtins, called by the resource group at their place.
#pragma once

// Registers the 11 timeline_ builtins in their fixed order.
void TimeLine_RegisterFunctions();
