// The shared work budget of one chat command and everything it runs.
#include "game/chat/chat_budget.h"

namespace chat {
namespace {

struct SCommandWork {
    int depth = 0;
    int lines = 0;
    int spawned = 0;
    bool depthStopShown = false;
    bool lineStopShown = false;
};
// One tally shared by the outermost command and all commands nested in it.
SCommandWork g_work;

// Reports true once, then false until the flag is reset with the rest of the tally.
bool FirstTime(bool& shown) {
    const bool first = !shown;
    shown = true;
    return first;
}

}  // namespace

CCommandWork::CCommandWork() {
    // Only the outermost command resets the tally, so nested ones spend from the same budget.
    if (g_work.depth == 0) g_work = SCommandWork{};
    ++g_work.depth;
}

CCommandWork::~CCommandWork() {
    // The counts stay as they are until the next outermost command starts.
    --g_work.depth;
}

bool Work_TakeQueueLine() {
    // A refused line is not counted.
    if (g_work.lines >= kQueueLineBudget) return false;
    ++g_work.lines;
    return true;
}

int Work_SpawnsLeft() {
    return kSpawnBudget - g_work.spawned;
}

void Work_Spawned(int count) {
    g_work.spawned += count;
}

bool Work_FirstDepthStop() {
    return FirstTime(g_work.depthStopShown);
}

bool Work_FirstLineStop() {
    return FirstTime(g_work.lineStopShown);
}

}  // namespace chat
