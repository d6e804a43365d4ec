// What the fuzz targets share: a quiet process (no console output, no error dialogs, a save
// area of its own), builtin calls the way compiled code makes them, and the check that turns a
// broken promise of a reader into a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/code/code_function.h"

class CObjectInstance;

// Once per process: the save area under a fresh temporary folder, console and error reports
// swallowed. Returns the save area's path with its trailing slash.
const std::string& Fuzz_Init();

// Aborts with the message when the condition fails: libFuzzer keeps the input as a crash.
void Fuzz_Check(bool condition, const char* what);

// Script values for one builtin call, released with the object.
class FuzzArgs {
public:
    ~FuzzArgs();
    VMValue* Real(double x);
    VMValue* Text(std::string_view text);
    std::vector<VMValue*> all;

private:
    VMValue* Add();
    std::vector<VMValue*> owned_;
};

// Calls a registered builtin by name through the dispatcher; the result is the caller's to free.
VMValue Fuzz_Call(const char* name, const std::vector<VMValue*>& args);
double Fuzz_CallReal(const char* name, const std::vector<VMValue*>& args);
std::string Fuzz_CallText(const char* name, const std::vector<VMValue*>& args);

// Writes bytes to a file of the save area (made with its folders).
void Fuzz_WriteSaved(const std::string& name, const uint8_t* data, size_t size);

// Once per process: the real game, carried in the program as delvanix carries it, started
// headless on a fake clock and stepped into its first room, where the netplay controller
// lives. Returns the controller (looked up afresh each call: a room change moves it).
CObjectInstance* Fuzz_BootGame();
// One engine step of the booted game, as the program's main loop makes it.
void Fuzz_Step();
// The instances made after the mark, destroyed when it goes, and one step run to clear them
// away: what an input made goes with it.
class FuzzInstanceMark {
public:
    FuzzInstanceMark();
    ~FuzzInstanceMark();

private:
    int32_t highest_;
};
