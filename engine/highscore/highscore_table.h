// The ten-place high-score table of the run and its display settings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int kHighScorePlaces = 10;

struct SHighScoreEntry {
    std::string name;  // empty when the place has no name
    int32_t score = 0;
};

struct SHighScoreTable {
    std::array<SHighScoreEntry, kHighScorePlaces> places;  // place 1 first
    bool changed = false;
};

// Kept for scripts that set them; there is no display dialog to use them, except the
// empty-place text that clearing writes.
struct SHighScoreDisplay {
    std::optional<std::string> caption = "Top Ten Players";
    std::optional<std::string> emptyText = "<nobody>";
    std::optional<std::string> closeHint = "press <Escape> to close";
    int32_t background = 0;
    bool border = false;
    int32_t newColour = 0;
    int32_t otherColour = 0;
    int32_t backgroundColour = 0;
    std::optional<std::string> fontName;
    int32_t fontSize = 0;
};

SHighScoreTable& HighScore_Table();
SHighScoreDisplay& HighScore_Display();

// The display settings back to their start and every place cleared.
void HighScore_Init();
// Every place gets the empty-place text and 0; the table is not marked changed.
void HighScore_Clear();
// Places 1 to 10; others are ignored.
void HighScore_SetEntry(int place, const char* name, int32_t score);
// Inserted before the first strictly lower score, so equal scores keep their earlier order;
// the last place drops out. Nothing changes when no score is lower.
void HighScore_Add(const char* name, int32_t score);
// 0 and the empty text for places outside 1 to 10.
int32_t HighScore_GetValue(int place);
std::string HighScore_GetName(int place);
// There is no display dialog here.
void HighScore_Show();
