// Whether the off-screen check can answer anything but "seen": a walk that only acts on what
// is out of sight has nothing to do while it cannot.
#pragma once

bool Shared_EverythingSeen();
