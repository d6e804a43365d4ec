// Programs through posix_spawnp, the environment, the registry list and the temporary folder.
#include "engine/support/system_services.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/base/message_pump.h"
#include "engine/code/code_function.h"
#include "engine/host/url_opener.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"

// Starts other programs from argument lists, reads environment variables, keeps the scripts'
// registry as a list in memory and owns one temporary folder. The builtins unpack their arguments
// with TextArg and RealArg, then work on g_registry or call the File_ and Env_ functions.
// File_Execute and File_ShellExecute both end in Spawn, except that a web address goes to the URL
// opener. Children started without waiting are noted in g_unwaited and collected by ReapFinished
// at a later start. Registry entries last until Registry_Clear or the end of the process.
extern char** environ;

namespace {

struct SRegistryEntry {
    std::string name;
    std::string value;
};
std::vector<SRegistryEntry> g_registry;  // in the order names were first written
std::string g_tempDirectory;
std::vector<pid_t> g_unwaited;  // children started without waiting: reaped later

// With WNOHANG, waitpid answers 0 while the child still runs; its id or an error drops the entry.
// The last entry moves into the freed slot and i stays put, so that the moved child is looked at
// next.
void ReapFinished() {
    for (size_t i = 0; i < g_unwaited.size();) {
        if (waitpid(g_unwaited[i], nullptr, WNOHANG) != 0) {
            g_unwaited[i] = g_unwaited.back();
            g_unwaited.pop_back();
        } else {
            ++i;
        }
    }
}

// Names match without regard to case, so "Score" and "score" are one entry. The pointer leads into
// g_registry and holds only until an entry is added or the list is cleared.
SRegistryEntry* FindEntry(const char* name) {
    for (SRegistryEntry& entry : g_registry)
        if (strcasecmp(entry.name.c_str(), name) == 0) return &entry;
    return nullptr;
}

// An argument past the count reads as the empty text or 0.
const char* TextArg(int argc, const VMValue* args, int index) {
    return index < argc && args[index].Kind() == KIND_STRING && args[index].str ? args[index].str
                                                                                : "";
}
// A text is not converted: "1" reads as 0.
double RealArg(int argc, const VMValue* args, int index) {
    return index < argc && args[index].Kind() == KIND_REAL ? args[index].real : 0.0;
}

// A rewritten entry keeps its place in the list and the spelling of its first write.
void WriteEntry(const char* name, const std::string& value) {
    if (SRegistryEntry* entry = FindEntry(name))
        entry->value = value;
    else
        g_registry.push_back({name, value});
}

CODE_BUILTIN(F_ExecuteShell) {
    const char* file = TextArg(argc, args, 0);
    const bool ok = File_ShellExecute(file, TextArg(argc, args, 1));
    if (!ok) RunnerConsole().Output("Cannot execute %s\n", file);
    VMValue_SetReal(result, ok ? 0 : -1);
}

CODE_BUILTIN(F_ExecuteProgram) {
    const char* program = TextArg(argc, args, 0);
    // A missing third argument or a text reads as 0, so the script does not wait.
    const bool wait = RealArg(argc, args, 2) >= 0.5;
    const bool ok = File_Execute(program, TextArg(argc, args, 1), std::string(), wait);
    if (!ok) RunnerConsole().Output("Cannot execute %s\n", program);
    VMValue_SetReal(result, ok ? 0 : -1);
}

// An unset variable, a missing argument and an argument of the wrong kind leave the script with
// the empty text.
CODE_BUILTIN(F_EnvironmentGetVariable) {
    std::string value;
    if (argc >= 1 && args[0].Kind() != KIND_STRING)
        Code_GetArgString(args, 0);  // reports the type error
    else if (argc < 1 || !Env_GetVariable(TextArg(argc, args, 0), &value))
        value.clear();
    VMValue_SetString(result, value.c_str());
}

CODE_BUILTIN(F_RegistryWriteString) {
    WriteEntry(TextArg(argc, args, 0), TextArg(argc, args, 1));
}

CODE_BUILTIN(F_RegistryWriteReal) {
    // The largest double takes 317 characters with %f (sign, 309 digits, point, six decimals), so
    // the text is never cut.
    char text[1025];
    // Six decimals are kept: 0.1234567 is stored as 0.123457, and a later read gets that.
    std::snprintf(text, sizeof text, "%f", RealArg(argc, args, 1));
    WriteEntry(TextArg(argc, args, 0), text);
}

CODE_BUILTIN(F_RegistryReadString) {
    const SRegistryEntry* entry = FindEntry(TextArg(argc, args, 0));
    VMValue_SetString(result, entry ? entry->value.c_str() : "");
}

// The leading number of the text counts: "12abc" reads as 12. A text without a number reads as 0,
// like a missing entry, so only registry_exists tells the two apart.
CODE_BUILTIN(F_RegistryReadReal) {
    const SRegistryEntry* entry = FindEntry(TextArg(argc, args, 0));
    VMValue_SetReal(result, entry ? std::atof(entry->value.c_str()) : 0);
}

CODE_BUILTIN(F_RegistryExists) {
    VMValue_SetReal(result, FindEntry(TextArg(argc, args, 0)) ? 1 : 0);
}

CODE_BUILTIN(F_RegistryEmptyText) {
    VMValue_SetString(result, "");
}

CODE_BUILTIN(F_RegistryZero) {
    VMValue_SetReal(result, 0);
}

CODE_BUILTIN(F_RegistryNothing) {}

}  // namespace

std::vector<std::string> File_SplitParameters(const std::string& parameters) {
    std::vector<std::string> out;
    std::string current;
    bool quoted = false, any = false;
    for (size_t i = 0; i < parameters.size(); ++i) {
        const char c = parameters[i];
        // Tested before the plain quote, inside and outside quotes alike. A backslash before
        // anything else is an ordinary character, so C:\data stays whole.
        if (c == '\\' && i + 1 < parameters.size() && parameters[i + 1] == '"') {
            current += '"';
            any = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            // A word has begun even when nothing stands between the quotes, so "" gives an empty
            // argument. For a "b c" "" the result is three words: a, b c and the empty one.
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) out.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    // The last word has no space after it to end it; a quote left open runs to the end of the
    // text.
    if (any) out.push_back(current);
    return out;
}

namespace {

// Starts words[0] with the words as its arguments, never through a shell.
bool Spawn(std::vector<std::string> words, const std::string& folder, bool wait) {
    // Finished children stay as zombies until they are waited for, so each start collects the
    // earlier ones.
    ReapFinished();
    if (words.empty() || words[0].empty()) return false;
    // The pointers lead into the strings of words, which must stay unchanged until posix_spawnp
    // has returned.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes in the child alone; this process keeps its working folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    // A name without a slash is looked up in PATH. The error number is the return value, not
    // errno.
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    // Without waiting, true means only that the child was started, not how it ended.
    if (!wait) {
        g_unwaited.push_back(child);
        return true;
    }
    int status = 0;
    // Polled every 50 ms instead of blocking in waitpid, so that ProcessMessages keeps running
    // while the program does.
    while (waitpid(child, &status, WNOHANG) == 0) {
        ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A program that could not be run at all (exit 127 from the spawn's child) failed.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

}  // namespace

bool File_Execute(const std::string& program, const std::string& parameters,
                  const std::string& folder, bool wait) {
    if (program.empty()) return false;
    std::vector<std::string> words = File_SplitParameters(parameters);
    // The program is put in unsplit, so a path with spaces stays one word.
    words.insert(words.begin(), program);
    return Spawn(std::move(words), folder, wait);
}

bool File_ShellExecute(const std::string& file, const std::string& parameters) {
    if (file.empty()) return false;
    // The parameters count for a program alone; an address or a document is opened without them.
    if (host::IsWebAddress(file)) return host::UrlOpener().Open(file);
    // A program is started with its parameters; a document goes to the desktop's handler as
    // one argument, whatever it holds, and never as an option.
    if (access(file.c_str(), X_OK) == 0 && File_Exists(file))
        return File_Execute(file, parameters, std::string(), false);
    // A file named -notes.txt is passed as ./-notes.txt.
    return Spawn({"xdg-open", file[0] == '-' ? "./" + file : file}, std::string(), false);
}

// An unset variable leaves *value untouched; one set to the empty text is found and answers true.
bool Env_GetVariable(const std::string& name, std::string* value) {
    const char* found = std::getenv(name.c_str());
    if (!found) return false;
    *value = found;
    return true;
}

void File_InitTempDirectory() {
    // A second call keeps the folder already made, so its path stays the same until
    // File_DeleteTempDir.
    if (!g_tempDirectory.empty()) return;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qv_ttt_XXXXXX";
    // mkdtemp writes the chosen name over the X's of pattern. When it fails, g_tempDirectory stays
    // empty and a later call tries again.
    if (mkdtemp(pattern.data())) g_tempDirectory = pattern;
}

std::string File_GetTempDirectory() {
    return g_tempDirectory;
}

void File_CreateTempDir() {
    File_InitTempDirectory();
}

void File_DeleteTempDir() {
    if (g_tempDirectory.empty()) return;
    File_DeleteDirectoryTree(g_tempDirectory);
    // Emptied so that a second call does nothing and File_InitTempDirectory can make a new folder.
    g_tempDirectory.clear();
}

void Registry_Clear() {
    g_registry.clear();
}

void SystemServices_RegisterFunctions() {
    Code_Function_Register("execute_shell", F_ExecuteShell, 2);
    Code_Function_Register("execute_program", F_ExecuteProgram, 3);
    Code_Function_Register("environment_get_variable", F_EnvironmentGetVariable, 1);
    Code_Function_Register("registry_write_string", F_RegistryWriteString, 2);
    Code_Function_Register("registry_write_real", F_RegistryWriteReal, 2);
    Code_Function_Register("registry_read_string", F_RegistryReadString, 1);
    Code_Function_Register("registry_read_real", F_RegistryReadReal, 1);
    Code_Function_Register("registry_exists", F_RegistryExists, 1);
    // The _ext forms and registry_set_root go to builtins that never touch g_registry: what
    // registry_write_string_ext is given is not found by registry_exists.
    Code_Function_Register("registry_read_string_ext", F_RegistryEmptyText, 2);
    Code_Function_Register("registry_read_real_ext", F_RegistryZero, 2);
    Code_Function_Register("registry_exists_ext", F_RegistryZero, 2);
    Code_Function_Register("registry_write_string_ext", F_RegistryNothing, 3);
    Code_Function_Register("registry_write_real_ext", F_RegistryNothing, 3);
    Code_Function_Register("registry_set_root", F_RegistryNothing, 1);
}
