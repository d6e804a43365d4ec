// url_open and its longer forms: only web addresses reach the opener, each as one argument,
// and a headless run logs the address instead of starting a browser.
#include "engine/io/url_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code/code_error.h"
#include "engine/host/dialogs.h"
#include "engine/host/url_opener.h"
#include "engine/ondo/ondo_functions.h"
#include "engine/platform/console_log.h"
#include "tests/code/builtin_call.h"

namespace {

class CRecordingOpener : public host::IUrlOpener {
public:
    bool Open(const std::string& address) override {
        opened.push_back(address);
        return false;  // a browser that could not start changes nothing for the script
    }
    std::vector<std::string> opened;
};

class UrlOpen : public ::testing::Test {
protected:
    void SetUp() override {
        int id;
        if (!Code_Function_Lookup("url_open", &id)) Ondo_RegisterDeviceFunctions();
        previousOpener_ = host::SetUrlOpener(&opener_);
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        Code_Error_Reset();
        Code_Error_SetDisplay(false);
        host::SetHeadless(false);
    }
    void TearDown() override {
        host::SetHeadless(true);
        host::SetUrlOpener(previousOpener_);
        DebugConsole().SetSink(previousSink_);
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
    }
    double Open(const char* builtin, std::vector<VMValue> values) {
        std::vector<VMValue*> pointers;
        for (VMValue& v : values)
            pointers.push_back(&v);
        VMValue result = CallBuiltin(builtin, pointers);
        for (VMValue& v : values)
            VMValue_Free(&v);
        const double answer = result.Kind() == KIND_REAL ? result.real : -1;
        VMValue_Free(&result);
        return answer;
    }
    static VMValue Text(const char* text) {
        VMValue v;
        VMValue_SetString(&v, text);
        return v;
    }
    static VMValue Real(double x) {
        VMValue v;
        VMValue_SetReal(&v, x);
        return v;
    }
    CRecordingOpener opener_;
    host::IUrlOpener* previousOpener_ = nullptr;
    TConsole::Sink previousSink_;
    std::string log_;
};

TEST_F(UrlOpen, OnlyWebAddressesReachTheOpenerWhole) {
    EXPECT_EQ(Open("url_open", {Text("https://example.org/a b")}), 0);  // a blank: refused
    EXPECT_EQ(Open("url_open", {Text("FILE:/etc/passwd")}), 0);
    EXPECT_EQ(Open("url_open", {Text("javascript:alert(1)")}), 0);
    EXPECT_EQ(Open("url_open", {Text("HTTPS://example.org/x?a=1;b")}), 0);
    EXPECT_EQ(Open("url_open", {Text("http://example.org/page")}), 0);
    EXPECT_EQ(Open("url_open_ext", {Text("https://example.org/ext"), Text("_blank")}), 0);
    EXPECT_EQ(Open("url_open_full", {Text("https://example.org/full"), Text("_blank"), Real(0)}),
              0);
    EXPECT_EQ(opener_.opened,
              (std::vector<std::string>{"HTTPS://example.org/x?a=1;b", "http://example.org/page",
                                        "https://example.org/ext", "https://example.org/full"}));
    EXPECT_NE(log_.find("not a web address, nothing opened: FILE:/etc/passwd"), std::string::npos);
    EXPECT_TRUE(CodeErrorState.lastError.empty());
}

TEST_F(UrlOpen, WrongArgumentsAreReportedAndOpenNothing) {
    Open("url_open", {Real(3)});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument type"), std::string::npos);
    Code_Error_Reset();
    Open("url_open", {Text("https://example.org/"), Text("extra")});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument count"), std::string::npos);
    EXPECT_TRUE(opener_.opened.empty());
}

TEST_F(UrlOpen, HeadlessLogsTheAddressAndStartsNoBrowser) {
    host::SetHeadless(true);
    Open("url_open", {Text("https://example.org/headless")});
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_NE(log_.find("url_open: https://example.org/headless"), std::string::npos);
}

}  // namespace
