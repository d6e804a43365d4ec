// A save area and a program folder of the test's own under a fresh temporary folder, with the
// current directory in the program folder as when the game is started from there, and the
// runner console captured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/program_paths.h"
#include "engine/base/run_state.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_paths.h"

class CFileAreas {
public:
    CFileAreas() {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("delvanix_files_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "save");
        fs::create_directories(root_ / "program");
        // Folders of the test are reached through their real names, links resolved.
        root_ = fs::canonical(root_);
        previousCwd_ = fs::current_path();
        fs::current_path(root_ / "program");
        previousGamePath_ = g_Runner.gamePath;
        g_Runner.gamePath = Program("data.win");
        Paths_ForgetGameDirectory();
        g_Runner.savePrefix = Save("");
        LoadSave_ForgetPicks();
        RunnerConsole().SetEchoToStdout(false);
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { log_ += line; });
    }
    ~CFileAreas() {
        RunnerConsole().SetSink(std::move(previousSink_));
        RunnerConsole().SetEchoToStdout(true);
        LoadSave_ForgetPicks();
        g_Runner.savePrefix.reset();
        g_Runner.gamePath = previousGamePath_;
        Paths_ForgetGameDirectory();
        std::error_code error;
        std::filesystem::current_path(previousCwd_, error);
        std::filesystem::remove_all(root_, error);
    }
    CFileAreas(const CFileAreas&) = delete;
    CFileAreas& operator=(const CFileAreas&) = delete;

    std::string Root(const std::string& rest) const { return (root_ / rest).string(); }
    std::string Save(const std::string& rest) const { return Root("save/" + rest); }
    std::string Program(const std::string& rest) const { return Root("program/" + rest); }

    static void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The file's bytes; "<none>" when it does not exist.
    static std::string Read(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        if (!file) return "<none>";
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    const std::string& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    std::filesystem::path root_;
    std::filesystem::path previousCwd_;
    std::string previousGamePath_;
    std::string log_;
    TConsole::Sink previousSink_;
};
