// The asset builtins that find a resource of any kind by its name.
#pragma once

// asset_get_index and asset_get_type, the last of the run's resource group.
void Asset_RegisterFunctions();
