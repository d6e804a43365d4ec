// The timeline_ builtins: queries of the timeline table, additions, deletions and moments.
#include "engine/timeline/timeline_functions.h"

#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "engine/timeline/timeline.h"
#include "engine/timeline/timeline_table.h"

namespace {

// Carries script calls to the timeline table: the builtins turn their arguments into rounded ints,
// find a timeline by index and read or edit its moments, and the registrar ties them to their
// script names. A missing index becomes -1, which names no timeline. Builtins that work on moments
// instead get a null timeline when arguments are short or the index is unknown, and then return
// without touching anything.
int IndexArg(int argc, VMValue* args) {
    return argc >= 1 ? Code_GetArgRoundedInt(args, 0) : -1;
}

// The timeline named by the first argument; null when the call has too few arguments or
// there is no such timeline.
CTimeLine* TimelineArg(int argc, VMValue* args, int needed) {
    if (argc < needed) return nullptr;
    return TimeLine_Data(Code_GetArgRoundedInt(args, 0));
}

void F_TimelineExists(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    VMValue_SetReal(result, TimeLine_Exists(IndexArg(argc, args)) ? 1.0 : 0.0);
}

void F_TimelineGetName(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                       VMValue* args) {
    // An unknown index still yields a string, the table's "<undefined>", so a script cannot detect
    // a missing timeline by an empty name.
    VMValue_SetString(result, TimeLine_GetName(IndexArg(argc, args)));
}

void F_TimelineAdd(VMValue* result, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    VMValue_SetReal(result, TimeLine_Add());
}

void F_TimelineDelete(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                      VMValue* args) {
    // Deleting the same index twice in a row gives 1, then an error report and 0, because the
    // first call left the slot empty.
    if (!TimeLine_Delete(IndexArg(argc, args))) {
        Code_Error_Report("Trying to delete non-existing timeline.", false);
        VMValue_SetReal(result, 0.0);
        return;
    }
    VMValue_SetReal(result, 1.0);
}

void F_TimelineMomentClear(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Asking for 2 arguments here is what makes the read of argument 1 valid.
    if (CTimeLine* timeline = TimelineArg(argc, args, 2))
        timeline->DeleteMoment(Code_GetArgRoundedInt(args, 1));
}

void F_TimelineClear(VMValue*, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Only the moments go; the timeline keeps its index and name, unlike after timeline_delete.
    if (CTimeLine* timeline = TimelineArg(argc, args, 1)) timeline->Clear();
}

void F_TimelineSize(VMValue* result, CObjectInstance*, CObjectInstance*, int argc, VMValue* args) {
    // Without a timeline the result is left as the caller passed it, not set to 0.
    if (const CTimeLine* timeline = TimelineArg(argc, args, 1))
        VMValue_SetReal(result, timeline->GetCount());
}

void F_TimelineMaxMoment(VMValue* result, CObjectInstance*, CObjectInstance*, int argc,
                         VMValue* args) {
    // Steps ascend, so the last moment has the largest. An empty timeline asks for index -1 and
    // gets 0.
    if (const CTimeLine* timeline = TimelineArg(argc, args, 1))
        VMValue_SetReal(result, timeline->GetTime(timeline->GetCount() - 1));
}

void F_TimelineMomentAdd(VMValue*, CObjectInstance*, CObjectInstance*, int, VMValue*) {
    // Calls only log a line; the arguments, the table and the result stay untouched.
    DebugConsole().Output("timeline_moment_add :: deprecated function\n");
}

void F_TimelineMomentAddScript(VMValue*, CObjectInstance*, CObjectInstance*, int argc,
                               VMValue* args) {
    CTimeLine* timeline = TimelineArg(argc, args, 3);
    if (!timeline) return;
    const int32_t step = Code_GetArgRoundedInt(args, 1);
    const int32_t script = Code_GetArgRoundedInt(args, 2);
    // AddMomentScript ignores a taken step, so replacing needs the other call. If step 30 holds a
    // loaded handler, the script takes over and the handler is freed.
    if (timeline->FindMoment(step) >= 0)
        timeline->SetMomentScript(step, script);
    else
        timeline->AddMomentScript(step, script);
}

}  // namespace

void TimeLine_RegisterFunctions() {
    Code_Function_Register("timeline_exists", F_TimelineExists, 1);
    // Two script names share this one function.
    Code_Function_Register("timeline_get_name", F_TimelineGetName, 1);
    Code_Function_Register("timeline_name", F_TimelineGetName, 1);
    Code_Function_Register("timeline_add", F_TimelineAdd, 0);
    Code_Function_Register("timeline_delete", F_TimelineDelete, 1);
    Code_Function_Register("timeline_moment_clear", F_TimelineMomentClear, 2);
    Code_Function_Register("timeline_clear", F_TimelineClear, 1);
    Code_Function_Register("timeline_size", F_TimelineSize, 1);
    Code_Function_Register("timeline_max_moment", F_TimelineMaxMoment, 1);
    Code_Function_Register("timeline_moment_add", F_TimelineMomentAdd, 3);
    Code_Function_Register("timeline_moment_add_script", F_TimelineMomentAddScript, 3);
}
