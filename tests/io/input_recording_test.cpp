// Recording the step input to a file and playing it back; damaged files are refused.
#include "engine/io/input_recording.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/command_line.h"
#include "engine/platform/console_log.h"
#include "tests/io/io_fixture.h"

namespace {

using Record = std::vector<uint8_t>;

// Encodes the current step state into the byte form a recording holds, so two steps can be
// compared with a plain vector comparison. What the encoding leaves out of the struct is not
// compared.
Record Current() {
    Record record(kIORecordSize);
    IO_EncodeRecord(IO_State().step, record.data());
    return record;
}

class InputRecording : public IOTest {
protected:
    void SetUp() override {
        IOTest::SetUp();
        // The process id in the name keeps test processes that run at the same time from writing
        // to each other's file.
        path_ = (std::filesystem::temp_directory_path() /
                 ("io_recording_" + std::to_string(getpid()) + ".rec"))
                    .string();
        // The sink captures this, so TearDown has to put the previous one back before the fixture
        // is destroyed.
        previousSink_ = RunnerConsole().SetSink([this](std::string_view line) { logged += line; });
    }
    void TearDown() override {
        RunnerConsole().SetSink(previousSink_);
        // The base TearDown closes the recording, so the file is no longer in use when it is
        // removed.
        IOTest::TearDown();
        std::filesystem::remove(path_);
    }
    std::string path_;
    std::string logged;

private:
    TConsole::Sink previousSink_;
};

// Different input in each step: keys, a tap, text, buttons, the wheel and the mouse.
void Feed(int step) {
    bool handled = false;
    // A step outside 0 to 3 feeds nothing, which the recording loop uses by passing -1 first.
    switch (step) {
        case 0:
            IO_OnKeyDown('W', false);
            IO_OnMouseMove(12, -3);
            break;
        case 1:
            IO_OnChar('h');
            // One code unit above ASCII: the keyboard string holds it as the three UTF-8 bytes E2
            // 98 BA.
            IO_OnChar(0x263A);
            IO_OnMouseDown(2, 12, -3);
            break;
        case 2:
            IO_OnKeyDown('W', true);
            IO_OnKeyDown(0x20, false);
            IO_OnKeyUp(0x20);
            IO_OnWheelDown(0, 0, 0, handled);
            break;
        case 3:
            IO_OnKeyUp('W');
            IO_OnMouseUp(2, 100, 200);
            IO_OnMouseMove(100, 200);
            break;
    }
}

TEST_F(InputRecording, APlaybackSeesTheRecordedInputInEveryStep) {
    static_assert(sizeof(SIOStepState) > kIORecordSize);
    std::string game;
    CommandLine_Parse("-record " + path_, &game);
    IO_Init();
    ASSERT_TRUE(IO_Recording());
    std::vector<Record> seen;
    for (int step = 0; step < 5; ++step) {
        Feed(step - 1);  // the first step only starts the window side
        Step();
        seen.push_back(Current());
    }
    IO_Shutdown();
    EXPECT_FALSE(IO_Recording());
    // The file is nothing but records, one per step, so five steps give exactly five record sizes.
    // It is measured after the shutdown has closed it.
    EXPECT_EQ(std::filesystem::file_size(path_), 5 * kIORecordSize);

    // Both options name the same file, so the comparisons below would also fail if recording had
    // started over it.
    CommandLine_Parse("-record " + path_ + " -playback " + path_, &game);  // playback wins
    IO_Init();
    CommandLine_Parse("", &game);
    ASSERT_TRUE(IO_PlayingBack());
    EXPECT_FALSE(IO_Recording());
    for (int step = 0; step < 5; ++step) {
        IO_OnKeyDown('Z', false);  // live input does not reach a playback
        Step();
        EXPECT_EQ(Current(), seen[step]) << "step " << step;
    }
    EXPECT_EQ(IO_KeyDown('Z'), 0);
    EXPECT_EQ(IO_GetKeyboardString(), "h\xE2\x98\xBA");
    EXPECT_EQ(IO_State().step.mouseX, 100);

    // After the last record the input stays, with this step's edges cleared.
    IO_State().step.keyHeld[int('Q')] = 1;
    Step();
    EXPECT_TRUE(IO_PlayingBack());
    EXPECT_EQ(IO_KeyDown('Q'), 1);
    // W and button 2 were released in the last recorded step, so without the clearing both would
    // still report a release here.
    EXPECT_EQ(IO_KeyReleased('W'), 0);
    EXPECT_EQ(IO_ButtonReleased(2, 0), 0);
    EXPECT_EQ(IO_GetKeyboardString(), "h\xE2\x98\xBA");
}

TEST_F(InputRecording, ADamagedFileIsRefusedAndTheRunGoesOnLive) {
    Record whole(kIORecordSize, 0);
    // The index works out as 2 + 2050 + 8 + 75 = 2135, the held flag of K, as the last check in
    // the loop confirms.
    whole[2 + 2 * 1025 + 8 + 'K'] = 7;  // a held flag that is not 0 or 1
    struct Case {
        const char* what;
        size_t bytes;
        bool plays;
    };
    const Case cases[] = {
        {"cut short", kIORecordSize + 100, false},
        {"shorter than one record", 10, false},
        {"two whole records", 2 * kIORecordSize, true},
    };
    for (const Case& c : cases) {
        {
            // The inner block closes the stream, so all bytes are in the file before it is opened
            // for playback.
            std::ofstream out(path_, std::ios::binary | std::ios::trunc);
            for (size_t i = 0; i < c.bytes; ++i)
                out.put(static_cast<char>(whole[i % kIORecordSize]));
        }
        logged.clear();
        IO_ResetState();
        Step();  // the first copy, before the file is opened
        IO_OpenRecording(path_, false, true);
        EXPECT_EQ(IO_PlayingBack(), c.plays) << c.what;
        EXPECT_EQ(logged.find("is damaged") != std::string::npos, !c.plays) << logged;
        // L tells the two outcomes apart: a refused file leaves live input working and L reads 1,
        // while a playback ignores the key and L reads 0.
        IO_OnKeyDown('L', false);
        Step();
        EXPECT_EQ(IO_KeyDown('L'), c.plays ? 0 : 1) << c.what;
        if (c.plays) {
            EXPECT_EQ(IO_KeyDown('K'), 1);  // read as a flag
        }
    }

    // The last case left a playback open, and it must be closed before the check that a missing
    // file starts none.
    IO_CloseRecording();
    IO_OpenRecording("/nonexistent-folder/x.rec", false, true);
    EXPECT_FALSE(IO_PlayingBack());
}

TEST_F(InputRecording, AFolderIsNotARegularFileToPlayOrRecord) {
    const std::string folder = path_ + ".d";
    std::filesystem::create_directory(folder);
    for (bool playback : {true, false}) {
        logged.clear();
        IO_OpenRecording(folder, !playback, playback);
        EXPECT_FALSE(IO_PlayingBack() || IO_Recording());
        EXPECT_NE(logged.find("\"" + folder + "\" is not a regular file"), std::string::npos)
            << logged;
        // A folder must get its own message and not be reported as a recording with a wrong
        // length.
        EXPECT_EQ(logged.find("damaged"), std::string::npos) << logged;
    }
    // The fixture removes just path_, so the folder is removed here.
    std::filesystem::remove(folder);
}

}  // namespace
