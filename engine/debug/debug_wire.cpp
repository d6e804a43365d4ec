// The reply writer's typed writes, through which the profiler's samples join a reply.
#include "engine/debug/debug_wire.h"

#include "engine/code/value_rules.h"

bool CReplyWriter::Write(int type, double value) {
    switch (type) {
        case eBuffer_U32:
            U32(static_cast<uint32_t>(Real_ToInt64(value)));
            return true;
        case eBuffer_S32:
            I32(Real_ToInt32(value));
            return true;
        case eBuffer_F32:
            F32(static_cast<float>(value));
            return true;
        case eBuffer_F64:
            F64(value);
            return true;
        case eBuffer_U64:
            U64(static_cast<uint64_t>(Real_ToInt64(value)));
            return true;
        default:
            return false;  // the debugger's records use no other type
    }
}
