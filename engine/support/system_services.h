// Programs started by scripts, environment variables, the in-memory script "registry" and the
// runner's temporary folder.
#pragma once

#include <string>
#include <vector>

// A parameter text split as a command line: spaces separate, double quotes group, and a
// backslash before a quote keeps it.
std::vector<std::string> File_SplitParameters(const std::string& parameters);
// Starts the program with the parameters as its arguments (never through a shell), from the
// folder when one is given; with wait, returns once it has ended, pumping window messages.
bool File_Execute(const std::string& program, const std::string& parameters,
                  const std::string& folder, bool wait);
// Opens a document or address with the desktop's handler (an argument list, no shell).
bool File_ShellExecute(const std::string& file, const std::string& parameters);

// The variable's value, or none.
bool Env_GetVariable(const std::string& name, std::string* value);

// The temporary folder: made once with mkdtemp below $TMPDIR (else /tmp), deleted with its
// contents at shut-down; empty when there is none.
void File_InitTempDirectory();
std::string File_GetTempDirectory();
// The runner's start-up and shut-down steps: the folder made, then deleted with its contents.
void File_CreateTempDir();
void File_DeleteTempDir();

// execute_shell, execute_program, environment_get_variable and the registry builtins.
void SystemServices_RegisterFunctions();
// Forgets every registry entry (a new run).
void Registry_Clear();
