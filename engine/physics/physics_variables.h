// The physics side of the phy_ built-in variables, for the variable module to install.
#pragma once

class IInstancePhysicsVariables;

IInstancePhysicsVariables* Physics_Variables();
