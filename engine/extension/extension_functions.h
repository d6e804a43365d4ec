// Registrar of the 21 external library builtins (external_define, external_call,
// external_free and their numbered forms). The misc group calls it after
// event_perform_object, and only while Steam support is off.
#pragma once

void External_RegisterFunctions();
