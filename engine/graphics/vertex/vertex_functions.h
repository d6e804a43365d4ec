// The vertex buffer builtins (after the buffer group) and the switch between the checked
// writers and the unchecked ones of release mode.
#pragma once

void InitVertexFunctions();
// Installs the checked (true) or unchecked (false) writers, submit and freeze by name.
void VertexBuilder_SetChecked(bool checked);
