// The running bytecode's place for error reports: code name, source line and callers.
#include "engine/script/interpreter/vm_report.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/code/err_stream_console.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/interpreter/vm_context.h"

namespace {

// Where a running code stands: its line (-1 without a line table) and the name to show,
// which a "#line" directive may give in place of the code's own.
struct SCodePlace {
    const SVMSourcePair* pair = nullptr;
    int line = -1;
    std::string name;
};

SCodePlace PlaceOf(const SVMRunningCode& code, int32_t pc) {
    SCodePlace place;
    place.pair = VM_FindSourcePosition(code.debugLines, pc - 4);
    place.line = VM_PositionToLine(place.pair, code.debugSource, &place.name);
    if (place.name.empty()) place.name = code.name ? code.name : "";
    return place;
}

// Code of an object's event is named after its action: the trailing digits are the number.
void TakeActionNumber(const std::string& name, int* actionNumber) {
    static constexpr char kObjectPrefix[] = "qvs_Object";
    if (!actionNumber || name.compare(0, sizeof(kObjectPrefix) - 1, kObjectPrefix) != 0) return;
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits < name.size()) *actionNumber = std::atoi(name.c_str() + digits);
}

}  // namespace

bool VM_DescribeContext(int* actionNumber, std::string* location, std::string* stack) {
    const SVMContext* context = VM_CurrentContext;
    if (!context) return false;
    if (actionNumber) *actionNumber = 1;
    const SCodePlace here = PlaceOf(*context, context->pc);
    if (location) {
        if (here.line >= 0)
            *location = Text_Format(" at %s (line %d) - %s\n", here.name.c_str(), here.line,
                                    VM_SourceLineText(here.pair, context->debugSource));
        else
            *location = Text_Format("at %s\n", context->name);
    }
    if (stack) stack->clear();
    if (context->frames.empty()) return true;
    TakeActionNumber(here.name, actionNumber);
    std::string text = std::string(92, '-') + "\n";
    text += Text_Format("stack frame is\n%s (line %d)\n", here.name.c_str(), here.line);
    for (size_t i = context->frames.size(); i-- > 0;) {
        const SVMCallFrame& frame = context->frames[i];
        if (!frame.code) break;
        const SCodePlace caller = PlaceOf(frame, frame.returnPc);
        TakeActionNumber(caller.name, actionNumber);
        if (caller.line >= 0)
            text += Text_Format("called from - %s (line %d) - %s\n", caller.name.c_str(),
                                caller.line, VM_SourceLineText(caller.pair, frame.debugSource));
        else
            text += Text_Format("%s\n", frame.name);
    }
    if (stack) *stack = text;
    return true;
}
