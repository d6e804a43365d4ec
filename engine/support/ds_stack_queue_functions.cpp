// The ds_stack_* and ds_queue_* builtins.
#include <cstdint>

#include "engine/support/ds_builtin_args.h"
#include "engine/support/ds_functions.h"
#include "engine/support/ds_queue.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_tables.h"

namespace {

CDS_Stack* StackArg(const VMValue* args, int i = 0) {
    return DS_ArgContainer(DS_StackTable(), args, i);
}
CDS_Queue* QueueArg(const VMValue* args, int i = 0) {
    return DS_ArgContainer(DS_QueueTable(), args, i);
}

// Pop, top, dequeue, head and tail answer real 0 for an empty container.
void ResultSlotOrZero(VMValue* result, const VMValue* slot) {
    if (slot)
        DS_CopyValue(result, slot);
    else
        DS_ResultReal(result, 0.0);
}

CODE_BUILTIN(F_DsStackCreate) {
    DS_ResultReal(result, DS_CreateStack());
}

CODE_BUILTIN(F_DsStackDestroy) {
    // Unlike lists and maps, an empty slot inside the table reports too.
    if (StackArg(args)) delete DS_StackTable().Take(DS_ArgIndex(&args[0]));
}

CODE_BUILTIN(F_DsStackClear) {
    if (CDS_Stack* stack = StackArg(args)) stack->Clear();
}

CODE_BUILTIN(F_DsStackCopy) {
    CDS_Stack* destination = StackArg(args);
    if (!destination) return;
    if (CDS_Stack* source = StackArg(args, 1)) destination->Assign(*source);
}

CODE_BUILTIN(F_DsStackSize) {
    if (CDS_Stack* stack = StackArg(args)) DS_ResultReal(result, stack->Size());
}

CODE_BUILTIN(F_DsStackEmpty) {
    if (CDS_Stack* stack = StackArg(args)) DS_ResultReal(result, stack->Size() == 0 ? 1 : 0);
}

CODE_BUILTIN(F_DsStackPush) {
    if (argc < 2) {
        DS_ReportMissing();
        return;
    }
    CDS_Stack* stack = DS_StackTable().Find(DS_ArgTruncated(&args[0]));
    for (int i = 1; stack && i < argc; ++i)
        stack->Push(&args[i]);
}

CODE_BUILTIN(F_DsStackPop) {
    if (CDS_Stack* stack = StackArg(args)) ResultSlotOrZero(result, stack->Pop());
}

CODE_BUILTIN(F_DsStackTop) {
    if (CDS_Stack* stack = StackArg(args)) ResultSlotOrZero(result, stack->Top());
}

CODE_BUILTIN(F_DsStackWrite) {
    if (CDS_Stack* stack = StackArg(args)) DS_ResultText(result, stack->WriteString());
}

CODE_BUILTIN(F_DsStackRead) {
    CDS_Stack* stack = DS_StackTable().Find(Code_GetArgInt(args, 0));
    if (!stack) return;
    if (const char* text = DS_ArgReadText(args, 1))
        stack->ReadString(text, DS_ArgLegacy(argc, args));
}

CODE_BUILTIN(F_DsQueueCreate) {
    DS_ResultReal(result, DS_QueueTable().Add(new CDS_Queue()));
}

CODE_BUILTIN(F_DsQueueDestroy) {
    if (QueueArg(args)) delete DS_QueueTable().Take(DS_ArgIndex(&args[0]));
}

CODE_BUILTIN(F_DsQueueClear) {
    if (CDS_Queue* queue = QueueArg(args)) queue->Clear();
}

CODE_BUILTIN(F_DsQueueCopy) {
    CDS_Queue* destination = QueueArg(args);
    if (!destination) return;
    if (CDS_Queue* source = QueueArg(args, 1)) destination->Assign(*source);
}

CODE_BUILTIN(F_DsQueueSize) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultReal(result, queue->Size());
}

CODE_BUILTIN(F_DsQueueEmpty) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultReal(result, queue->Size() == 0 ? 1 : 0);
}

CODE_BUILTIN(F_DsQueueEnqueue) {
    if (argc < 2) return;  // the id alone does nothing and reports nothing
    CDS_Queue* queue = QueueArg(args);
    for (int i = 1; queue && i < argc; ++i)
        queue->Enqueue(&args[i]);
}

CODE_BUILTIN(F_DsQueueDequeue) {
    if (CDS_Queue* queue = QueueArg(args)) ResultSlotOrZero(result, queue->Dequeue());
}

CODE_BUILTIN(F_DsQueueHead) {
    if (CDS_Queue* queue = QueueArg(args)) ResultSlotOrZero(result, queue->Head());
}

CODE_BUILTIN(F_DsQueueTail) {
    if (CDS_Queue* queue = QueueArg(args)) ResultSlotOrZero(result, queue->Tail());
}

CODE_BUILTIN(F_DsQueueWrite) {
    if (CDS_Queue* queue = QueueArg(args)) DS_ResultText(result, queue->WriteString());
}

CODE_BUILTIN(F_DsQueueRead) {
    CDS_Queue* queue = DS_QueueTable().Find(Code_GetArgInt(args, 0));
    if (!queue) return;
    if (const char* text = DS_ArgReadText(args, 1))
        queue->ReadString(text, DS_ArgLegacy(argc, args));
}

}  // namespace

void DS_RegisterStackQueueFunctions() {
    Code_Function_Register("ds_stack_create", F_DsStackCreate, 0);
    Code_Function_Register("ds_stack_destroy", F_DsStackDestroy, 1);
    Code_Function_Register("ds_stack_clear", F_DsStackClear, 1);
    Code_Function_Register("ds_stack_copy", F_DsStackCopy, 2);
    Code_Function_Register("ds_stack_size", F_DsStackSize, 1);
    Code_Function_Register("ds_stack_empty", F_DsStackEmpty, 1);
    Code_Function_Register("ds_stack_push", F_DsStackPush, -1);
    Code_Function_Register("ds_stack_pop", F_DsStackPop, 1);
    Code_Function_Register("ds_stack_top", F_DsStackTop, 1);
    Code_Function_Register("ds_stack_write", F_DsStackWrite, 1);
    Code_Function_Register("ds_stack_read", F_DsStackRead, 2);
    Code_Function_Register("ds_queue_create", F_DsQueueCreate, 0);
    Code_Function_Register("ds_queue_destroy", F_DsQueueDestroy, 1);
    Code_Function_Register("ds_queue_clear", F_DsQueueClear, 1);
    Code_Function_Register("ds_queue_copy", F_DsQueueCopy, 2);
    Code_Function_Register("ds_queue_size", F_DsQueueSize, 1);
    Code_Function_Register("ds_queue_empty", F_DsQueueEmpty, 1);
    Code_Function_Register("ds_queue_enqueue", F_DsQueueEnqueue, -1);
    Code_Function_Register("ds_queue_dequeue", F_DsQueueDequeue, 1);
    Code_Function_Register("ds_queue_head", F_DsQueueHead, 1);
    Code_Function_Register("ds_queue_tail", F_DsQueueTail, 1);
    Code_Function_Register("ds_queue_write", F_DsQueueWrite, 1);
    Code_Function_Register("ds_queue_read", F_DsQueueRead, 2);
}
