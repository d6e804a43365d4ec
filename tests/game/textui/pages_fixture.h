// The netplay pages' tests: the real pages in the menu room, found and clicked by the texts
// they draw, with fields typed into by focus, keyboard_string and Enter.
#pragma once

#include <string>
#include <vector>

#include "tests/game/textui/textui_fixture.h"

namespace game_test {

class TextyPagesTest : public TextyTest {
protected:
    // The menu room with the real pages; `before` may replace scripts ahead of the start.
    void StartPages(const std::function<void()>& before = {}) {
        StartWithPage({}, before);
        Watch({"draw_text"});
    }
    // The tab shows from the next frame on, as the main menu opens it.
    void OpenTab(int tab) {
        gm::Set(Dp(), "texty_tab", tab);
        gm::Set(Dp(), "texty_tabloaded", 0);
    }
    // The draws of that text in one frame.
    std::vector<SDrawCall> Shows(const std::string& text) {
        Watched().clear();
        Frames(1);
        return TextCalls(text);
    }
    // Every text drawn in one frame, in order.
    std::vector<std::string> Texts() {
        Watched().clear();
        Frames(1);
        std::vector<std::string> texts;
        for (const SDrawCall& call : Watched())
            if (call.name == "draw_text" && call.texts.size() == 3) texts.push_back(call.texts[2]);
        return texts;
    }
    // Afterwards the watched calls are the click frame's.
    void ClickAt(double x, double y) {
        PointAt(x, y);
        Frames(1);
        Press();
        Watched().clear();
        Release();
    }
    // A click on the first draw of the text (the click lands in the frame after it was seen).
    void ClickText(const std::string& text, size_t which = 0) {
        const auto calls = Shows(text);
        ASSERT_GT(calls.size(), which) << "no " << text;
        ClickAt(calls[which].args[0] + 2, calls[which].args[1] + 2);
    }
    // The field drawn right after the caption takes the focus, the text and then Enter.
    void Type(const std::string& caption, const std::string& text) {
        Watched().clear();
        Frames(1);
        const std::vector<SDrawCall> calls = Watched();
        // The caption's last draw: "[x]" also stands on slot rows above the replay field.
        size_t k = calls.size();
        while (k > 0 && !(calls[k - 1].name == "draw_text" && calls[k - 1].texts.size() == 3 &&
                          calls[k - 1].texts[2] == caption))
            --k;
        ASSERT_GT(k, 0u) << "no " << caption;
        ASSERT_LT(k, calls.size()) << "no field after " << caption;
        k -= 1;
        ClickAt(calls[k + 1].args[0] + 2, calls[k + 1].args[1] + 2);
        ASSERT_GE(Var("texty_focus"), 0);
        gm::Set(Dp(), "keyboard_string", text);
        Enter();
    }
    // One frame with Enter held.
    void Enter() {
        KeyDown(13);
        Frames(1);
        KeyUp(13);
        Frames(1);
    }
};

}  // namespace game_test
