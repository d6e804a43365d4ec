// Whether the off-screen check can answer anything but "seen": a walk that only acts on what
// is out of sight has nothing to do while it cannot.
#pragma once

bool Shared_EverythingSeen();

class CObjectInstance;
// instance_seen(margin) for self: whether its position lies in a player's view grown by the
// margin. Most objects ask it first thing every step.
bool Shared_Seen(CObjectInstance* self, CObjectInstance* other, double margin);
