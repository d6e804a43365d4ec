// The table's places, the insertion rule and clearing.
#include "engine/highscore/highscore_table.h"

namespace {

// Holds the run's single table and display settings, which the other high-score code reaches by
// reference. Adding keeps the places in descending order, provided they were so before, since
// HighScore_SetEntry stores without comparing.
SHighScoreTable g_table;
SHighScoreDisplay g_display;

bool ValidPlace(int place) {
    return place >= 1 && place <= kHighScorePlaces;
}

}  // namespace

SHighScoreTable& HighScore_Table() {
    return g_table;
}

SHighScoreDisplay& HighScore_Display() {
    return g_display;
}

void HighScore_Init() {
    // The settings are reset first so that clearing writes the default empty-place text.
    g_display = SHighScoreDisplay();
    HighScore_Clear();
}

void HighScore_Clear() {
    const char* empty = g_display.emptyText ? g_display.emptyText->c_str() : nullptr;
    for (int place = 1; place <= kHighScorePlaces; ++place)
        HighScore_SetEntry(place, empty, 0);
}

void HighScore_SetEntry(int place, const char* name, int32_t score) {
    if (!ValidPlace(place)) return;
    SHighScoreEntry& entry = g_table.places[static_cast<size_t>(place - 1)];
    entry.name = name ? name : "";
    entry.score = score;
}

void HighScore_Add(const char* name, int32_t score) {
    auto& places = g_table.places;
    size_t at = 0;
    // With 90, 70, 50 in front, a new 70 passes the equal score and stops at index 2.
    while (at < places.size() && places[at].score >= score)
        ++at;
    if (at == places.size()) return;
    // Runs from the end so that each entry is moved down before its place is overwritten.
    for (size_t i = places.size() - 1; i > at; --i)
        places[i] = std::move(places[i - 1]);
    places[at].name = name ? name : "";
    places[at].score = score;
    g_table.changed = true;
}

int32_t HighScore_GetValue(int place) {
    return ValidPlace(place) ? g_table.places[static_cast<size_t>(place - 1)].score : 0;
}

std::string HighScore_GetName(int place) {
    return ValidPlace(place) ? g_table.places[static_cast<size_t>(place - 1)].name : std::string();
}

void HighScore_Show() {}
