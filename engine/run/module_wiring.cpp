// The event, named-variable and built-in variable hooks filled from the dispatcher, the
// object table, the variables, the game header and the main window.
#include "engine/run/module_wiring.h"

#include "engine/graphics/main_window.h"
#include "engine/host/window.h"
#include "engine/loader/game_data.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/room/transition.h"
#include "engine/run/event_functions.h"
#include "engine/run/game_options.h"
#include "engine/run/named_variable_functions.h"
#include "engine/variable/builtin_game_hooks.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/instance_directory.h"
#include "engine/variable/variable_access.h"
#include "engine/variable/variable_list.h"

namespace {

void PerformInstance(CObjectInstance* self, CObjectInstance* other, int type, int number) {
    PerformInstanceEvent(self, other, type, number);
}

void PerformObject(CObjectInstance* self, CObjectInstance* other, int object, int type,
                   int number) {
    PerformObjectEvent(self, other, object, type, number);
}

int ObjectParent(int object) {
    const CObjectType* type = Object_Lookup(object);
    return type ? type->parentIndex : -1;
}

// An instance that keeps its variables in compiled slots has no named variables at all: the
// by-name builtins find nothing there (reads stay undefined, exists gives 0).
bool GetNamedInstanceVar(CObjectInstance* self, int32_t id, int32_t index, VMValue* out) {
    if (id >= kVariableBuiltinLimit) {
        IInstanceDirectory* directory = Variable_InstanceDirectory();
        if (!self || !directory || !directory->Variables(self).list) return false;
    }
    return Variable_GetInstanceVar(self, id, index, out);
}

}  // namespace

void Runner_InstallModuleHooks() {
    SEventFunctionHooks events;
    events.performInstanceEvent = PerformInstance;
    events.performObjectEvent = PerformObject;
    events.objectIsDefined = Object_IsDefined;
    events.objectParent = ObjectParent;
    Event_SetFunctionHooks(events);

    SNamedVariableHooks variables;
    variables.lookup = Code_Variable_Lookup;
    variables.getGlobal = Variable_GetGlobalVar;
    variables.setGlobal = Variable_SetGlobalVar;
    variables.getInstance = GetNamedInstanceVar;
    variables.setInstance = Variable_SetInstanceVar;
    NamedVariable_SetHooks(variables);

    SOptionHooks options;
    options.setUninitialisedIsError = VariableList_SetUninitialisedIsError;
    Option_SetHooks(options);

    SGameVariableHooks& game = Variable_GameHooks();
    game.performEventAll = PerformEventAll;
    game.transitionSteps = Transition_GetSteps;
    game.setTransitionSteps = Transition_SetSteps;
    game.displayName = [] { return GameData().header.displayName; };
    game.windowSize = [](int* width, int* height) {
        const host::Window* window = Window_Get();
        if (!window) return false;
        *width = window->Width();
        *height = window->Height();
        return true;
    };
}
