// The sections of the instance group kept in files of their own; called in id order by
// Variable_RegisterInstanceGroup.
#pragma once

// phy_rotation .. phy_col_normal_y (ids 52 .. 79).
void Variable_RegisterPhysicsVariables();
