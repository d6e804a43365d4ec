// The shared scripts' test fixture: the real game with a test room in front (the stand-in dp,
// two 320 x 240 views), scripts called by name with any values, and builtins swapped for
// recorders of what they were asked to draw.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/shared/runtime.h"
#include "tests/game/game_harness.h"

namespace game_test {

// One call a recorder saw: the builtin's name and its arguments as reals (texts as 0), and
// the texts among them ("" for the other kinds).
struct SBuiltinCall {
    std::string name;
    std::vector<double> args;
    std::vector<std::string> texts;
};

class SharedScriptsTest : public GameHarness {
protected:
    void TearDown() override;

    // Starts the game in a room of that size; `edit` may change the game first.
    void StartRoom(int width = 320, int height = 240,
                   const std::function<void(SPackGame&)>& edit = nullptr);
    // The globals the shared scripts read, at their values when a run starts.
    void SetRunGlobals();
    // A script of the game by name, with `self` as the calling instance.
    gm::Value Run(const char* script, CObjectInstance* self,
                  std::initializer_list<gm::Value> args = {});
    // The builtins' calls are recorded instead of run until the test ends.
    void Record(std::initializer_list<const char*> builtins);
    std::vector<SBuiltinCall>& Recorded();
    // The recorded primitives: each begin's kind and the vertices up to its end.
    struct SPrimitive {
        int kind;
        std::vector<std::pair<double, double>> vertices;
    };
    std::vector<SPrimitive> Primitives();
    // The recorded filled rectangles as their two corners {x1, y1, x2, y2}, in drawing order.
    std::vector<std::vector<double>> Rectangles();
    // The recorded filled one-pixel squares, in drawing order.
    std::vector<std::pair<double, double>> Pixels();

    CObjectInstance* self_ = nullptr;  // an instance in the test room to call scripts as
};

}  // namespace game_test
