// Side-by-side run of the interpreter programs: our bytecode interpreter, our tree
// interpreter and Lua 5.4, alternating in pairs, printing the median CPU time of each and
// the ratios. With --gbench the same programs run as Google Benchmarks instead.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/vm/vm_programs.h"
#include "engine/code/code_function.h"
#include "engine/code/code_object.h"
#include "engine/code/code_run.h"
#include "engine/code/vm_array.h"
#include "engine/code/vm_value.h"
#include "engine/object/instance_directory.h"
#include "engine/object/instance_list.h"
#include "engine/object/instance_table.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"
#include "engine/script/compiler/compile_constants.h"
#include "engine/script/interpreter/code_engine.h"
#include "engine/script/interpreter/vm_breakpoints.h"
#include "engine/script/script.h"
#include "engine/script/script_table.h"
#include "engine/variable/code_variable.h"
#include "engine/variable/script_arguments.h"
#include "engine/variable/variable_access.h"

namespace {

// CPU time of this process alone: waiting for a CPU does not count, and neither does a child
// process, which is why the Lua programs time themselves.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The object names the programs use.
constexpr int kThingObject = 0;
constexpr int kHolderObject = 1;
// Knows one name. For any other it returns false and leaves out untouched, so the holder object
// cannot be named in a program's text.
bool BenchConstant(const char* name, VMValue* out) {
    if (std::strcmp(name, "oThing") != 0) return false;
    VMValue_SetReal(out, kThingObject);
    return true;
}

// The engine pieces runtime-compiled code needs, one instance to run it on and a room of
// the other instances the programs reach.
class CEngine {
public:
    // Sets up what Load and Run rely on: the resolvers, the variables, the interpreter, the two
    // objects and self. It changes state shared by the whole process, so one engine serves all the
    // programs in turn.
    CEngine() {
        SFunctionResolvers resolvers;
        resolvers.findScript = Script_IndexOf;
        resolvers.compiledAheadOfTime = [] { return false; };
        Code_Function_SetResolvers(resolvers);
        Variable_InitGlobals();
        Variable_RegisterArgumentVariables();
        CodeEngine_Install();
        VM_Init();
        Instance_InstallDirectory();
        Compiler_SetConstantResolver(BenchConstant);
        for (int index : {kThingObject, kHolderObject}) {
            auto* object = new CObjectType(index);
            object->SetName(index == kThingObject ? "oThing" : "oHolder");
            Object_Insert(object);
        }
        Object_LinkParents();
        Instance_SetLastId(100001);
        // Self has no object (-1) and is not in room_, so clearing the room leaves it alone. Its
        // variables outlive a run and even a Load, so a program must set each variable before it
        // reads it.
        self_ = std::make_unique<CObjectInstance>(0.0f, 0.0f, 100001, -1, false);
        previousRoom_ = Room_SetCurrentInstanceLists(&room_);
    }
    // The room is emptied while it is still the current one, then the earlier lists are put back,
    // because room_ goes away with this engine. The members main_ and self_ are destroyed only
    // after this body has run.
    ~CEngine() {
        Room_ClearInstances(&room_);
        Room_SetCurrentInstanceLists(previousRoom_);
        Object_FreeAll();
        Script_Free();
    }

    // Compiles the program's scripts and main text; false with a line on stderr.
    bool Load(const SVMProgram& program) {
        // Drops the scripts and instances of the program before, so that each program starts with
        // its own scripts and an exact number of things.
        Script_Free();
        Room_ClearInstances(&room_);
        CObjectInstance* holder = Room_AddInstance(&room_, 0.0f, 0.0f, kHolderObject);
        for (int i = 0; i < program.things; ++i)
            Room_AddInstance(&room_, 0.0f, 0.0f, kThingObject);
        VMValue id;
        VMValue_SetReal(&id, holder->id);
        // Self's variable t gets the holder's id as a real; that is how the text t.total or with
        // (t) reaches the other instance.
        Variable_SetInstanceVar(self_.get(), Code_Variable_Lookup("t"), ARRAY_NO_INDEX, &id);
        // Two passes: every script is added before the first is bound, so a body can name itself,
        // as fib does, or a script that comes later in the list.
        std::vector<int> indices;
        for (const auto& [name, body] : program.scripts) {
            auto* script = new CScript(name);
            script->Load(SScriptRecord{name, 0, body});
            indices.push_back(Script_Add(script, name));
        }
        for (int index : indices) {
            if (!Script_Get(index)->Bind()) {
                std::fprintf(stderr, "%s: a script does not compile\n", program.name);
                // After a false return main_ is still empty or holds the program before, so
                // callers must not go on to Run.
                return false;
            }
        }
        main_ = std::make_unique<CCode>(program.main, false);
        if (!main_->Compile(program.name)) {
            std::fprintf(stderr, "%s: the main text does not compile\n", program.name);
            return false;
        }
        return true;
    }

    // Runs the loaded main text on one interpreter; the CPU seconds, or -1 on an error.
    double Run(bool bytecode) {
        // Chosen for each run and not at Load, so both interpreters are given the same main_
        // object. It is set back to true below whether or not the run succeeds.
        Code_SetBytecodeGeneration(bytecode);
        VMValue result;
        VMValue_SetUndefined(&result);
        // The clock surrounds Code_Run alone; releasing the result and switching the generation
        // stay outside the time.
        const double start = CpuSeconds();
        const bool ok = Code_Run(self_.get(), self_.get(), main_.get(), &result);
        const double seconds = CpuSeconds() - start;
        VMValue_Free(&result);
        Code_SetBytecodeGeneration(true);
        return ok ? seconds : -1.0;
    }

    // The instance's `result` as the programs print it.
    std::string Answer() {
        // Read this before the next Run, which writes the same variable. A real 196418 gives
        // "196418", a string of 200000 characters gives "200000", and any other kind gives "?",
        // which matches no expected answer.
        VMValue value;
        VMValue_SetUndefined(&value);
        Variable_GetInstanceVar(self_.get(), Code_Variable_Lookup("result"), ARRAY_NO_INDEX,
                                &value);
        char text[64] = "?";
        if (value.Kind() == KIND_REAL)
            std::snprintf(text, sizeof(text), "%.0f", value.real);
        else if (value.Kind() == KIND_STRING)
            std::snprintf(text, sizeof(text), "%zu", value.str ? std::strlen(value.str) : 0);
        VMValue_Free(&value);
        return text;
    }

private:
    SRoomInstanceLists room_;
    SRoomInstanceLists* previousRoom_ = nullptr;
    std::unique_ptr<CObjectInstance> self_;
    std::unique_ptr<CCode> main_;
};

// Runs the Lua text from a private temporary file; the seconds it reports, or -1.
double RunLua(const SVMProgram& program, std::string* answer) {
    // A writable array, because mkstemp puts the chosen name in place of the X characters.
    char path[] = "/tmp/delvanix-vm-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return -1.0;
    const size_t length = std::strlen(program.lua);
    // A short write counts as a failure: Lua is then not started and the result stays -1.
    const bool written = write(fd, program.lua, length) == static_cast<ssize_t>(length);
    close(fd);
    double seconds = -1.0;
    if (written) {
        const std::string command = std::string("lua5.4 ") + path;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char line[256] = "";
            char result[128] = "";
            // Expects one line such as "0.031 196418". The width 127 leaves room for the
            // terminator in result. If only the number can be read, seconds is already set, so the
            // else branch has to put -1 back.
            if (std::fgets(line, sizeof(line), pipe) &&
                std::sscanf(line, "%lf %127s", &seconds, result) == 2)
                *answer = result;
            else
                seconds = -1.0;
            // pclose waits for Lua to end; a nonzero exit status discards the time even if a good
            // line was read.
            if (pclose(pipe) != 0) seconds = -1.0;
        }
    }
    unlink(path);
    return seconds;
}

// Takes a copy because it sorts. The values 3, 1, 2 give 2, and 4, 1, 3, 2 give the mean of the
// middle two, 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) return -1.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Keeps this process and the Lua runs it starts on the CPU it runs on now. Virtual CPUs can
// differ in speed by half (a host core shared with other work): a ratio is only fair when both
// sides run on the same one.
void PinToThisCpu() {
    const int cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (cpu >= 0) CPU_SET(cpu, &set);
    // The 0 means the calling thread. Child processes inherit the mask, which is what puts the Lua
    // runs on the same CPU.
    if (cpu < 0 || sched_setaffinity(0, sizeof set, &set) != 0) {
        std::fprintf(stderr, "cannot keep to one CPU; the ratios may mix CPUs of unequal speed\n");
        return;
    }
    std::printf("on CPU %d (the Lua runs too)\n", cpu);
}

// Returns the exit status: 1 if any program failed to load or gave a wrong answer, else 0. A null
// only runs every program.
int Compare(int pairs, const char* only, bool bytecodeOnly, bool pin) {
    if (pin) PinToThisCpu();
    CEngine engine;
    std::printf("%-8s %12s %12s %12s %10s %10s\n", "program", "bytecode ms", "tree ms", "lua ms",
                "vm/lua", "vm/tree");
    int failures = 0;
    for (const SVMProgram& program : VMBench_Programs()) {
        if (only && std::strcmp(only, program.name) != 0) continue;
        if (!engine.Load(program)) {
            ++failures;
            continue;
        }
        std::vector<double> ours, tree, lua;
        // The three take turns within each pair, so a slow change in the machine's speed falls on
        // all of them and not on one.
        for (int pair = 0; pair < pairs; ++pair) {
            std::string luaAnswer;
            ours.push_back(engine.Run(true));
            // Taken at once, since the tree run below overwrites the variable it comes from.
            const std::string ourAnswer = engine.Answer();
            if (bytecodeOnly) {
                // Profiling the bytecode interpreter alone: the others are not run.
                if (ourAnswer != program.expected || ours.back() < 0) {
                    std::fprintf(stderr, "%s: answer %s; expected %s\n", program.name,
                                 ourAnswer.c_str(), program.expected);
                    ++failures;
                    break;
                }
                continue;
            }
            lua.push_back(RunLua(program, &luaAnswer));
            tree.push_back(engine.Run(false));
            const std::string treeAnswer = engine.Answer();
            if (ourAnswer != program.expected || treeAnswer != program.expected ||
                luaAnswer != program.expected || ours.back() < 0 || tree.back() < 0 ||
                lua.back() < 0) {
                std::fprintf(stderr, "%s: answers bytecode %s, tree %s, lua %s; expected %s\n",
                             program.name, ourAnswer.c_str(), treeAnswer.c_str(), luaAnswer.c_str(),
                             program.expected);
                // Ends this program's pairs. Its row is still printed, from the runs made so far.
                ++failures;
                break;
            }
        }
        if (bytecodeOnly) {
            std::printf("%-8s %12.1f %12s %12s\n", program.name, Median(ours) * 1e3, "-", "-");
            std::fflush(stdout);
            continue;
        }
        // Seconds become milliseconds here. The ratios put the bytecode time on top: 300 ms
        // against Lua's 100 ms prints 3.00x, so a value below 1 means bytecode is the faster.
        const double vm = Median(ours) * 1e3, walk = Median(tree) * 1e3, ref = Median(lua) * 1e3;
        std::printf("%-8s %12.1f %12.1f %12.1f %9.2fx %9.2fx\n", program.name, vm, walk, ref,
                    vm / ref, vm / walk);
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

// Google Benchmark form: one run of a program per iteration, on either interpreter.
void BM_Program(benchmark::State& state, const SVMProgram* program, bool bytecode) {
    // Shared by all the registered programs and built on first use. The library may call this
    // function several times for one benchmark, so the program is loaded again on each call,
    // outside the timed loop.
    static CEngine engine;
    if (!engine.Load(*program)) {
        state.SkipWithError("does not compile");
        return;
    }
    for (auto _ : state) {
        if (engine.Run(bytecode) < 0) {
            state.SkipWithError("run failed");
            return;
        }
    }
}

// The address of each program is kept until the benchmarks run, which works because
// VMBench_Programs returns a reference to one lasting list.
void RegisterBenchmarks() {
    for (const SVMProgram& program : VMBench_Programs()) {
        benchmark::RegisterBenchmark((std::string("BM_Bytecode/") + program.name).c_str(),
                                     BM_Program, &program, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_Tree/") + program.name).c_str(), BM_Program,
                                     &program, false)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

// Options: --pairs N (5 by default), --only NAME, --bytecode-only (for profiling),
// --any-cpu (let the scheduler move the runs between CPUs), --gbench [Google Benchmark options].
int main(int argc, char** argv) {
    int pairs = 5;
    const char* only = nullptr;
    bool bytecodeOnly = false, pin = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gbench") == 0) {
            // The rest of the command line becomes the library's own, with the program name moved
            // to its front: for "vm_compare --gbench --benchmark_list_tests" i is 1 and rest is 2.
            // Options before --gbench have no effect on these runs.
            argv[i] = argv[0];
            int rest = argc - i;
            RegisterBenchmarks();
            benchmark::Initialize(&rest, argv + i);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            return 0;
        }
        // Text that is not a number reads as 0 and is raised to 1, so at least one pair runs and
        // the medians have a value. Without a value after it, the option is ignored.
        if (std::strcmp(argv[i], "--pairs") == 0 && i + 1 < argc)
            pairs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--bytecode-only") == 0)
            bytecodeOnly = true;
        else if (std::strcmp(argv[i], "--any-cpu") == 0)
            pin = false;
    }
    return Compare(pairs, only, bytecodeOnly, pin);
}
