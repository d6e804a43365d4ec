// Named-variable lists in saved games and in debug dumps. Saved variables are matched by
// name, so a save stays readable when the name table's order changes.
#include "engine/code/value_rules.h"
#include "engine/code/vm_value.h"
#include "engine/platform/console_log.h"
#include "engine/platform/ibuffer.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_list.h"

void CVariableList::Serialise(IBuffer* buffer) const {
    buffer->Write(eBuffer_S32, count_);
    ForEach([buffer](const SVariableNode& node) {
        buffer->WriteString(Code_Variable_GetName(node.id));
        node.value.WriteToBuffer(buffer);
    });
}

bool CVariableList::Deserialise(IBuffer* buffer) {
    // Read into a list of its own first: a damaged save must not cost the variables held.
    CVariableList loaded;
    double countRead;
    if (!buffer->Read(eBuffer_S32, &countRead)) return false;
    const int32_t count = Real_ToInt32(countRead);
    for (int32_t i = 0; i < count; ++i) {
        char* name = nullptr;
        if (!buffer->ReadString(&name)) return false;
        const int32_t id = Code_Variable_Find(name);
        bool ok;
        if (id < 0) {
            RunnerConsole().Output("WARNING: Load game failed to find variable \"%s\"\n",
                                   name ? name : "");
            VMValue dropped{};
            ok = dropped.ReadFromBuffer(buffer);
            VMValue_Free(&dropped);
        } else {
            // A name saved twice keeps its last value rather than a second node.
            VMValue* value = &loaded.FindOrAdd(id)->value;
            VMValue_Free(value);
            ok = value->ReadFromBuffer(buffer);
        }
        VM_Free(name);
        if (!ok) return false;
    }
    TakeNodesOf(loaded);
    return true;
}

void CVariableList::Dump(TConsole& console) const {
    ForEach([&console](const SVariableNode& node) {
        console.Output("%s(%d) = ", Code_Variable_GetName(node.id), node.id);
        Console_PrintValue(console, &node.value);
        console.Output("\n");
    });
}
