// The maker group's web-address builtins: url_open and its _ext and _full forms.
#pragma once

#include "engine/code/code_function.h"

// Registered in the maker group's device table; the longer forms use only the address.
CODE_BUILTIN(F_UrlOpen);
CODE_BUILTIN(F_UrlOpenExt);
