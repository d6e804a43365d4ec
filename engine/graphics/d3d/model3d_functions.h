// The model builtins, registered at their place inside the 3D group.
#pragma once

void Model3D_RegisterFunctions();
