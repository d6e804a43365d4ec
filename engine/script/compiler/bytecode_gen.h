// Bytecode generation from the finished code tree, with a static type stack, inserted
// conversions and jumps resolved through labels.
#pragma once

#include <string>
#include <vector>

#include "engine/script/compiler/code_node.h"

class VMBuffer;

// Bytecode of a statements root (program) or an expression root; string constants go to
// `strings`, which push.s operands index.
class VMCodeGen {
public:
    VMCodeGen() = default;
    VMCodeGen(const VMCodeGen&) = delete;
    VMCodeGen& operator=(const VMCodeGen&) = delete;

    // A compile's order: Init, OpenBuffers, Program or ExpressionCode, TakeBuffers, Free.
    void Init();
    // Room for that many bytes of code and of debug data to start with.
    void OpenBuffers(int codeCapacity, int debugCapacity);
    void Program(const SCodeNode& root);
    void ExpressionCode(const SCodeNode& root);
    // The words written so far.
    const std::vector<uint32_t>& Code() const { return code_; }
    // The bytecode as a buffer (null when there is none) and the string constants.
    VMBuffer* TakeBytecode();
    // The bytecode (null when there is none) and the debug data, which the generator leaves
    // empty: it records no source lines.
    void TakeBuffers(VMBuffer** bytecode, VMBuffer** debug);
    std::vector<std::string>& Strings() { return strings_; }
    // Drops whatever the generator still holds.
    void Free();

private:
    struct SCodeLabel {
        explicit SCodeLabel(const char* labelName = "") : name(labelName) {}
        SCodeLabel* enclosing = nullptr;
        const char* name = "";
        int position = -1;  // word index
        bool placed = false;
        std::vector<int> waiting;
        int breakCount = 0;
        size_t switchBase = 0;  // switched values on the stack when the label was made
    };

    void Emit(uint32_t word) { code_.push_back(word); }
    void EmitOp(uint8_t op, int type) { Emit(VM_WordOf(op, type, 0)); }
    void EmitOp2(uint8_t op, int first, int second);
    // The instruction word and one operand word (a variable reference).
    void EmitOp2Operand(uint8_t op, int first, int second, uint32_t operand);
    // The push word of a type and its operand words: two (low first) for a double or a long,
    // one for the other types.
    void EmitPush(uint8_t op, int type, uint64_t value);
    void EmitPushInt(int32_t value);
    void EmitJump(uint8_t op, SCodeLabel* label);
    void PlaceLabel(SCodeLabel* label);
    static uint32_t VM_WordOf(uint8_t op, int first, int second);

    void PushType(int type) { types_.push_back(type); }
    int PopType();
    void ConvertTo(int target);  // converts the top unless it already has that type

    void Expression(const SCodeNode& node);
    void Constant(const SCodeNode& node);
    void PushVariable(const SCodeNode& node);
    void InstanceAndIndex(const SCodeNode& node);
    void Call(const SCodeNode& node);
    void Unary(const SCodeNode& node);
    void Binary(const SCodeNode& node);

    void Statement(const SCodeNode& node);
    void Assign(const SCodeNode& node);
    void Store(const SCodeNode& target, int valueType);
    void If(const SCodeNode& node);
    void While(const SCodeNode& node);
    void DoUntil(const SCodeNode& node);
    void For(const SCodeNode& node);
    void Repeat(const SCodeNode& node);
    void With(const SCodeNode& node);
    void Switch(const SCodeNode& node);
    // The body with the labels as the innermost break and continue targets.
    void LoopBody(const SCodeNode& body, SCodeLabel* breakLabel, SCodeLabel* continueLabel);

    // Whether a kind 8 node's instance fits the instruction's 16-bit immediate.
    static bool InstanceFitsImmediate(int32_t instance, uint32_t* low, uint32_t* bits);

    std::vector<uint32_t> code_;
    std::vector<int> types_;
    std::vector<std::string> strings_;
    SCodeLabel* break_ = nullptr;
    SCodeLabel* continue_ = nullptr;
    std::vector<int> switchTypes_;  // types of the switched values on the stack, innermost last
};
