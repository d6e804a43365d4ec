// The object families that the shared scripts test: blocks, movers, creatures with health,
// holdable things. An object never descends from itself.
#pragma once

bool Object_Descends(double object, int family);
bool Object_IsBlock(double object);
bool Object_HasVelocity(double object);
bool Object_HasHealth(double object);
bool Object_IsHoldable(double object);
