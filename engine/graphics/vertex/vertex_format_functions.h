// The vertex format builtins, registered after the shader group.
#pragma once

void InitVertexFormatFunctions();
