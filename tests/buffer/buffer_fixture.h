// A fixture for buffer tests: the builtins registered once, an empty buffer table, a save
// area and a program folder of their own, error reports kept instead of shown.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/buffer/buffer.h"
#include "engine/buffer/buffer_async.h"
#include "engine/buffer/buffer_functions.h"
#include "engine/buffer/buffer_table.h"
#include "engine/code/code_error.h"
#include "engine/code/code_function.h"
#include "engine/platform/console_log.h"
#include "engine/save/save_services.h"
#include "tests/code/builtin_call.h"

// Gives each buffer test an empty buffer table and a directory of its own, then puts the replaced
// globals back. SetUp points g_Runner.savePrefix at a folder named after process, suite and test,
// so parallel runs don't share files, and collects console output in log_. Tests build script
// values with Args, pass the pointers to CallReal or CallText, and read reports with TakeError and
// TakeLog, which also empty them. A derived fixture that overrides SetUp or TearDown has to call
// the one here.
class BufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The initialiser of a function-local static runs a single time per process, however many
        // tests use the fixture.
        static const bool registered = [] {
            InitBufferFunctions();
            return true;
        }();
        (void)registered;
        Buffer_FreeAll();
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("buffer_test_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                 info->name());
        // An interrupted run may have left files under the same name, which would upset tests that
        // count entries or expect a file to be absent.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "save");
        previousPrefix_ = std::exchange(g_Runner.savePrefix, (root_ / "save").string() + "/");
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    void TearDown() override {
        Buffer_FreeAll();
        BufferAsync_SetHooks({});
        Save_Services().buffer = nullptr;
        // The sink captures this, so it has to be replaced before log_ is destroyed.
        RunnerConsole().SetSink(previousSink_);
        g_Runner.savePrefix = previousPrefix_;
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
        std::filesystem::remove_all(root_);
    }

    std::string SaveArea() const { return (root_ / "save").string() + "/"; }
    // A file that can't be opened gives an empty vector, just like a file without bytes; tests use
    // that to show that nothing was written.
    std::vector<uint8_t> ReadSaved(const std::string& name) const {
        std::ifstream in(SaveArea() + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteSaved(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // Makes the parent folders, so a name such as slot/present.bin works in a new save area.
        std::filesystem::create_directories(std::filesystem::path(SaveArea() + name).parent_path());
        std::ofstream out(SaveArea() + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The last error report's text, emptied.
    std::string TakeError() { return std::exchange(CodeErrorState.lastError, ""); }
    std::string TakeLog() { return std::exchange(log_, ""); }

    static std::vector<uint8_t> Bytes(const CBuffer& b) {
        return std::vector<uint8_t>(b.GetData(), b.GetData() + b.Size());
    }

    std::filesystem::path root_;
    std::optional<std::string> previousPrefix_;
    TConsole::Sink previousSink_;
    std::string log_;
};

// Script values for builtin calls, released at the end of the test.
class Args {
public:
    ~Args() { Release(); }
    // Frees every value now: fixtures that count memory blocks call it before the count.
    void Release() {
        for (VMValue& v : values_)
            VMValue_Free(&v);
        // Emptied after the frees, so the destructor finds nothing to free a second time after an
        // explicit Release.
        values_.clear();
    }
    VMValue* Real(double x) {
        VMValue& v = Add();
        VMValue_SetReal(&v, x);
        return &v;
    }
    VMValue* Text(const char* text) {
        VMValue& v = Add();
        VMValue_SetString(&v, text);
        return &v;
    }
    VMValue* Undefined() { return &Add(); }

private:
    VMValue& Add() {
        values_.emplace_back();
        values_.back().kind = KIND_UNDEFINED;
        return values_.back();
    }
    // A deque, because adding at its end leaves references to earlier elements valid. A vector
    // could move them and break pointers already handed out, as in {a.Real(1), a.Real(2)}.
    std::deque<VMValue> values_;
};

inline double CallReal(const char* name, std::vector<VMValue*> args) {
    VMValue result = CallBuiltin(name, std::move(args));
    // A result that isn't a real becomes -999, so it can't pass for the 0, -1 or -4 that tests
    // expect.
    const double x = result.Kind() == KIND_REAL ? result.real : -999;
    VMValue_Free(&result);
    return x;
}
inline std::string CallText(const char* name, std::vector<VMValue*> args) {
    VMValue result = CallBuiltin(name, std::move(args));
    // The text is copied before the result is freed. The placeholder keeps a missing text apart
    // from an empty one.
    std::string text = result.Kind() == KIND_STRING && result.str ? result.str : "<not text>";
    VMValue_Free(&result);
    return text;
}
