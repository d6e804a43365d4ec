// The skeleton builtins, registered in their place in the graphics group.
#pragma once

void Animation_RegisterSkeletonFunctions();
