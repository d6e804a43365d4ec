// The chat tests' room: session set-up, sending as a player and reading the log.
#include "tests/game/chat/chat_room.h"

#include "game/resource_index.h"

namespace game_test {

// Prepares a session for the chat tests and gives them access to the log through the game's
// globals. The isTitle stub reads atTitle on every call, so a test can change the answer midway.
// Setting chatLines to 0 is enough to empty the log, as the readers below go by that count.
void ChatRoom::StartChat(int players, int local, bool cheats) {
    StubScript("isTitle", [this](const SStubCall&) { return atTitle ? 1.0 : 0.0; });
    dp.players = players;
    dp.active.assign(size_t(players), 1);
    dp.local.assign(size_t(players), 0);
    dp.local[size_t(local)] = 1;
    StartRoom();
    SetPlayers(players);
    for (int i = 0; i < 4; ++i)
        gm::SetGlobal("dp_color", kColours[i], i);
    SetLocal(local);
    SetCheats(cheats);
    gm::SetGlobal("chatLines", 0);
    gm::SetGlobal("chatQcount", 0);
    gm::SetGlobal("chatDismiss", 0);
    gm::SetGlobal("chatQdebug", 1);
    gm::SetGlobal("chatOpacity", 1);
    gm::SetGlobal("hex", "0123456789abcdef");  // what the colour names are read with
}

void ChatRoom::SetLocal(int local) {
    gm::SetGlobal("dp_index", local);
}

void ChatRoom::SetCheats(bool on) {
    gm::SetGlobal("dp_cheats", on ? 1 : 0);
}

void ChatRoom::Send(const std::string& text, int player) {
    Run("scrChatSend", self_, {text, player});
}

std::vector<std::string> ChatRoom::Log() {
    std::vector<std::string> lines;
    for (int i = 0; i < Lines(); ++i)
        lines.push_back(gm::Global("chatText", i).Str());
    return lines;
}

// An empty log gives an empty string, without reading slot 0.
std::string ChatRoom::Newest() {
    return Lines() > 0 ? gm::Global("chatText", 0).Str() : "";
}

double ChatRoom::NewestColour() {
    return Lines() > 0 ? gm::GlobalReal("chatColor", 0) : 0;
}

int ChatRoom::Lines() {
    return int(gm::GlobalReal("chatLines"));
}

// Each channel moves separately: pure red, 255, keeps its red while green and blue rise from 0 to
// about 76.
double ChatRoom::LightOf(int player) {
    return CallReal("merge_color", {kColours[player], 16777215, 0.3});
}

}  // namespace game_test
