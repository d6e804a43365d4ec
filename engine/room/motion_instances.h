// The motion planners' view of instances: agents whose place test is the room's freedom
// test, and the instances mp_grid_add_instances marks on a grid.
#pragma once

#include <memory>

class CObjectInstance;
class IMotionAgent;

// Self as a planning agent whose place test is Place_IsFree against the target (-3 with
// checkAll: every instance; -3 without: the solid ones); null without self.
std::unique_ptr<IMotionAgent> Room_MotionAgent(CObjectInstance* self, int target, bool checkAll);

// Fills the instance hooks of the mp_ builtins (agentFor, addInstances), keeping the
// others as they are.
void Room_InstallMotionHooks();
