// The C++ header of resource indices that formpack writes from the manifests: game code names
// every resource through it, never by a bare number.
#pragma once

#include <string>
#include <vector>

#include "tools/formpack/manifest.h"

// The header text; false (with messages) when two resources of a kind share an index or name,
// a name is not a C++ identifier, or a fixed index has moved.
bool ResourceHeader_Make(const SManifestSet& set, std::string& text,
                         std::vector<std::string>& errors);
