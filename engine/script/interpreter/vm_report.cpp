// The running bytecode's place for error reports: code name, source line and callers.
#include "engine/script/interpreter/vm_report.h"

#include "engine/code/err_stream_console.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"

bool VM_DescribeContext(int* actionNumber, std::string* location, std::string* stack) {
    const SVMContext* context = VM_CurrentContext;
    if (!context) return false;
    if (actionNumber) *actionNumber = 1;
    if (location) {
        const SVMSourcePair* pair = VM_FindSourcePosition(context->debugLines, context->pc - 4);
        const int line = VM_PositionToLine(pair, context->debugSource, nullptr);
        if (line >= 0)
            *location = Text_Format(" at %s (line %d) - %s\n", context->name, line,
                                    VM_SourceLineText(pair, context->debugSource));
        else
            *location = Text_Format("at %s\n", context->name);
    }
    if (stack) {
        stack->clear();
        for (size_t i = context->frames.size(); i-- > 0;)
            *stack += Text_Format("called from - %s\n", context->frames[i].name);
    }
    return true;
}
