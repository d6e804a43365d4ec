// The game-structure packet the debugger asks for once after connecting: code, objects and
// their events, scripts, the names of builtins and variables, the game's strings, room
// creation code and timelines.
#include "engine/debug/debug_structure.h"

#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/code_table.h"
#include "engine/debug/debug_link.h"
#include "engine/debug/debug_live.h"
#include "engine/form/chunk_records.h"
#include "engine/form/form_reader.h"
#include "engine/loader/game_data.h"
#include "engine/object/event.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/platform/console_log.h"
#include "engine/room/room_table.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/variable_builtin_table.h"

namespace {

constexpr uint32_t kTagVersion = 0x5645525F;    // VER_
constexpr uint32_t kTagCode = 0x434F4445;       // CODE
constexpr uint32_t kTagObjects = 0x4F424A5F;    // OBJ_
constexpr uint32_t kTagScripts = 0x53435254;    // SCRT
constexpr uint32_t kTagNames = 0x46554E43;      // FUNC
constexpr uint32_t kTagRooms = 0x43434F44;      // CCOD
constexpr uint32_t kTagTimelines = 0x544D4C4E;  // TMLN
constexpr uint32_t kStructureFormat = 4;
constexpr int kSentEventTypes = 11;

void WriteCode(CReplyWriter& w) {
    w.U32(kTagCode);
    w.U32(static_cast<uint32_t>(Code_IndexedCount()));
    for (const CCode* code = Code_IndexedList(); code; code = code->next) {
        w.U32(static_cast<uint32_t>(code->codeIndex));
        w.String(code->name);
        // Compiled code has no bytecode: an empty block.
        if (code->bytecode)
            w.Block(code->bytecode->Data(), static_cast<size_t>(code->bytecode->Size()));
        else
            w.Block(nullptr, 0);
    }
}

void WriteObject(CObjectType* object, void* context) {
    CReplyWriter& w = *static_cast<CReplyWriter*>(context);
    w.U32(static_cast<uint32_t>(object->index));
    w.U32(object->flags & (kObjectFlagSolid | kObjectFlagVisible | kObjectFlagPersistent));
    w.U32(static_cast<uint32_t>(object->spriteIndex));
    w.U32(static_cast<uint32_t>(object->maskIndex));
    w.U32(static_cast<uint32_t>(object->depth));
    w.U32(static_cast<uint32_t>(object->parentIndex));
    w.String(object->name);
    for (int type = 0; type < kSentEventTypes; ++type) {
        const SObjectEventTable& table = object->events[type];
        const size_t at = w.BeginCount();
        uint32_t defined = 0;
        for (int32_t number = 0; number < table.count; ++number) {
            const CEvent* event = table.events ? table.events[number] : nullptr;
            if (!event) continue;
            const CCode* code = event->GetCode();
            w.U32(static_cast<uint32_t>(number));
            w.U32(code ? static_cast<uint32_t>(code->codeIndex) : kDebugNone);
            w.U64(Debug_CodeHandle(code));
            w.String(code ? code->name : nullptr);
            ++defined;
        }
        w.EndCount(at, defined);
    }
}

void WriteObjects(CReplyWriter& w) {
    w.U32(kTagObjects);
    const size_t at = w.BeginCount();
    struct SCounting {
        CReplyWriter* w;
        uint32_t count;
    } counting{&w, 0};
    Object_ForEach(
        [](CObjectType* object, void* context) {
            auto* c = static_cast<SCounting*>(context);
            WriteObject(object, c->w);
            ++c->count;
        },
        &counting);
    w.EndCount(at, counting.count);
}

void WriteScripts(CReplyWriter& w) {
    w.U32(kTagScripts);
    const size_t at = w.BeginCount();
    uint32_t count = 0;
    for (int i = 0; i < Script_Count(); ++i) {
        const CScript* script = Script_Get(i);
        if (!script || script->GetCodeIndex() < 0) continue;
        w.U32(static_cast<uint32_t>(script->GetCodeIndex()));
        w.U64(Debug_CodeHandle(script->GetCode()));
        w.String(script->GetName());
        ++count;
    }
    w.EndCount(at, count);
}

void WriteNames(CReplyWriter& w) {
    w.U32(kTagNames);
    w.U32(static_cast<uint32_t>(BuiltinFunctionCount));
    for (int i = 0; i < BuiltinFunctionCount; ++i)
        w.String(BuiltinFunctions[i].name);
    const int builtins = Variable_BuiltInCount();
    w.U32(static_cast<uint32_t>(builtins));
    for (int i = 0; i < builtins; ++i) {
        const SBuiltinVariable* entry = Variable_BuiltInEntry(i);
        w.String(entry ? entry->name : nullptr);
    }
    // Named variables are the table's entries from the first named id on.
    const size_t at = w.BeginCount();
    uint32_t named = 0;
    for (int id = kVariableNamedBase; id < kVariableNamedBase + Code_Variable_Count(); ++id) {
        if (Code_Variable_Find(Code_Variable_GetName(id)) != id) continue;
        w.U32(static_cast<uint32_t>(id));
        w.String(Code_Variable_GetName(id));
        ++named;
    }
    w.EndCount(at, named);
    const SGameData& data = GameData();
    w.Handle(data.base ? data.base + data.prescan.stringsAt : nullptr);
    const CFormReader form(data.base, data.size);
    const size_t stringsAt = w.BeginCount();
    uint32_t strings = 0;
    for (uint32_t i = 0; data.base && i < data.prescan.stringCount; ++i) {
        uint32_t offset = 0;
        std::string text;
        if (!form.U32(uint64_t{data.prescan.stringsAt} + 4 * uint64_t{i}, offset) ||
            !form.String(offset + 4, text))
            break;
        w.String(text.c_str());
        ++strings;
    }
    w.EndCount(stringsAt, strings);
}

void WriteRooms(CReplyWriter& w) {
    w.U32(kTagRooms);
    w.U32(static_cast<uint32_t>(Room_Count()));
    for (int i = 0; i < Room_Count(); ++i) {
        const SRoomRecord* room = Room_Data(i);
        w.String(room ? room->name.c_str() : nullptr);
        const CCode* code = room ? Code_GetByIndex(room->codeObject) : nullptr;
        if (code) {
            w.U32(static_cast<uint32_t>(code->codeIndex));
            w.U64(Debug_CodeHandle(code));
        } else {
            w.U32(kDebugNone);
        }
        const size_t at = w.BeginCount();
        uint32_t count = 0;
        for (const SRoomInstance& instance :
             room ? room->instances : std::vector<SRoomInstance>{}) {
            const CCode* creation = Code_GetByIndex(instance.codeObject);
            if (instance.id < 0 || !creation || creation->codeIndex == -1) continue;
            w.U32(static_cast<uint32_t>(creation->codeIndex));
            w.U64(Debug_CodeHandle(creation));
            w.String("<null>");  // no debug side file names the creation code here
            w.U32(static_cast<uint32_t>(instance.id));
            ++count;
        }
        w.EndCount(at, count);
    }
}

void WriteTimelines(CReplyWriter& w) {
    w.U32(kTagTimelines);
    w.U32(static_cast<uint32_t>(TimeLine_Count()));
    for (int i = 0; i < TimeLine_Count(); ++i) {
        w.String(TimeLine_GetName(i));
        const CTimeLine* timeline = TimeLine_Data(i);
        const int moments = timeline ? timeline->GetCount() : 0;
        w.U32(static_cast<uint32_t>(moments));
        for (int m = 0; m < moments; ++m) {
            const CTimeLine::SMoment* moment = timeline->GetEvent(m);
            const CCode* code = moment && moment->event ? moment->event->GetCode() : nullptr;
            w.U32(static_cast<uint32_t>(moment ? moment->step : 0));
            w.U32(code ? static_cast<uint32_t>(code->codeIndex) : kDebugNone);
            w.U64(Debug_CodeHandle(code));
        }
    }
}

}  // namespace

void Debug_WriteGameStructure(CReplyWriter& w) {
    w.U32(kDebugUnitMagic);
    w.U32(0);
    w.U32(2);
    w.U32(kTagVersion);
    w.U32(kStructureFormat);
    w.U32(0);  // the platform type of this runner
    WriteCode(w);
    WriteObjects(w);
    WriteScripts(w);
    WriteNames(w);
    WriteRooms(w);
    WriteTimelines(w);
    w.PatchLength();
    RunnerConsole().Output("Debug_SendGameStructure: packet size %d\n", int(w.out.size()));
}
