// url_open and its longer forms: addresses with a scheme reach the opener, each as one argument,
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

// Stands in for the browser: it keeps the addresses in the order they arrive, so a test can check
// both what was passed on and what was held back.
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
        // The function table outlives a single test and TearDown leaves it filled, so the builtins
        // are registered just when the lookup fails.
        if (!Code_Function_Lookup("url_open", &id)) Ondo_RegisterDeviceFunctions();
        previousOpener_ = host::SetUrlOpener(&opener_);
        previousSink_ = DebugConsole().SetSink([this](std::string_view line) { log_ += line; });
        Code_Error_Reset();
        // With the display off, a script error is left in CodeErrorState, where the tests read it.
        Code_Error_SetDisplay(false);
        // Headless mode is switched off last, when the recording opener is already installed.
        // TearDown goes the other way and turns it on before the previous opener returns, so no
        // test address can start a browser.
        host::SetHeadless(false);
    }
    void TearDown() override {
        host::SetHeadless(true);
        host::SetUrlOpener(previousOpener_);
        DebugConsole().SetSink(previousSink_);
        Code_Error_Reset();
        Code_Error_SetDisplay(true);
    }
    // Takes over the argument values and frees them after the call, so callers pass fresh ones
    // from Text and Real. A result that is not a real becomes -1, which cannot be mistaken for the
    // builtins' normal 0.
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

// Every address with a scheme reaches the opener whole; the file scheme, texts without a
// scheme and texts with blanks open nothing.
TEST_F(UrlOpen, AddressesWithASchemeReachTheOpenerWhole) {
    // Case does not matter for refusing the file scheme, yet an accepted address keeps its
    // capitals. A single letter before the colon counts as a drive and not a scheme, a scheme
    // cannot start with a digit, and a scheme with nothing after it is refused.
    const struct {
        const char* text;
        bool opens;
    } cases[] = {
        {"HTTPS://example.org/x?a=1;b", true},
        {"http://example.org/page", true},
        {"mailto:someone@example.org", true},
        {"store+app.x-1:open/42", true},
        {"FILE:/etc/passwd", false},
        {"File:relative", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"c:/windows", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"9p://host", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // The answer is 0 whether the address was opened or refused, and also though the opener
        // itself returns false.
        EXPECT_EQ(Open("url_open", {Text(c.text)}), 0) << c.text;
        if (c.opens)
            expected.push_back(c.text);
        else
            EXPECT_NE(log_.find(std::string("nothing opened: ") + c.text), std::string::npos)
                << c.text;
    }
    // The longer forms take extra arguments, but the opener still receives the address alone.
    EXPECT_EQ(Open("url_open_ext", {Text("https://example.org/ext"), Text("_blank")}), 0);
    EXPECT_EQ(Open("url_open_full", {Text("https://example.org/full"), Text("_blank"), Real(0)}),
              0);
    expected.push_back("https://example.org/ext");
    expected.push_back("https://example.org/full");
    // One comparison of the whole list covers the order, the exact text and the absence of each
    // refused address.
    EXPECT_EQ(opener_.opened, expected);
    // A refused address is logged and is not a script error.
    EXPECT_TRUE(CodeErrorState.lastError.empty());
}

TEST_F(UrlOpen, WrongArgumentsAreReportedAndOpenNothing) {
    Open("url_open", {Real(3)});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument type"), std::string::npos);
    // The first error is cleared so that the second check cannot pass on an old message.
    Code_Error_Reset();
    Open("url_open", {Text("https://example.org/"), Text("extra")});
    EXPECT_NE(CodeErrorState.lastError.find("Illegal argument count"), std::string::npos);
    EXPECT_TRUE(opener_.opened.empty());
}

TEST_F(UrlOpen, HeadlessLogsTheAddressAndStartsNoBrowser) {
    // The recording opener is still installed, so its empty list shows that headless mode ends the
    // call before any opener is asked.
    host::SetHeadless(true);
    Open("url_open", {Text("https://example.org/headless")});
    EXPECT_TRUE(opener_.opened.empty());
    EXPECT_NE(log_.find("url_open: https://example.org/headless"), std::string::npos);
}

}  // namespace
