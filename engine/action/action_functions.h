// The drag-and-drop action builtins: their registrar and the direct form compiled code
// calls for destroying self.
#pragma once

class CObjectInstance;

// Registers every action builtin in its fixed order and resets the particle tables.
void InitActionFunctions();
// Destroys self as instance_destroy does.
void F_ActionKillObject_Direct(CObjectInstance* self);
