// The shader builtins ("Shaders.." group).
#pragma once

void InitShaderFunctions();
