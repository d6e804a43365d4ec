// The chat tests' room: the player tests' room with a session of chosen players (colours,
// the local index, cheats), chat texts sent as a chosen player, and the log read back.
#pragma once

#include <string>
#include <vector>

#include "tests/game/player/player_room.h"

namespace game_test {

class ChatRoom : public PlayerRoom {
protected:
    // Starts the room with `players` players, this machine being `local`, cheats as given;
    // player i's colour is kColours[i]. The title-room answer is `atTitle`.
    void StartChat(int players = 1, int local = 0, bool cheats = true);
    void SetLocal(int local);
    void SetCheats(bool on);
    // A finished chat text as player `player` typed it.
    void Send(const std::string& text, int player = 0);
    // The log, newest first, and the colours alike.
    std::vector<std::string> Log();
    std::string Newest();
    double NewestColour();
    int Lines();
    // A player's colour moved 30 % toward white, as command replies use it.
    double LightOf(int player);

    static constexpr double kColours[4] = {255, 65280, 16711680, 65535};
    bool atTitle = false;
};

}  // namespace game_test
