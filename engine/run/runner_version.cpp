// Keeps the version header compiled once so the library always has a translation unit.
#include "engine/run/runner_version.h"
