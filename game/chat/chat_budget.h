// The work one chat command may cause: the queue lines and spawned instances of everything it
// runs, its queues and theirs included. A command that runs queues which run themselves could
// otherwise multiply its work past any depth limit; the budget is counted the same way on
// every machine, so lockstep play stays in step.
#pragma once

namespace chat {

// Queue lines one command may run in all, and instances its spawns may create in all.
constexpr int kQueueLineBudget = 1000;
constexpr int kSpawnBudget = 1000;

// Held while a command (or an automatic queue run) runs; the outermost one starts a fresh
// budget and the ones inside it share it.
class CCommandWork {
public:
    CCommandWork();
    ~CCommandWork();
    CCommandWork(const CCommandWork&) = delete;
    CCommandWork& operator=(const CCommandWork&) = delete;
};

// Takes one queue line from the budget; false once it is spent.
bool Work_TakeQueueLine();
// The instances a spawn may still create.
int Work_SpawnsLeft();
void Work_Spawned(int count);
// True the first time it is asked within one command: its limit message shows once.
bool Work_FirstDepthStop();
bool Work_FirstLineStop();

}  // namespace chat
