// What a peer's overlong text costs the machine that receives it, side by side with the same
// frame without it: a chat line of 200 KB in a frame of the game, and twenty lobby lines of
// 1 MB in the lobby. Arg 0: no such text (the lobby's lines short); arg 1: the text as it is kept
// on arrival (cut to what the peer could have typed); arg 2: the whole text, as it was kept before
// the cut, drawn by the one-walk bitmap text (the figure shows what the cut spares, not a frame
// anyone plays).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_bench_runner.h"
#include "game/bindings/peer_text.h"
#include "game/resource_index.h"
#include "tests/game/netplay/netplay_fixture.h"

namespace {

class CControllerRun : public game_test::NetplayTest {
public:
    void TestBody() override {}
    ~CControllerRun() override {
        Stop();
        bench_game::CGameRun::Pace(true);
    }
    using NetplayTest::Dp;
    using NetplayTest::Frames;
    using NetplayTest::FramesUntilLockstep;
    using NetplayTest::Run;
    using NetplayTest::StartMenu;
    using NetplayTest::Var;
};

// The text a peer sent, as this machine keeps it for the argument.
gm::Value Received(const std::string& text, double limit, int64_t arg, const char* what) {
    return arg == 1 ? PeerText_Bound(gm::Value(text), limit, what) : gm::Value(text);
}

// One lockstep frame of the game (its one drawn engine step among the frozen ones), with the
// chat open so that its lines are drawn in every frame.
void BM_PeerChatLineInTheGame(benchmark::State& state) {
    CControllerRun run;
    run.StartMenu();
    run.Run(res::script::dp_quickplay, {0});
    run.FramesUntilLockstep(30);
    bench_game::CGameRun::Pace(false);
    if (state.range(0) > 0) {
        const std::string line(200 * 1024, 'w');
        gm::Script(run.Dp(), run.Dp(), res::script::scrChatSend,
                   {Received(line, run.Var("chat_charlimit"), state.range(0), "chat line"), 1});
    }
    gm::Set(run.Dp(), "chatting", 1);
    for (auto _ : state)
        run.FramesUntilLockstep(run.Var("frame") + 1);
}
BENCHMARK(BM_PeerChatLineInTheGame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One frame of the lobby page with its log of twenty lines.
void BM_PeerLobbyLinesInTheLobby(benchmark::State& state) {
    CControllerRun run;
    run.StartMenu();
    run.Run(res::script::dp_hostlocal);
    bench_game::CGameRun::Pace(false);
    const std::string line(1024 * 1024, 'w');
    for (int k = 0; k < 20; ++k) {
        const gm::Value said = state.range(0) > 0
                                   ? Received(line, kPeerTypedLimit, state.range(0), "lobby line")
                                   : gm::Value("hello");
        run.Run(res::script::dp_lobby_show, {gm::Plus("< ", said)});
    }
    for (auto _ : state)
        run.Frames(1);
}
BENCHMARK(BM_PeerLobbyLinesInTheLobby)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
