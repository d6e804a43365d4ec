// The instance's own built-in variables, x .. timeline_loop (ids 0 .. 50), registered where
// the variable table's instance group puts them.
#pragma once

void Instance_RegisterVariables();
