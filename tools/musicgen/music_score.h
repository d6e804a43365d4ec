// A tune as notes: its tempo, its voices (each a synthesiser line that the notes play), its bars
// and the order they are played in, read from a note file and rendered to samples.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/formpack/sound_synth.h"

struct SScoreBar {
    std::string name;
    std::map<std::string, std::vector<std::string>> lines;  // voice (or "drums") -> steps
};

struct SScore {
    double tempo = 120;  // beats a minute
    int steps = 8;       // steps a bar; a bar is four beats
    std::map<std::string, SSynthSound> voices, drums;
    std::vector<SScoreBar> bars;
    std::vector<std::string> song;  // bar names in playing order

    double BarSeconds() const { return 4 * 60 / tempo; }
    double Seconds() const { return BarSeconds() * double(song.size()); }
};

// Reads a note file; false with "line N: message" when it cannot.
bool Score_Parse(std::string_view text, SScore& score, std::string& error);

// The music's integrated loudness.
inline constexpr double kScoreLoudnessLufs = -18;

// The tune once through at kScoreLoudnessLufs, its peaks under the effects' ceiling; the tails of
// the last notes ring on over the start, so played in a loop it has no seam.
std::vector<float> Score_Render(const SScore& score, int rate);
