// The json_encode and json_decode builtins of the file group.
#pragma once

// json_encode, then json_decode.
void Json_RegisterFunctions();
