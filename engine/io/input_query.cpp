// Dialog requests: records of the asynchronous request list kept in a queue of their own,
// shown one at a time as modeless boxes in the game window (headless, or with a scripted
// answer, through the host's dialogs). Texts are kept as strings sized from what was given or
// typed, so nothing is cut.
#include "engine/io/input_query.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "engine/async/async_requests.h"
#include "engine/graphics/device/display_helpers.h"
#include "engine/graphics/device/main_window.h"
#include "engine/host/dialogs.h"
#include "engine/io/dialog_box_screen.h"
#include "engine/platform/console_log.h"
#include "engine/support/ds_map.h"

namespace {

enum class EDialogKind { kInput, kQuestion, kMessage, kLogin };

class CDialogRequest;
// Oldest first: the front is the dialog on screen.
std::deque<CDialogRequest*> g_queue;

void ShowNext();
CDialogRequest* Find(int32_t id);

class CDialogRequest : public CAsyncRecord {
public:
    CDialogRequest(EDialogKind kind, std::string text1, std::string text2, std::string text3)
        : kind_(kind),
          text1_(std::move(text1)),
          text2_(std::move(text2)),
          text3_(std::move(text3)) {}
    ~CDialogRequest() override {
        // A request dropped while its box is up takes the box down with it.
        if (onScreen_) DialogBox_CloseModeless();
        Forget();
    }

    void Finish(int status, std::string data, int count) {
        onScreen_ = false;
        state = kAsyncStateComplete;
        status_ = status;
        data_ = std::move(data);
        received = std::min<int>(count, static_cast<int>(data_.size()));
    }

    int Complete(int* map) override {
        const std::string text = data_.substr(0, static_cast<size_t>(std::max(0, received)));
        const double number = id;
        switch (kind_) {
            case EDialogKind::kInput: {
                const SMapPair pairs[] = {{"id", number, nullptr},
                                          {"result", 0, text.c_str()},
                                          {"value", InputQuery_LeadingNumber(text), nullptr},
                                          {"status", static_cast<double>(status_), nullptr}};
                *map = DS_CreateMapFromPairs(4, pairs);
                break;
            }
            case EDialogKind::kQuestion: {
                const bool yes = status_ != 0;
                const SMapPair pairs[] = {{"id", number, nullptr},
                                          {"result", 0, yes ? "1" : ""},
                                          {"value", yes ? 1.0 : 0.0, nullptr},
                                          {"status", yes ? 1.0 : 0.0, nullptr}};
                *map = DS_CreateMapFromPairs(4, pairs);
                break;
            }
            case EDialogKind::kMessage: {
                const SMapPair pairs[] = {{"id", number, nullptr}, {"status", 1, nullptr}};
                *map = DS_CreateMapFromPairs(2, pairs);
                break;
            }
            case EDialogKind::kLogin: {
                // The name ends where its terminator was put; the password follows it.
                const size_t nameEnd = static_cast<size_t>(std::max(0, received));
                const std::string password =
                    nameEnd + 1 <= data_.size() ? data_.substr(nameEnd + 1) : "";
                const SMapPair pairs[] = {{"id", number, nullptr},
                                          {"username", 0, text.c_str()},
                                          {"password", 0, password.c_str()},
                                          {"status", static_cast<double>(status_), nullptr}};
                *map = DS_CreateMapFromPairs(4, pairs);
                break;
            }
        }
        Forget();
        ShowNext();
        return kAsyncEventDialog;
    }

    // Puts the dialog up over the running game; without a player to ask, it answers at once.
    void Show() {
        if (DialogBox_Available() && !host::HasScriptedAnswer()) {
            SDialogBoxContent content;
            content.kind = BoxKind();
            content.caption = kind_ == EDialogKind::kLogin ? "Login" : text1_;
            content.text = kind_ == EDialogKind::kLogin ? "" : text2_;
            content.first = kind_ == EDialogKind::kLogin ? text1_ : text3_;
            content.second = kind_ == EDialogKind::kLogin ? text2_ : "";
            onScreen_ = true;
            const int32_t requestId = id;
            DialogBox_OpenModeless(content, [this, requestId](const host::SDialogAnswer& answer) {
                if (Find(requestId) == this) Answer(answer);
            });
            return;
        }
        host::SDialogAnswer answer;
        switch (kind_) {
            case EDialogKind::kInput:
                answer = host::AskText(text1_, text2_, text3_);
                break;
            case EDialogKind::kQuestion:
                answer.confirmed = host::AskQuestion(text1_, text2_);
                break;
            case EDialogKind::kMessage:
                host::ShowMessage(text1_, text2_);
                answer.confirmed = true;
                break;
            case EDialogKind::kLogin:
                answer = host::AskLogin(text1_, text2_);
                break;
        }
        Answer(answer);
    }

    // Closing the dialog with this answer completes the request.
    void Answer(const host::SDialogAnswer& answer) {
        switch (kind_) {
            case EDialogKind::kInput:
                InputQuery_SetResult(id, answer.confirmed ? 1 : 0,
                                     answer.confirmed ? answer.text : "");
                break;
            case EDialogKind::kQuestion:
                RunnerConsole().Output(answer.confirmed ? "Finished dialog - IDOK\n"
                                                        : "Finished dialog - IDCANCEL\n");
                InputQuery_SetResult(id, answer.confirmed ? 1 : 0, answer.confirmed ? "1" : "");
                break;
            case EDialogKind::kMessage:
                InputQuery_SetResult(id, 1, "OK");
                break;
            case EDialogKind::kLogin:
                if (answer.confirmed)
                    InputQuery_SetLoginResult(id, static_cast<int>(answer.text.size()),
                                              answer.text + "#" + answer.password);
                else
                    InputQuery_SetLoginResult(id, 0, "");
                break;
        }
    }

    EDialogKind Kind() const { return kind_; }

private:
    EDialogBoxKind BoxKind() const {
        switch (kind_) {
            case EDialogKind::kQuestion:
                return EDialogBoxKind::kQuestion;
            case EDialogKind::kMessage:
                return EDialogBoxKind::kMessage;
            case EDialogKind::kLogin:
                return EDialogBoxKind::kLogin;
            case EDialogKind::kInput:
                break;
        }
        return EDialogBoxKind::kInput;
    }

    void Forget() {
        auto found = std::find(g_queue.begin(), g_queue.end(), this);
        if (found != g_queue.end()) g_queue.erase(found);
    }

    EDialogKind kind_;
    std::string text1_, text2_, text3_;
    int status_ = 0;
    std::string data_;
    bool onScreen_ = false;
};

CDialogRequest* Find(int32_t id) {
    for (CDialogRequest* request : g_queue)
        if (request->id == id) return request;
    return nullptr;
}

void ShowNext() {
    if (!g_queue.empty() && g_queue.front()->state != kAsyncStateComplete) g_queue.front()->Show();
}

int32_t Queue(EDialogKind kind, std::string text1, std::string text2, std::string text3) {
    Display_LeaveFullscreen();
    auto request = std::make_unique<CDialogRequest>(kind, std::move(text1), std::move(text2),
                                                    std::move(text3));
    CDialogRequest* raw = request.get();
    const bool wasEmpty = g_queue.empty();
    const int32_t id = Async_Add(std::move(request));
    g_queue.push_back(raw);
    if (wasEmpty) ShowNext();
    return id;
}

}  // namespace

double InputQuery_LeadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            i = j;
        }
    }
    // Only the checked decimal prefix reaches the conversion: no hexadecimal, no infinities.
    return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

bool InputQuery_GetString(const std::string& caption, const std::string& prompt,
                          const std::string& defaultText, std::string* answer) {
    Display_LeaveFullscreen();
    host::SDialogAnswer reply;
    if (DialogBox_Available() && !host::HasScriptedAnswer()) {
        SDialogBoxContent content;
        content.caption = caption;
        content.text = prompt;
        content.first = defaultText;
        reply = DialogBox_RunModal(content);
    } else {
        reply = host::AskText(caption, prompt, defaultText);
    }
    if (reply.confirmed) *answer = reply.text;
    return reply.confirmed;
}

namespace {

// The engine's own box when the system could not show one and a player can see the window.
host::SDialogAnswer InWindow(EDialogBoxKind kind, const std::string& caption,
                             const std::string& text) {
    if (!DialogBox_Available()) return {};
    SDialogBoxContent content;
    content.kind = kind;
    content.caption = caption;
    content.text = text;
    return DialogBox_RunModal(content);
}

}  // namespace

bool InputQuery_ShowQuestion(const std::string& caption, const std::string& question) {
    Display_LeaveFullscreen();
    const std::optional<bool> asked = host::TryAskQuestion(caption, question);
    const bool yes =
        asked ? *asked : InWindow(EDialogBoxKind::kQuestion, caption, question).confirmed;
    RunnerConsole().Output(yes ? "Finished dialog - IDOK\n" : "Finished dialog - IDCANCEL\n");
    return yes;
}

void InputQuery_ShowMessage(const std::string& caption, const std::string& message) {
    Display_LeaveFullscreen();
    if (!host::ShowMessage(caption, message)) InWindow(EDialogBoxKind::kMessage, caption, message);
}

void Dialog_ShowMessage(const std::string& text) {
    InputQuery_ShowMessage(Window_GetCaption(), text);
}

int32_t InputQuery_GetStringAsync(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
    return Queue(EDialogKind::kInput, caption, prompt, defaultText);
}
int32_t InputQuery_ShowQuestionAsync(const std::string& caption, const std::string& question) {
    return Queue(EDialogKind::kQuestion, caption, question, "");
}
int32_t InputQuery_ShowMessageAsync(const std::string& caption, const std::string& message) {
    return Queue(EDialogKind::kMessage, caption, message, "");
}
int32_t InputQuery_GetLoginAsync(const std::string& userName, const std::string& password) {
    return Queue(EDialogKind::kLogin, userName, password, "");
}

void InputQuery_SetResult(int32_t id, int status, const std::string& text) {
    if (CDialogRequest* request = Find(id))
        request->Finish(status, text, static_cast<int>(text.size()));
}

void InputQuery_SetLoginResult(int32_t id, int userNameLength, const std::string& text) {
    CDialogRequest* request = Find(id);
    if (!request) return;
    // With a name, the status counts its terminator as well.
    request->Finish(userNameLength != 0 ? userNameLength + 1 : 0, text, userNameLength);
}

int InputQuery_QueuedCount() {
    return static_cast<int>(g_queue.size());
}
