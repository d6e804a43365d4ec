// Compiled game code calling a script directly by its index.
#pragma once

class CObjectInstance;
struct VMValue;

// Calls the script's compiled function with the arguments as given and returns result.
// Compiled code passes only indices of compiled scripts; any other index leaves result
// untouched.
VMValue* VM_CallScript(CObjectInstance* self, CObjectInstance* other, VMValue* result, int argc,
                       int scriptIndex, VMValue** args);
