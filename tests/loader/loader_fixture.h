// Shared by the loader tests: a small game written by the packer, log capture, and running the
// pre-scan and the walk over an image.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "engine/form/form_layout.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/platform/console_log.h"
#include "tools/formpack/pack_game.h"

namespace loader_test {

// Collects the runner console's lines for the lifetime of the object, silencing stdout.
class CLogCapture {
public:
    CLogCapture() {
        RunnerConsole().SetEchoToStdout(false);
        previous_ = RunnerConsole().SetSink([this](std::string_view line) { text_.append(line); });
    }
    ~CLogCapture() {
        RunnerConsole().SetSink(std::move(previous_));
        RunnerConsole().SetEchoToStdout(true);
    }
    const std::string& Text() const { return text_; }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        size_t start = 0, end;
        while ((end = text_.find('\n', start)) != std::string::npos) {
            lines.push_back(text_.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    bool Has(const std::string& line) const { return text_.find(line) != std::string::npos; }

private:
    std::string text_;
    TConsole::Sink previous_;
};

// Thrown by the test's exit hook in place of ending the process.
struct SExitCalled {
    int code;
};
inline void InstallThrowingExit() {
    Loader_Services().exitProcess = [](int code) { throw SExitCalled{code}; };
    Loader_Services().showMessage = [](const char*) {};
}

inline SPackImage Solid(int w, int h, uint32_t colour = 0xff808080u) {
    return {w, h, std::vector<uint32_t>(size_t(w) * size_t(h), colour)};
}

// A small game: one of nearly every record kind, with values the tests check.
inline SPackGame FixtureGame() {
    SPackGame g;
    g.header.fileName = "Fixture";
    g.header.gameName = "FixtureGame";
    g.header.displayName = "Fixture Game";
    g.header.gameId = 77;
    g.header.lastInstanceId = 100010;
    g.header.lastTileId = 10000005;
    g.header.functionClasses = 4;
    g.options.flags = 0xcc7a14;
    g.options.constants = {{"KEY_JUMP", "5"}, {"dt", "1 / 30"}};
    g.extensions.push_back({0, "", "mp", "", {{"dp.qvs", "", "", 2, {}}}});
    g.audioGroups = {"audiogroup_default", "audiogroup_music"};
    SPackSprite sprite;
    sprite.index = 3;
    sprite.name = "sBox";
    sprite.width = 9;
    sprite.height = 4;
    sprite.bboxRight = 8;
    sprite.bboxBottom = 3;
    sprite.frames = {Solid(9, 4), Solid(9, 4)};
    g.sprites.push_back(sprite);
    SPackBackground background;
    background.index = 1;
    background.name = "bgStrip";
    background.image = Solid(32, 16);
    g.backgrounds.push_back(background);
    g.sounds.push_back({0, "snd_coin", 101, ".wav", "snd_coin.wav", 0, 0.5f, 0, 0, 0});
    g.audio.push_back({'R', 'I', 'F', 'F', 0, 0, 0, 0});
    g.scripts.push_back({2, "scr_move", 12});
    g.paths.push_back({0, "pathLine", 0, 4, false, {{0, 0, 100}, {10, 0, 100}, {20, 5, 50}}});
    g.timelines.push_back({0, "tlIntro", {{10, 4}, {20, 5}}});
    SPackObject wall;
    wall.index = 1;
    wall.name = "oWall";
    wall.sprite = 3;
    wall.solid = true;
    wall.depth = 100;
    wall.events = {{0, 0, 7}, {4, 1, 8}, {2, 3, 9}};
    g.objects.push_back(wall);
    SPackObject player;
    player.index = 4;
    player.name = "oPlayer";
    player.parent = 1;
    player.persistent = true;
    g.objects.push_back(player);
    SPackRoom room;
    room.index = 0;
    room.name = "rFirst";
    room.caption = "First";
    room.width = 672;
    room.height = 240;
    room.flags = 1;
    room.physicsWorld = true;
    room.gravityX = -2.5f;
    room.gravityY = 9.8f;
    room.layers[0] = {true, false, 1, 0, 0, true, true, 0, 0, true};
    room.views[0].visible = true;
    room.views[0].follow = 4;
    room.instances = {{16, 32, 4, 100001, 6, 1, 1, 0xffffffffu, 0},
                      {48, 32, 1, 100002, -1, 2, 1, 0xffffffffu, 0}};
    room.tiles = {{0, 0, 1, 0, 0, 16, 16, 1000000, 10000001, 1, 1, 0xffffffffu}};
    g.rooms.push_back(room);
    SPackRoom empty;
    empty.index = 1;
    empty.name = "rEmpty";
    g.rooms.push_back(empty);
    return g;
}

// Runs the pre-scan and the walk over `image` (which they patch) and returns the walk's result.
inline bool Walk(std::vector<uint8_t>& image) {
    ReadGameHeader(image.data(), image.size());
    return ReadGameChunks(image.data(), image.size());
}

// Appends a chunk to a finished image and raises the FORM length to match.
inline void AppendChunk(std::vector<uint8_t>& image, const char (&tag)[5],
                        const std::vector<uint8_t>& data) {
    image.insert(image.end(), tag, tag + 4);
    const uint32_t size = uint32_t(data.size());
    const uint8_t* s = reinterpret_cast<const uint8_t*>(&size);
    image.insert(image.end(), s, s + 4);
    image.insert(image.end(), data.begin(), data.end());
    const uint32_t body = uint32_t(image.size() - 8);
    std::memcpy(image.data() + 4, &body, 4);
}

}  // namespace loader_test
