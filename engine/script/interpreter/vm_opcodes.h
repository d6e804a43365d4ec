// The bytecode encoding shared by the generator and the interpreter: opcodes, types,
// instruction fields and the variable reference word.
#pragma once

#include <cstdint>

enum EVMOpcode : uint8_t {
    kOpConv = 0x03,
    kOpMul = 0x04,
    kOpDiv = 0x05,
    kOpRem = 0x06,
    kOpMod = 0x07,
    kOpAdd = 0x08,
    kOpSub = 0x09,
    kOpAnd = 0x0A,
    kOpOr = 0x0B,
    kOpXor = 0x0C,
    kOpNeg = 0x0D,
    kOpNot = 0x0E,
    kOpShl = 0x0F,
    kOpShr = 0x10,
    kOpSlt = 0x11,
    kOpSle = 0x12,
    kOpSeq = 0x13,
    kOpSne = 0x14,
    kOpSge = 0x15,
    kOpSgt = 0x16,
    kOpPop = 0x41,
    kOpDup = 0x82,
    kOpRet = 0x9D,
    kOpExit = 0x9E,
    kOpPopz = 0x9F,
    kOpB = 0xB7,
    kOpBt = 0xB8,
    kOpBf = 0xB9,
    kOpPushEnv = 0xBB,
    kOpPopEnv = 0xBC,
    kOpPush = 0xC0,
    kOpCall = 0xDA,
    kOpBreak = 0xFF,
};

inline constexpr uint8_t kOpHasOperand = 0x40;
inline constexpr uint8_t kOpBranchForm = 0x20;

enum EVMType : int {
    kVMDouble = 0,
    kVMFloat = 1,
    kVMInt = 2,
    kVMLong = 3,
    kVMBool = 4,
    kVMVariable = 5,
    kVMString = 6,
    kVMDebugString = 7,
    kVMError = 15,  // short immediate; also an unknown type
};

// Variable reference word.
inline constexpr uint32_t kRefIdMask = 0x1FFFFFFF;
inline constexpr uint32_t kRefInstanceImmediate = 0x20000000;
inline constexpr uint32_t kRefInstanceId = 0x40000000;  // immediate + 100000, unsigned
inline constexpr uint32_t kRefNoIndex = 0x80000000;

// The words the breakpoint machinery writes: both are `break` with immediate 0.
inline constexpr uint32_t kBreakpointWord = 0xFFFF0000;
inline constexpr uint32_t kStopWord = 0xFF0F0000;
// popenv that leaves the with loop at once (a break out of the body).
inline constexpr uint32_t kPopEnvLeaveWord = 0xBCF00000;

inline constexpr uint32_t VM_Word(uint8_t opcode, int first, int second, uint32_t low) {
    return (static_cast<uint32_t>(opcode) << 24) | ((static_cast<uint32_t>(second) & 15) << 20) |
           ((static_cast<uint32_t>(first) & 15) << 16) | (low & 0xFFFF);
}
inline uint8_t VM_Opcode(uint32_t word) {
    return static_cast<uint8_t>(word >> 24);
}
inline int VM_FirstType(uint32_t word) {
    return static_cast<int>((word >> 16) & 15);
}
inline int VM_SecondType(uint32_t word) {
    return static_cast<int>((word >> 20) & 15);
}
inline int32_t VM_Immediate(uint32_t word) {
    return static_cast<int16_t>(word & 0xFFFF);
}
// Signed word offset of the branch forms.
inline int32_t VM_BranchOffset(uint32_t word) {
    const int32_t low = static_cast<int32_t>(word & 0xFFFFFF);
    return (low & 0x800000) ? low - 0x1000000 : low;
}
// Operand bytes by the low type nibble.
inline int VM_OperandSize(int type) {
    static constexpr int kSizes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    return kSizes[type & 15];
}
// The data loader's view, in which type 7 has no operand.
int VM_DataTypeSize(int type);
