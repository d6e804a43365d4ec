// The live-handle checks: a walk over every value the game holds for an array handle, and
// the handles of code objects.
#include "engine/debug/debug_live.h"

#include <unordered_set>

#include "engine/code/code_object.h"
#include "engine/code/vm_array.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/script/interpreter/vm_context.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_priority.h"
#include "engine/support/ds_queue.h"
#include "engine/support/ds_stack.h"
#include "engine/support/ds_tables.h"
#include "engine/support/ds_value_grid.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

// Looks for an array by address among the values the game holds, so that a number from outside is
// compared but never dereferenced. Debug_FindLiveArray feeds one search object with variables,
// arguments, instances, call frames and containers, and Value descends from each array into its
// elements. The first match is kept in found_, which turns the remaining calls into quick returns.
// The set of visited arrays lasts for the whole search, so shared or cyclic arrays are walked
// once.
class CArraySearch {
public:
    explicit CArraySearch(uint64_t handle) : handle_(handle) {}

    void Value(const VMValue* value) {
        if (found_ || (value->kind & KIND_MASK) != KIND_ARRAY || !value->arr) return;
        const VMArray* array = value->arr;
        if (reinterpret_cast<uintptr_t>(array) == handle_) {
            found_ = array;
            return;
        }
        // Arrays may share rows of arrays; each is searched once.
        if (!seen_.insert(array).second) return;
        for (int32_t r = 0; r < array->rowCount && !found_; ++r)
            Values(array->rows[r].elements, array->rows[r].length);
    }
    // A null pointer is accepted and searches nothing, whatever the count.
    void Values(const VMValue* values, int64_t count) {
        for (int64_t i = 0; values && i < count && !found_; ++i)
            Value(&values[i]);
    }
    // ForEach is not cut short by a match; the remaining nodes just return at once from Value.
    void List(const CVariableList* list) {
        if (list) list->ForEach([this](const SVariableNode& node) { Value(&node.value); });
    }
    template <typename T, typename Visit>
    void Table(const CDSTable<T>& table, Visit visit) {
        for (int32_t i = 0; i < table.Count() && !found_; ++i)
            if (const T* container = table.Get(i)) visit(*container);
    }
    const VMArray* found() const { return found_; }

private:
    uintptr_t handle_;
    const VMArray* found_ = nullptr;
    std::unordered_set<const VMArray*> seen_;
};

}  // namespace

// The returned pointer is borrowed and takes no reference, so it holds only as long as the game
// keeps the array alive.
const VMArray* Debug_FindLiveArray(uint64_t handle) {
    if (handle == 0) return nullptr;
    CArraySearch search(handle);
    search.List(Variable_Globals());
    search.Values(Variable_GlobalSlots(), Variable_GlobalSlotCount());
    search.Values(Argument_Values, kScriptArgumentCount);
    const Hash<CObjectInstance>& instances = InstanceTable();
    // Mask() is itself the last bucket index, hence the inclusive bound.
    for (int b = 0; b <= instances.Mask(); ++b)
        for (HashNode<CObjectInstance>* node = instances.BucketHead(b); node; node = node->next) {
            search.Values(node->value->slots, node->value->slotCount);
            search.List(node->value->variables);
        }
    // Locals and the arguments saved by outer calls exist only while a script context is running;
    // the current arguments were covered above through Argument_Values.
    if (const SVMContext* context = VM_CurrentContext) {
        search.List(context->locals);
        for (const SVMCallFrame& frame : context->frames) {
            search.List(frame.locals);
            search.Values(frame.savedArguments, kScriptArgumentCount);
        }
    }
    search.Table(DS_ListTable(), [&](const CDS_List& list) {
        for (int32_t i = 0; i < list.Size(); ++i)
            search.Value(list.GetItem(i));
    });
    // Keys are values too and may hold an array, so both halves of an entry are searched.
    search.Table(DS_MapTable(), [&](const CDS_KeyMap& map) {
        map.ForEach([&](const SMapEntry& entry) {
            search.Value(&entry.key);
            search.Value(&entry.value);
        });
    });
    search.Table(DS_StackTable(), [&](const CDS_Stack& stack) {
        // Top() points at the newest value and the others lie below it: with three values the walk
        // starts at Top() - 2. An empty stack is skipped because it has no top to count back from.
        if (stack.Size() > 0) search.Values(stack.Top() - (stack.Size() - 1), stack.Size());
    });
    search.Table(DS_QueueTable(),
                 [&](const CDS_Queue& queue) { search.Values(queue.Head(), queue.Size()); });
    search.Table(DS_PriorityTable(), [&](const CDS_Priority& priority) {
        for (int32_t i = 0; i < priority.Size(); ++i)
            search.Value(priority.ValueAt(i));
    });
    search.Table(DS_GridTable(), [&](const CDS_ValueGrid& grid) {
        for (int32_t c = 0; c < grid.Width(); ++c)
            for (int32_t r = 0; r < grid.Height(); ++r)
                search.Value(grid.Cell(c, r));
    });
    return search.found();
}

// Null gives 0, the same number that Debug_FindLiveArray treats as no handle.
uint64_t Debug_CodeHandle(const CCode* code) {
    if (!code) return 0;
    const void* at = code->bytecode ? static_cast<const void*>(code->bytecode->Data())
                                    : static_cast<const void*>(code);
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(at));
}
