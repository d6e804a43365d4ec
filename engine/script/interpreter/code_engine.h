// Connects the runtime compiler and both interpreters to the code-execution entry.
#pragma once

// Installs the compile, bytecode, tree-run and tree-release hooks of Code_Run.
void CodeEngine_Install();
