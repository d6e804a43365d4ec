// Note files: reading them and playing their notes through the effects synthesiser.
#include "tools/musicgen/music_score.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

#include "tools/formpack/sound_measure.h"
#include "tools/formpack/sound_mix.h"

namespace {

// Turns note text into a score and a score into samples. Score_Parse checks names, notes and step
// counts, so that Score_Render can look up bars and steps without reporting errors. Rendering adds
// every note and drum hit into one buffer as long as the song, wrapping tails round to its start,
// and fits the loudness once at the end. Times are kept in steps and turned into sample positions
// only when a sound is added.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// "a4" is 440 Hz; "c#3", "eb5": a letter, an optional sharp or flat, an octave.
bool NoteHertz(const std::string& note, double& hertz) {
    // Semitones above c, indexed from 'a'. Octaves change at c, so a and b have the highest
    // values.
    static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (note.size() < 2 || note[0] < 'a' || note[0] > 'g') return false;
    int semitone = kLetters[note[0] - 'a'];
    size_t at = 1;
    if (note[at] == '#')
        ++semitone, ++at;
    else if (note[at] == 'b' && at + 1 < note.size())
        --semitone, ++at;
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') return false;
    // MIDI numbering, where a4 is 12 * 5 + 9 = 69 and so exactly 440 Hz. "cb4" gives 59, the same
    // as b3, since the semitone may fall below 0.
    const int midi = 12 * (note[at] - '0' + 1) + semitone;
    hertz = 440 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

// The buffer must not be empty, as its size is the divisor. The start may lie at or past the end;
// it wraps as well.
void Add(std::vector<double>& mix, const std::vector<double>& sound, size_t start) {
    for (size_t k = 0; k < sound.size(); ++k)
        mix[(start + k) % mix.size()] += sound[k];  // a tail past the end rings over the start
}

}  // namespace

// Results are added to the score as lines are read, so after a failure it holds the part before
// the bad line.
bool Score_Parse(std::string_view text, SScore& score, std::string& error) {
    std::istringstream in{std::string(text)};
    int number = 0;
    const auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(number) + ": " + message;
        return false;
    };
    std::set<std::string> barNames;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // A comment opens with a '#' that starts a word; a sharp follows its note's letter.
        for (size_t k = 0; k < line.size(); ++k)
            if (line[k] == '#' && (k == 0 || line[k - 1] == ' ' || line[k - 1] == '\t')) {
                line.resize(k);
                break;
            }
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const size_t eq = line.find('=');
        if (words[0] == "bar") {
            if (words.size() != 2 || !barNames.insert(words[1]).second)
                return fail("bar <a name not used before>");
            // Note lines that follow belong to this bar until the next one opens.
            score.bars.push_back({words[1], {}});
        } else if (eq != std::string::npos && (words[0] == "voice" || words[0] == "drum")) {
            // Split at the first '=' only, because the synth line after it has its own key=value
            // pairs.
            const std::vector<std::string> name = Words(line.substr(0, eq));
            SSynthSound sound;
            std::string why;
            if (name.size() != 2) return fail(words[0] + " <name> = <synth line>");
            if (!Synth_Parse(line.substr(eq + 1), sound, why)) return fail(why);
            (words[0] == "voice" ? score.voices : score.drums)[name[1]] = sound;
        } else if (eq != std::string::npos) {
            const std::string key = Words(line.substr(0, eq)).at(0);
            const std::vector<std::string> values = Words(line.substr(eq + 1));
            if (key == "song") {  // a long song takes several lines
                score.song.insert(score.song.end(), values.begin(), values.end());
                continue;
            }
            double v = 0;
            // With no value the key stands in, just to have something to parse; the count test
            // below then rejects the line.
            const std::string& value = values.empty() ? key : values[0];
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The number must use up the whole word, so "120bpm" is refused.
            if (values.size() != 1 || ec != std::errc() || ptr != value.data() + value.size())
                return fail(key + " = <number>");
            if (key == "tempo" && v >= 30 && v <= 300)
                score.tempo = v;
            else if (key == "steps" && (v == 4 || v == 8 || v == 16))
                score.steps = int(v);
            else
                return fail("tempo is 30-300 beats a minute, steps 4, 8 or 16 a bar");
        } else {
            if (score.bars.empty()) return fail("notes before the first bar");
            // Counted against the steps set so far, so a steps line has to come before the notes
            // it governs.
            if (int(words.size()) != score.steps + 1)
                return fail(words[0] + ": " + std::to_string(score.steps) + " steps a bar");
            const bool drums = words[0] == "drums";
            // Voices must likewise be defined above the first bar that uses them.
            if (!drums && !score.voices.count(words[0])) return fail("no voice " + words[0]);
            for (size_t k = 1; k < words.size(); ++k) {
                const std::string& w = words[k];
                double hertz = 0;
                if (w == "-" || (w == "." && !drums)) continue;
                if (drums) {
                    std::istringstream hits(w);
                    // A step may strike several drums at once, as in "kick+hat", and each name is
                    // checked. A "." is no hold here and is looked up as a drum name.
                    for (std::string hit; std::getline(hits, hit, '+');)
                        if (!score.drums.count(hit)) return fail("no drum " + hit);
                } else if (!NoteHertz(w, hertz)) {
                    return fail("'" + w + "' is not a note (c4, f#3, eb5), . or -");
                }
            }
            // A second line for the same voice in a bar replaces the first.
            score.bars.back().lines[words[0]] = {words.begin() + 1, words.end()};
        }
    }
    if (score.song.empty()) return fail("no song = <bars in order>");
    // Left until the end because the song may be listed before its bars are written.
    for (const std::string& bar : score.song)
        if (!barNames.count(bar)) return fail("the song plays a bar " + bar + " never written");
    return true;
}

std::vector<float> Score_Render(const SScore& score, int rate) {
    std::map<std::string, const SScoreBar*> bars;
    for (const SScoreBar& b : score.bars)
        bars[b.name] = &b;
    const double step = score.BarSeconds() / score.steps;
    const size_t total = size_t(std::lround(score.Seconds() * rate));
    // At least one sample, so that Add can take its remainder even for a tune that rounds to
    // nothing.
    std::vector<double> mix(std::max<size_t>(total, 1), 0);
    const auto at = [&](size_t bar, size_t k) {
        // Rounded from the start of the song rather than step by step, so errors do not build up.
        // At 120 beats, 8 steps and 22050 Hz a step is 5512.5 samples, and step 2 of bar 1 starts
        // at 10 * 5512.5 = 55125.
        return size_t(std::lround((double(bar) * score.steps + double(k)) * step * rate));
    };
    for (const auto& entry : score.voices) {
        const std::string& name = entry.first;
        const SSynthSound& voice = entry.second;
        // A note lasts until the next note or rest; "." holds it, across bars too.
        double hertz = 0;
        size_t startBar = 0, startStep = 0, length = 0;
        // Sounds the pending note, if there is one, and clears it. Each voice has one pending note
        // at a time, held in hertz, start and length.
        const auto play = [&] {
            if (length == 0) return;
            for (SSynthLayer layer : voice.layers) {
                // The layer is a copy, so the voice stays as written. A layer at 220 Hz played at
                // a5 (880 Hz) is doubled to 440, which keeps the layers' intervals.
                layer.hertz *= hertz / 440;  // a voice is written at a4
                if (layer.toHertz > 0) layer.toHertz *= hertz / 440;
                // Attack and sustain together fill the note, and the decay rings on into what
                // follows. Two steps of 0.25 s with an attack of 0.005 give a sustain of 0.495; an
                // attack longer than the note gives 0.
                layer.sustain = std::max(0.0, double(length) * step - layer.attack);
                Add(mix, Synth_RenderLayer(layer, rate), at(startBar, startStep));
            }
            length = 0;
        };
        for (size_t b = 0; b < score.song.size(); ++b) {
            const auto line = bars[score.song[b]]->lines.find(name);
            for (size_t k = 0; k < size_t(score.steps); ++k) {
                // A voice with no line in this bar rests for all of it, which also ends a note
                // held from the bar before.
                const std::string w =
                    line == bars[score.song[b]]->lines.end() ? "-" : line->second[k];
                if (w == ".") {
                    // Lengthens a sounding note only; after a rest the length stays 0 and the hold
                    // is silent.
                    length += length > 0;
                    continue;
                }
                // Must come before NoteHertz, which overwrites the pitch the pending note still
                // needs.
                play();
                if (w != "-" && NoteHertz(w, hertz)) startBar = b, startStep = k, length = 1;
            }
        }
        // The last note has no successor to end it.
        play();
    }
    for (size_t b = 0; b < score.song.size(); ++b) {
        const auto line = bars[score.song[b]]->lines.find("drums");
        if (line == bars[score.song[b]]->lines.end()) continue;
        for (size_t k = 0; k < size_t(score.steps); ++k) {
            std::istringstream hits(line->second[k]);
            for (std::string hit; std::getline(hits, hit, '+');) {
                const auto drum = score.drums.find(hit);
                // A "-" step arrives here as a hit named "-" and is skipped because no drum has
                // that name.
                if (drum == score.drums.end()) continue;
                for (const SSynthLayer& layer : drum->second.layers)
                    Add(mix, Synth_RenderLayer(layer, rate), at(b, k));
            }
        }
    }
    // Drops the spare sample again when the tune has no length.
    mix.resize(total);
    // At the music's loudness, the effects' kinds a few dB over it, and its drum hits held
    // under the effects' ceiling, so that the busiest moment of play stays under full scale.
    const std::vector<double> fitted = SoundMix_Fit(
        mix, kScoreLoudnessLufs,
        [rate](const std::vector<double>& s) { return Measure_Loudness({s}, rate); }, 4);
    return std::vector<float>(fitted.begin(), fitted.end());
}
