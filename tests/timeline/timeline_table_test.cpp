// Loading the timeline table: with code carried as text a moment's handler takes the text its
// first action names, and preparing the table compiles it.
#include "engine/timeline/timeline_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/base/exit_codes.h"
#include "engine/code/code_compiled.h"
#include "engine/code/code_table.h"
#include "engine/object/event.h"
#include "engine/timeline/timeline.h"
#include "tests/path/builtin_test_support.h"

namespace {

class TimelineTableDeathTest : public ::testing::Test {
protected:
    // The image: an action list at 16 {1 action, at 24}, whose text offset (action + 60)
    // names the text at 100.
    void SetUp() override {
        Code_SetCompiledTable(nullptr, 0);
        const uint32_t words[][2] = {{16, 1}, {20, 24}, {24 + 60, 100}};
        for (const auto& [at, value] : words)
            std::memcpy(form_ + at, &value, 4);
        std::memcpy(form_ + 100, "x = ", 5);
        Code_SetGameData(form_, sizeof form_, nullptr, 0);
    }
    void TearDown() override {
        TimeLine_Shutdown();
        Code_FreeTable();
        Code_SetGameData(nullptr, 0, nullptr, 0);
        Code_SetCompiledTable(nullptr, 0);
    }
    void Load(uint32_t actionListAt) {
        RecordList<STimelineRecord> records(1);
        records[0].present = true;
        records[0].record.name = "tlText";
        records[0].record.moments.push_back({30, -1, actionListAt});
        TimeLine_Load(records, form_, sizeof form_);
    }
    uint8_t form_[128] = {};
    CQuietErrors quiet_;
};

TEST_F(TimelineTableDeathTest, AMomentCarriedAsTextTakesItsActionsTextAndIsCompiled) {
    Load(0);
    ASSERT_EQ(TimeLine_Data(0)->GetCount(), 1);
    EXPECT_EQ(TimeLine_Data(0)->GetMoment(0)->event, nullptr) << "no action list, no handler";
    EXPECT_TRUE(TimeLine_Prepare());

    Load(16);
    const CEvent* handler = TimeLine_Data(0)->GetMoment(0)->event.get();
    ASSERT_NE(handler, nullptr);
    EXPECT_STREQ(handler->GetText(), "x = ");
    // No compiler is installed: the moment's compile error is fatal, as an object's is.
    EXPECT_EXIT((LogErrorsToStderr(), TimeLine_Prepare()),
                ::testing::ExitedWithCode(exit_code::kFatalScriptError),
                "COMPILATION ERROR in code action");
}

}  // namespace
