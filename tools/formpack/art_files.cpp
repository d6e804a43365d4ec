// Art files: parsing palettes and frames, resolving frames made from others, checking them
// against the data's records, and drawing the families' contact sheets.
#include "tools/formpack/art_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/formpack/manifest.h"
#include "tools/formpack/pixel_font.h"

namespace {

using Grid = std::vector<std::string>;  // a frame as rows of palette characters

// One step of a frame's rework. kind decides which other fields count: dx and dy for kShift, pairs
// for kRecolour, keep and as for kKeep; mirror and flip use none of them.
struct STransform {
    enum EKind { kMirror, kFlip, kShift, kRecolour, kKeep } kind = kMirror;
    int dx = 0, dy = 0;
    std::map<char, char> pairs;
    std::string keep;
    // Zero means the kept characters stay as they are; otherwise each of them becomes this one.
    char as = 0;
};

// A frame is either drawn, with rows and rowLine filled in step, or derived, with source, index
// and transforms set and no rows. ResolveDef turns both kinds into plain grids.
struct SFrameDef {
    int line = 0;
    Grid rows;                 // drawn rows, or empty for a frame made from another
    std::vector<int> rowLine;  // the line of each drawn row
    bool derived = false;
    std::string source;  // empty: this picture's own frame
    int index = 0;
    std::vector<STransform> transforms;
};

struct SPalette {
    std::map<char, uint32_t> colours;
    std::string where;
};

// A picture as parsed, plus the progress of its resolution. It holds either from with its
// transforms or a list of frames, not both, because Parse refuses frame lines once from is set.
struct SDef {
    std::string name, family, path, palette;
    int line = 0;
    bool background = false;
    // Filled for every picture that reaches defs_, since Parse drops a picture the lookup doesn't
    // know. The later code dereferences it without asking.
    std::optional<SArtTarget> target;
    bool paletteGiven = false;
    // "sprite X from Y ...": every frame of Y, transformed.
    std::string from;
    std::vector<STransform> fromTransforms;
    std::vector<SFrameDef> frames;
    // Resolution.
    enum EState { kNew, kBusy, kDone, kFailed } state = kNew;
    // The finished frames in order. While the picture is being resolved it holds just the frames
    // before the current one, and FrameOf relies on that.
    std::vector<Grid> grids;
};

// A line's words up to a comment; a palette entry's colour, the second word, is not one.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) {
        // The exception for "a #112233": the second word starts with '#' but follows a
        // one-character word, so it is kept as a colour. In "sprite hero # note" the first word is
        // longer, so the remark is cut off.
        const bool colour = words.size() == 1 && words[0].size() == 1;
        if (word[0] == '#' && !colour) break;
        words.push_back(word);
    }
    return words;
}

// A keyword counts only with a space after it, so a drawn row that merely begins with the same
// letters stays a row. A bare "frame" is the exception, as that is how a drawn frame starts.
bool IsKeywordLine(std::string_view line) {
    for (const char* k : {"sprite ", "background ", "palette ", "frame "})
        if (line.substr(0, std::string_view(k).size()) == k) return true;
    return line == "frame";
}

bool ParseColour(const std::string& text, uint32_t& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint32_t v = 0;
    for (size_t k = 1; k < text.size(); ++k) {
        const char c = text[k];
        int d = 0;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + uint32_t(d);
    }
    // #rrggbb is opaque; #rrggbbaa carries its alpha last.
    out = text.size() == 7 ? 0xff000000u | v : (v >> 8) | (v << 24);
    return true;
}

// Accepts a word only if all of it is a number: "3x" stops after one character and is refused, and
// stoi's exceptions for non-numbers and overflow become false. out may already have been written
// when the result is false, so callers must not use it then.
bool ParseNumber(const std::string& text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// Works in two passes: Parse runs once per file and collects palettes and pictures, then Resolve
// builds the images. Names are looked up in the second pass, so a picture may use a palette or
// picture from a file parsed later. The lookup and the error list are held by reference and must
// outlive the reader.
class CArtReader {
public:
    CArtReader(const ArtTargetLookup& lookup, std::vector<std::string>& errors)
        : lookup_(lookup), errors_(errors) {}

    void Parse(const SArtFile& file);
    SArtBook Resolve();

private:
    void Error(const std::string& path, int line, const std::string& message) {
        errors_.push_back(path + ":" + std::to_string(line) + ": " + message);
    }
    bool ParseTransforms(const std::string& path, int line, const std::vector<std::string>& words,
                         size_t from, std::vector<STransform>& out);
    bool ResolveDef(SDef& def);
    bool FrameOf(SDef& def, const SFrameDef& f, size_t k, Grid& out);
    Grid Apply(const Grid& grid, const std::vector<STransform>& transforms) const;

    const ArtTargetLookup& lookup_;
    std::vector<std::string>& errors_;
    std::map<std::string, SPalette> palettes_;
    std::vector<SDef> defs_;
    // Maps to positions in defs_ rather than pointers, because the vector moves its elements as it
    // grows. Sprites and backgrounds share this one name space.
    std::map<std::string, size_t> byName_;
    std::vector<std::string> families_;
};

// Reads transforms from word `at` to the end of the line, keeping their order, which Apply
// follows. On false an error has been reported and out may hold the steps before the bad one, so
// callers drop the whole frame or picture.
bool CArtReader::ParseTransforms(const std::string& path, int line,
                                 const std::vector<std::string>& words, size_t at,
                                 std::vector<STransform>& out) {
    const auto bad = [&](const std::string& m) {
        Error(path, line, m);
        return false;
    };
    while (at < words.size()) {
        const std::string& w = words[at++];
        STransform t;
        if (w == "mirror") {
            t.kind = STransform::kMirror;
        } else if (w == "flip") {
            t.kind = STransform::kFlip;
        } else if (w == "shift") {
            t.kind = STransform::kShift;
            if (at + 2 > words.size() || !ParseNumber(words[at], t.dx) ||
                !ParseNumber(words[at + 1], t.dy))
                return bad("shift needs dx dy");
            at += 2;
        } else if (w == "recolour") {
            t.kind = STransform::kRecolour;
            // Takes every two-character word that follows; the next transform's name is longer and
            // so ends the list. "recolour ab cd mirror" gives a to b and c to d, then a mirror. If
            // a character is paired twice, the last pair wins.
            while (at < words.size() && words[at].size() == 2)
                t.pairs[words[at][0]] = words[at][1], ++at;
            if (t.pairs.empty()) return bad("recolour needs pairs of characters, as ab");
        } else if (w == "keep") {
            t.kind = STransform::kKeep;
            if (at >= words.size()) return bad("keep needs the characters kept");
            t.keep = words[at++];
            if (at < words.size() && words[at] == "as") {
                if (at + 1 >= words.size() || words[at + 1].size() != 1)
                    return bad("keep ... as needs one character");
                t.as = words[at + 1][0];
                at += 2;
            }
        } else {
            return bad("unknown transform " + w +
                       " (mirror, flip, shift dx dy, recolour xy ..., keep chars [as c])");
        }
        out.push_back(std::move(t));
    }
    return true;
}

void CArtReader::Parse(const SArtFile& file) {
    // Families are listed once, in order of first appearance, even if none of their pictures
    // survives the checks.
    if (std::find(families_.begin(), families_.end(), file.family) == families_.end())
        families_.push_back(file.family);
    std::vector<std::string> lines;
    {
        std::istringstream in(file.text);
        std::string l;
        while (std::getline(in, l))
            lines.push_back(l);
    }
    // Local to one file: a picture takes the nearest palette named above it in its own file,
    // unless it names one itself.
    std::string lastPalette;
    SPalette* palette = nullptr;  // the palette whose entries are being read
    SDef* def = nullptr;          // the picture whose frames are being read
    const auto defined = [&](const std::string& kind, const std::string& name, int line) {
        const auto found = byName_.find(name);
        if (found == byName_.end()) return false;
        Error(file.path, line,
              kind + " " + name + " is drawn twice (also at " + defs_[found->second].path + ":" +
                  std::to_string(defs_[found->second].line) + ")");
        return true;
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        const int lineNo = int(n) + 1;
        const std::string_view line = Manifest_Trim(lines[n]);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const std::string& head = words[0];
        if (head == "palette" && IsKeywordLine(line)) {
            def = nullptr;
            palette = nullptr;
            if (words.size() != 2) {
                Error(file.path, lineNo, "palette needs one name");
                continue;
            }
            const std::string where = file.path + ":" + std::to_string(lineNo);
            // Set before the duplicate check, so pictures below a refused second definition still
            // have a palette name and don't cause further errors.
            lastPalette = words[1];
            const auto [it, fresh] = palettes_.emplace(words[1], SPalette{{}, where});
            if (!fresh) {
                Error(
                    file.path, lineNo,
                    "palette " + words[1] + " is defined twice (also at " + it->second.where + ")");
                continue;
            }
            // Map elements stay in place when others are added, so this pointer holds while the
            // entries are read.
            palette = &it->second;
            continue;
        }
        if ((head == "sprite" || head == "background") && IsKeywordLine(line)) {
            palette = nullptr;
            def = nullptr;
            const bool background = head == "background";
            if (words.size() < 2) {
                Error(file.path, lineNo, head + " needs a name");
                continue;
            }
            // The first definition wins. Refused pictures are never entered in byName_, so they
            // don't count as earlier ones.
            if (defined(head, words[1], lineNo)) continue;
            SDef d;
            d.name = words[1];
            d.family = file.family;
            d.path = file.path;
            d.line = lineNo;
            d.background = background;
            d.palette = lastPalette;
            d.target = lookup_(d.name, background);
            size_t at = 2;
            // The order of the options is fixed: "sprite a palette p from b mirror" is read, while
            // a palette after from would be taken for a transform and refused.
            if (at + 1 < words.size() && words[at] == "palette") {
                d.palette = words[at + 1];
                d.paletteGiven = true;
                at += 2;
            }
            if (at + 1 < words.size() && words[at] == "from") {
                d.from = words[at + 1];
                if (!ParseTransforms(file.path, lineNo, words, at + 2, d.fromTransforms)) continue;
            } else if (at < words.size()) {
                Error(file.path, lineNo,
                      head + " " + d.name + ": expected palette <name> or from <picture>");
                continue;
            }
            if (!d.target) {
                Error(file.path, lineNo,
                      head + " " + d.name + " does not exist in " +
                          (background ? "backgrounds.txt" : "sprites.txt"));
                continue;
            }
            if (d.target->otherSource) {
                Error(file.path, lineNo,
                      head + " " + d.name + " has " + d.target->otherSource + " in " +
                          (background ? "backgrounds.txt" : "sprites.txt") +
                          " and may not also have art");
                continue;
            }
            // Registered only after all checks have passed, with the index the picture is about to
            // get from push_back.
            byName_[d.name] = defs_.size();
            defs_.push_back(std::move(d));
            // Valid until defs_ grows again. The next sprite or background line clears def before
            // it adds anything, so the old pointer is not used after a move.
            def = &defs_.back();
            continue;
        }
        if (head == "frame" && IsKeywordLine(line)) {
            palette = nullptr;
            if (!def) {
                // A frame of a refused picture (already reported) or of none at all.
                bool refused = false;
                // Walks back to the nearest picture line. If one comes before a palette line, its
                // refusal was already reported and this frame is dropped without a second error; a
                // palette line or the start of the file means the frame belongs to nothing.
                for (size_t back = n; back-- > 0 && !refused;) {
                    const std::string_view l = Manifest_Trim(lines[back]);
                    if (l.substr(0, 7) == "sprite " || l.substr(0, 11) == "background ")
                        refused = true;
                    if (l.substr(0, 8) == "palette ") break;
                }
                if (!refused) Error(file.path, lineNo, "a frame outside a sprite or background");
                // Skip its rows.
                while (n + 1 < lines.size() && !Manifest_Trim(lines[n + 1]).empty() &&
                       !IsKeywordLine(Manifest_Trim(lines[n + 1])))
                    ++n;
                continue;
            }
            if (!def->from.empty()) {
                Error(file.path, lineNo,
                      def->name + " takes its frames from " + def->from + " and has no frames");
                continue;
            }
            SFrameDef f;
            f.line = lineNo;
            if (words.size() > 1) {
                if (words[1] != "from" || words.size() < 3) {
                    Error(file.path, lineNo, "frame, or frame from [picture] <number> ...");
                    continue;
                }
                f.derived = true;
                size_t at = 2;
                // A number straight after from means a frame of this picture; anything else is a
                // picture name with the number after it. "frame from hero 2 flip" fails here on
                // "hero", takes it as source, reads index 2 and leaves flip for the transforms. A
                // picture whose name is a plain number can't be named here.
                if (!ParseNumber(words[at], f.index)) {
                    f.source = words[at++];
                    if (at >= words.size() || !ParseNumber(words[at], f.index)) {
                        Error(file.path, lineNo,
                              "frame from " + f.source + " needs a frame number");
                        continue;
                    }
                }
                ++at;
                if (!ParseTransforms(file.path, lineNo, words, at, f.transforms)) continue;
                def->frames.push_back(std::move(f));
                continue;
            }
            // Drawn rows: every line up to a blank line or the next keyword.
            while (n + 1 < lines.size()) {
                const std::string_view row = Manifest_Trim(lines[n + 1]);
                if (row.empty() || IsKeywordLine(row)) break;
                // Moves the outer loop's own counter, so the rows are consumed here and not parsed
                // again as lines. After the step n is the row's zero-based position, hence the + 1
                // for its line number below.
                ++n;
                // A remark between rows takes no place in the picture, which is why '#' is barred
                // from palettes.
                if (row[0] == '#') continue;
                f.rows.emplace_back(row);
                f.rowLine.push_back(int(n) + 1);
            }
            const SArtTarget& t = *def->target;
            bool fits = int(f.rows.size()) == t.height;
            if (!fits)
                Error(file.path, lineNo,
                      def->name + ": this frame has " + std::to_string(f.rows.size()) +
                          " rows, its record is " + std::to_string(t.width) + "x" +
                          std::to_string(t.height));
            // Stops at the first row of the wrong width, so a badly drawn frame yields one error
            // and not one per row.
            for (size_t r = 0; fits && r < f.rows.size(); ++r) {
                if (int(f.rows[r].size()) != t.width) {
                    Error(file.path, f.rowLine[r],
                          def->name + ": this row is " + std::to_string(f.rows[r].size()) +
                              " wide, its record is " + std::to_string(t.width) + "x" +
                              std::to_string(t.height));
                    fits = false;
                }
            }
            // ResolveDef gives up on a failed picture without another message. The frame is still
            // stored below, so later frames keep their numbers and the rest of the file is parsed
            // as usual.
            if (!fits) def->state = SDef::kFailed;
            def->frames.push_back(std::move(f));
            continue;
        }
        if (palette && words.size() == 2 && words[0].size() == 1) {
            const char c = words[0][0];
            uint32_t colour = 0;
            // '.' is the transparent pixel in every palette, and '#' at the start of a row makes
            // it a remark.
            if (c == '.' || c == '#')
                Error(file.path, lineNo, std::string("'") + c + "' cannot be a palette character");
            else if (!ParseColour(words[1], colour))
                Error(file.path, lineNo, "a colour is #rrggbb or #rrggbbaa");
            else if (!palette->colours.emplace(c, colour).second)
                Error(file.path, lineNo, std::string("'") + c + "' is defined twice");
            continue;
        }
        // Reached by lines after the blank line that closed a frame, so a gap in the middle of a
        // drawing is reported rather than joined up.
        if (def && !def->frames.empty()) {
            Error(file.path, lineNo, def->name + ": a row outside a frame (a blank line ends one)");
            continue;
        }
        Error(file.path, lineNo, "expected palette, sprite, background or frame");
    }
}

// Works on a copy, so the source picture's grid is untouched and can be reused by other frames.
// Each step sees the result of the one before: a shift followed by a mirror differs from a mirror
// followed by a shift.
Grid CArtReader::Apply(const Grid& grid, const std::vector<STransform>& transforms) const {
    Grid g = grid;
    for (const STransform& t : transforms) {
        const int h = int(g.size()), w = h ? int(g[0].size()) : 0;
        switch (t.kind) {
            case STransform::kMirror:
                for (auto& row : g)
                    std::reverse(row.begin(), row.end());
                break;
            case STransform::kFlip:
                std::reverse(g.begin(), g.end());
                break;
            // Positive dx moves right and positive dy down. What leaves the frame is lost and the
            // gap is filled with '.': "abc" with dx 1 looks up columns -1, 0 and 1 and becomes
            // ".ab". A second grid is needed because shifting in place could overwrite pixels not
            // yet read.
            case STransform::kShift: {
                Grid moved(size_t(h), std::string(size_t(w), '.'));
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int sx = x - t.dx, sy = y - t.dy;
                        if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                            moved[size_t(y)][size_t(x)] = g[size_t(sy)][size_t(sx)];
                    }
                g = std::move(moved);
                break;
            }
            case STransform::kRecolour:
                for (auto& row : g)
                    for (char& c : row) {
                        // Each pixel is looked up once, so the pairs act together and "recolour ab
                        // ba" swaps the two characters instead of merging them.
                        const auto found = t.pairs.find(c);
                        if (found != t.pairs.end()) c = found->second;
                    }
                break;
            // Clears whatever is not listed. With as, the remaining shape takes a single
            // character: "keep ab as c" turns "abd" into "cc.".
            case STransform::kKeep:
                for (auto& row : g)
                    for (char& c : row) {
                        if (t.keep.find(c) == std::string::npos)
                            c = '.';
                        else if (t.as)
                            c = t.as;
                    }
                break;
        }
    }
    return g;
}

// Produces frame k of def in out. A derived frame copies from an earlier frame of the same
// picture, or from another picture that is resolved first. The size is not checked here;
// ResolveDef does that for all frames afterwards.
bool CArtReader::FrameOf(SDef& def, const SFrameDef& f, size_t k, Grid& out) {
    if (!f.derived) {
        out = f.rows;
        return true;
    }
    const auto missing = [&](const std::string& what) {
        Error(def.path, f.line, def.name + ": " + what);
        return false;
    };
    const Grid* source = nullptr;
    if (f.source.empty() || f.source == def.name) {
        // Only frames 0 to k - 1 are in def.grids at this point, so looking back is both the rule
        // and the limit of the index. It also rules out loops within one picture.
        if (f.index < 0 || size_t(f.index) >= k)
            return missing("frame from " + std::to_string(f.index) +
                           ": only an earlier frame of the same picture (0-" +
                           std::to_string(int(k) - 1) + ")");
        source = &def.grids[size_t(f.index)];
    } else {
        const auto found = byName_.find(f.source);
        if (found == byName_.end()) return missing(f.source + " has no art to take a frame from");
        SDef& other = defs_[found->second];
        // False with the state still kBusy means the other picture is further up this very call
        // chain, so the two depend on each other. With any other state the cause was already
        // reported, and this picture fails quietly.
        if (!ResolveDef(other)) {
            if (other.state == SDef::kBusy)
                return missing("its frames and " + other.name + "'s are made from each other");
            return false;
        }
        if (f.index < 0 || size_t(f.index) >= other.grids.size())
            return missing(other.name + " has no frame " + std::to_string(f.index));
        source = &other.grids[size_t(f.index)];
    }
    out = Apply(*source, f.transforms);
    return true;
}

// Builds and checks one picture, resolving those it depends on first by recursion. kBusy marks
// pictures in progress, which stops endless recursion; kDone and kFailed make repeated calls cheap
// and keep errors from being reported twice. defs_ must not grow meanwhile, as references into it
// are held across the calls.
bool CArtReader::ResolveDef(SDef& def) {
    if (def.state == SDef::kDone) return true;
    if (def.state != SDef::kNew) return false;
    def.state = SDef::kBusy;
    const SArtTarget& t = *def.target;
    const auto fail = [&](int line, const std::string& message) {
        // An empty message marks a failure whose cause has been reported elsewhere.
        if (!message.empty()) Error(def.path, line, def.name + ": " + message);
        def.state = SDef::kFailed;
        return false;
    };
    if (!def.from.empty()) {
        const auto found = byName_.find(def.from);
        if (found == byName_.end()) return fail(def.line, def.from + " has no art to take from");
        SDef& other = defs_[found->second];
        if (!ResolveDef(other))
            return fail(def.line, other.state == SDef::kBusy ? "its frames and " + other.name +
                                                                   "'s are made from each other"
                                                             : "");
        for (const Grid& g : other.grids)
            def.grids.push_back(Apply(g, def.fromTransforms));
        // A picture made whole from another inherits its palette, not the one named above it in
        // the file. The other is already resolved, so this carries through chains of such
        // pictures. Single derived frames don't do this: their characters are read in this
        // picture's own palette.
        if (!def.paletteGiven) def.palette = other.palette;
    } else {
        for (size_t k = 0; k < def.frames.size(); ++k) {
            Grid g;
            if (!FrameOf(def, def.frames[k], k, g)) return fail(0, "");
            def.grids.push_back(std::move(g));
        }
    }
    const int count = int(def.grids.size());
    if (count != t.frames)
        return fail(def.line, "drawn with " + std::to_string(count) + " frame(s), its record has " +
                                  std::to_string(t.frames));
    for (size_t k = 0; k < def.grids.size(); ++k) {
        const Grid& g = def.grids[k];
        // With from there are no frame definitions to point at, so the picture's own line is used.
        const int line = def.from.empty() ? def.frames[k].line : def.line;
        // Drawn frames were measured in Parse; this catches frames taken from a picture of another
        // size, since no transform changes the size. Looking at the first row is enough because
        // all rows of a resolved grid are equally wide.
        if (int(g.size()) != t.height || (!g.empty() && int(g[0].size()) != t.width))
            return fail(line, "frame " + std::to_string(k) + " is " +
                                  std::to_string(g.empty() ? 0 : g[0].size()) + "x" +
                                  std::to_string(g.size()) + ", its record is " +
                                  std::to_string(t.width) + "x" + std::to_string(t.height));
    }
    if (def.palette.empty()) return fail(def.line, "no palette is named before it");
    const auto palette = palettes_.find(def.palette);
    if (palette == palettes_.end())
        return fail(def.line, "palette " + def.palette + " does not exist");
    // Checked after the transforms, because recolour and keep ... as can bring in characters that
    // no drawn row contains. Resolve depends on this check when it looks colours up with at().
    for (size_t k = 0; k < def.grids.size(); ++k) {
        const Grid& g = def.grids[k];
        for (size_t r = 0; r < g.size(); ++r)
            for (char c : g[r]) {
                if (c == '.' || palette->second.colours.count(c)) continue;
                int line = def.line;
                if (def.from.empty()) {
                    const SFrameDef& f = def.frames[k];
                    // A drawn frame can name the exact row; a derived one has no rows of its own
                    // and names its frame line.
                    line = f.derived ? f.line : f.rowLine[r];
                }
                return fail(line, std::string("'") + c + "' is not in palette " + def.palette);
            }
    }
    def.state = SDef::kDone;
    return true;
}

// Leaves out pictures that failed, so the book may be incomplete while errors say why. The order
// is that of definition, even where a picture had to be resolved early for another one.
SArtBook CArtReader::Resolve() {
    SArtBook book;
    book.families = families_;
    for (SDef& def : defs_) {
        if (!ResolveDef(def)) continue;
        const auto& colours = palettes_.at(def.palette).colours;
        SArtPiece piece;
        piece.name = def.name;
        piece.family = def.family;
        piece.where = def.path + ":" + std::to_string(def.line);
        piece.background = def.background;
        for (const Grid& g : def.grids) {
            SPackImage image;
            image.width = def.target->width;
            image.height = def.target->height;
            image.pixels.reserve(size_t(image.width) * size_t(image.height));
            for (const std::string& row : g)
                for (char c : row)
                    image.pixels.push_back(c == '.' ? 0u : colours.at(c));
            piece.frames.push_back(std::move(image));
        }
        book.pieces.push_back(std::move(piece));
    }
    return book;
}

}  // namespace

// Returns null for an unknown name. The pointer leads into pieces and lasts only while that vector
// is unchanged.
const SArtPiece* SArtBook::Find(const std::string& name) const {
    for (const SArtPiece& p : pieces)
        if (p.name == name) return &p;
    return nullptr;
}

SArtBook Art_Read(const std::vector<SArtFile>& files, const ArtTargetLookup& lookup,
                  std::vector<std::string>& errors) {
    // All files are parsed before anything is resolved, so the order of the files doesn't limit
    // which pictures can draw on each other.
    CArtReader reader(lookup, errors);
    for (const SArtFile& f : files)
        reader.Parse(f);
    return reader.Resolve();
}

std::vector<SArtFile> Art_ReadFolder(const std::string& folder, std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    std::vector<SArtFile> files;
    std::error_code ec;
    // A folder that doesn't exist gives an empty list and no error, so having no art is allowed.
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".art") continue;
        SArtFile f;
        f.path = entry.path().string();
        // A family may be split over files named <family>-<part>.art.
        const std::string stem = entry.path().stem().string();
        // "hero-legs" gives "hero". Without a '-', find returns npos and the whole base name is
        // the family.
        f.family = stem.substr(0, stem.find('-'));
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) {
            errors.push_back(f.path + ": cannot read the art file");
            continue;
        }
        f.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        files.push_back(std::move(f));
    }
    // Directory order is unspecified; sorting by path fixes the order of pieces and which of two
    // duplicate definitions is the one refused.
    std::sort(files.begin(), files.end(),
              [](const SArtFile& a, const SArtFile& b) { return a.path < b.path; });
    return files;
}

// Lays out the cells first and paints afterwards, since the sheet's height is known only once
// every cell has its place. A family without pictures gives an empty sheet of 1600 by 16 pixels.
SPackImage Art_ContactSheet(const SArtBook& book, const std::string& family) {
    constexpr int kScale = 4, kGap = 8, kLabel = 2, kSheetWidth = 1600;
    const int labelHeight = PixelFont_TextHeight(kLabel) + 4;
    struct SCell {
        const SArtPiece* piece;
        int x = 0, y = 0, width = 0, height = 0, perRow = 1;
    };
    std::vector<SCell> cells;
    int x = kGap, y = kGap, rowHeight = 0, sheetWidth = kSheetWidth;
    for (const SArtPiece& p : book.pieces) {
        if (p.family != family || p.frames.empty()) continue;
        const int fw = p.frames[0].width * kScale, fh = p.frames[0].height * kScale;
        // Widens the sheet for a very wide frame: 500 pixels become 2000 at this scale, so the
        // sheet grows to 2016.
        sheetWidth = std::max(sheetWidth, fw + 2 * kGap);
        SCell c{&p};
        // For ten frames 64 wide, fw is 256 and (1600 - 16) / 258 gives 6 to a row, so two rows.
        // The lower bound of 1 matters when a single frame fills the sheet, where the division
        // gives 0 and would then be divided by below.
        c.perRow = std::max(1, std::min(int(p.frames.size()), (sheetWidth - 2 * kGap) / (fw + 2)));
        const int rows = (int(p.frames.size()) + c.perRow - 1) / c.perRow;
        // The label may be wider than the frames; counting it keeps it from running into the next
        // cell.
        c.width = std::max(c.perRow * (fw + 2), PixelFont_TextWidth(p.name, kLabel));
        c.height = labelHeight + rows * (fh + 2);
        // Starts a new line when the cell doesn't fit, except at the left edge, where moving down
        // would only leave an empty line.
        if (x + c.width > sheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        c.x = x;
        c.y = y;
        x += c.width + kGap;
        rowHeight = std::max(rowHeight, c.height);
        cells.push_back(c);
    }
    SPackImage sheet;
    sheet.width = sheetWidth;
    sheet.height = y + rowHeight + kGap;
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xff202028u);
    const auto put = [&](int px, int py, uint32_t colour) {
        if (px >= 0 && py >= 0 && px < sheet.width && py < sheet.height)
            sheet.pixels[size_t(py) * size_t(sheet.width) + size_t(px)] = colour;
    };
    for (const SCell& c : cells) {
        PixelFont_DrawText(sheet, c.x, c.y, c.piece->name, kLabel, 0xffe8e8e8u);
        // The first frame's size serves for all, as Resolve gives every frame of a picture its
        // record's size.
        const int fw = c.piece->frames[0].width, fh = c.piece->frames[0].height;
        for (size_t k = 0; k < c.piece->frames.size(); ++k) {
            const SPackImage& f = c.piece->frames[k];
            const int ox = c.x + int(k % size_t(c.perRow)) * (fw * kScale + 2);
            const int oy = c.y + labelHeight + int(k / size_t(c.perRow)) * (fh * kScale + 2);
            for (int py = 0; py < fh * kScale; ++py)
                for (int px = 0; px < fw * kScale; ++px) {
                    // A checked ground in texel-sized squares shows what is transparent.
                    const bool light = ((px / kScale) + (py / kScale)) % 2 == 0;
                    const uint32_t ground = light ? 0xff6a6a74u : 0xff55555eu;
                    const uint32_t texel =
                        f.pixels[size_t(py / kScale) * size_t(fw) + size_t(px / kScale)];
                    const uint32_t a = texel >> 24;
                    uint32_t out = 0xff000000u;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const uint32_t s = (texel >> shift) & 0xff, g = (ground >> shift) & 0xff;
                        // Blends each colour channel over the ground by the texel's alpha: 0
                        // leaves the ground, 255 the texel. With alpha 128, 255 over 85 gives
                        // (32640 + 10795) / 255 = 170. The result stays opaque, as the loop leaves
                        // the top byte alone.
                        out |= ((s * a + g * (255 - a)) / 255) << shift;
                    }
                    put(ox + px, oy + py, out);
                }
        }
    }
    return sheet;
}
