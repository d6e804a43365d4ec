// The maker group's web-address builtins: url_open and its _ext and _full forms.
#pragma once

// Registered in the maker group, ahead of its string digests.
void Url_RegisterFunctions();
