// The sound module's builtins: the sound_ names of the resource group.
#pragma once

// Registered by the resource group between the background_ and font_ names.
void Sound_RegisterResourceFunctions();
