// The programs the interpreters are measured on, each written for our engine and for
// Lua 5.4, with the result both must give.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SVMProgram {
    const char* name;
    // Scripts (name, body) the main text calls.
    std::vector<std::pair<const char*, const char*>> scripts;
    // Runs on one instance and leaves its answer in the instance variable `result`.
    const char* main;
    // Prints "<CPU seconds of the work> <answer>"; the answer of ours is printed the same way.
    const char* lua;
    // The answer as text: a number as "%.0f", a string as its length.
    const char* expected;
    // Instances of the object `oThing` placed in the room before the run (besides the one
    // instance of another object whose id self holds in `t`).
    int things;
};

const std::vector<SVMProgram>& VMBench_Programs();
