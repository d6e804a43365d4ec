// The "3D" builtin group: 3D state, primitives and shapes, projections, transforms, matrices,
// the frustum, lights, models, and the alpha-blend switch and texture flush.
#pragma once

void InitD3DFunctions();
