// Argument checks and error reports shared by the buffer builtins.
#include "engine/buffer/buffer_args.h"

#include <cstring>

#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/value_rules.h"
#include "engine/platform/ibuffer.h"

// Checks a builtin's arguments and reports each failure as a non-fatal error, so a false or null
// answer means the message is already out and the caller can simply return. BufferArgs_Check has
// to come first for number arguments, since BufferArgs_Int and, through it, BufferArgs_Buffer read
// the real field without looking at the value's kind.
void BufferArgs_Error(const std::string& message) {
    Code_Error_Report(message, false);
}

bool BufferArgs_Check(int argc, const VMValue* args, const char* pattern,
                      const std::string& prefix) {
    // The pattern's length is the required count: "ns?" takes exactly three arguments, and the
    // loop below relies on that to stay inside the pattern.
    if (argc != static_cast<int>(std::strlen(pattern))) {
        BufferArgs_Error(prefix + "Illegal argument count");
        return false;
    }
    for (int i = 0; i < argc; ++i) {
        const bool fits = pattern[i] == '?' || (pattern[i] == 'n' && args[i].Kind() == KIND_REAL) ||
                          (pattern[i] == 's' && args[i].Kind() == KIND_STRING);
        if (!fits) {
            BufferArgs_Error(prefix + "Illegal argument type");
            return false;
        }
    }
    return true;
}

int32_t BufferArgs_Int(const VMValue* args, int index) {
    return Real_ToInt32(args[index].real);
}

CBuffer* BufferArgs_Buffer(const VMValue* args, int index, const std::string& prefix) {
    CBuffer* buffer = Buffer_Get(BufferArgs_Int(args, index));
    if (!buffer) BufferArgs_Error(prefix + "Illegal Buffer Index");
    return buffer;
}

bool BufferArgs_ValueFits(int type, const VMValue* value) {
    const bool text = type == eBuffer_String || type == eBuffer_Text;
    if (value->Kind() == (text ? KIND_STRING : KIND_REAL)) return true;
    BufferArgs_Error("Wrong qvs type for buffer type");
    return false;
}
