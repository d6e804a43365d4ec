// The interpreter's internal translation of stored bytecode: one entry per word address with
// its operands decoded, variables resolved to where they live and the commonest sequences
// fused, made the first time the code runs. Program counters stay stored addresses.
#pragma once

class VMBuffer;
struct SVMContext;
struct SVMTranslation;

// The buffer's translation, made on first use; null while armed breakpoints stand in some
// code (the stored words are then not the ones a translation must be made from).
SVMTranslation* VM_TranslationOf(const VMBuffer* bytecode);
// Off: every run takes the stored words (the fast forms and the general handlers) alone, so
// tests and benchmarks can hold the two paths side by side. On by default.
void VM_SetTranslationEnabled(bool enabled);

// Runs translated instructions from the context's program counter until one needs the
// general handlers (the program counter is then on it, the stack as the code left it), the
// code ends or the run stops. Only while no debugger is connected and no breakpoint armed.
void VM_RunTranslated(SVMContext* context);
