// Manifest parsing, name resolution, validation and placeholder art.
#include "tools/formpack/manifest.h"
#include "tools/formpack/pixel_font.h"
#include "tools/formpack/sound_mix.h"
#include "tools/formpack/sound_synth.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tools/formpack/texture_pages.h"

namespace {

// Splits at runs of white space, so an empty or blank text gives an empty list and callers can
// check the field count without trimming first.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

// Accepts decimal, or hexadecimal after 0x, and demands that the whole text is used: "0x1F" gives
// 31, while "12x" fails because ptr stops before the end. A lone "0x" is too short for the prefix
// test and fails as decimal. A number too large for long long fails through ec.
bool ParseInt(std::string_view text, long long& out) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Reads typed values out of a record, collecting errors with their file and line.
class CRecordReader {
public:
    // Keeps references and copies nothing, so the path, the keys and the error list must outlive
    // the reader.
    CRecordReader(const std::string& path, const std::vector<SManifestKey>& keys,
                  std::vector<std::string>& errors)
        : path_(path), keys_(keys), errors_(errors) {}
    // The destructor reports unknown keys, so a copy would report them again from its own record
    // of what was asked.
    CRecordReader(const CRecordReader&) = delete;
    CRecordReader& operator=(const CRecordReader&) = delete;
    // A key the record's reader never asked for is a misspelling or a key of another kind.
    // Records already in error are not checked further.
    ~CRecordReader() {
        if (failed_) return;
        // Error sets failed_, but that flag was tested before the loop, so one record can list
        // several unknown keys.
        for (const auto& k : keys_)
            if (!asked_.count(k.key)) Error(k.line, "unknown key " + k.key);
    }

    // Returns the first match, so a repeated single-value key takes its first value. Keys that are
    // meant to repeat, such as event or instance, are read through All.
    const SManifestKey* Find(std::string_view key) const {
        // Asking marks the key as known whether or not the record has it, which is what the
        // destructor's check rests on.
        asked_.emplace(key);
        for (const auto& k : keys_)
            if (k.key == key) return &k;
        return nullptr;
    }
    // Gives the matches in file order. Timelines depend on that order, as their moments must
    // ascend.
    std::vector<const SManifestKey*> All(std::string_view key) const {
        asked_.emplace(key);
        std::vector<const SManifestKey*> found;
        for (const auto& k : keys_)
            if (k.key == key) found.push_back(&k);
        return found;
    }
    // Writes "path:line: message" and also switches off the unknown-key check, because a record
    // abandoned halfway has keys that nobody has asked for yet.
    void Error(int line, const std::string& message) const {
        failed_ = true;
        errors_.push_back(path_ + ":" + std::to_string(line) + ": " + message);
    }

    template <typename T>
    void Int(std::string_view key, T& out) const {
        // A missing or malformed key leaves out as the caller set it, so the default is whatever
        // the struct or variable held before the call.
        if (const auto* k = Find(key)) {
            long long v = 0;
            if (ParseInt(k->value, v))
                out = T(v);
            else
                Error(k->line, std::string(key) + " must be a whole number");
        }
    }
    void Bool(std::string_view key, bool& out) const {
        if (const auto* k = Find(key)) {
            if (k->value == "yes" || k->value == "1")
                out = true;
            else if (k->value == "no" || k->value == "0")
                out = false;
            else
                Error(k->line, std::string(key) + " must be yes or no");
        }
    }
    void Float(std::string_view key, float& out) const {
        // Unlike Int, a malformed value overwrites out with the 0 that FloatOf returns, next to
        // the error it reports.
        if (const auto* k = Find(key)) out = FloatOf(*k, k->value);
    }
    // std::stof throws when the text does not begin with a number or is out of range, and
    // otherwise stops at the first character it can't use. For "1.5x" it uses 3 of 4 characters,
    // so the length test refuses it. Both ways end at the same error below.
    float FloatOf(const SManifestKey& k, const std::string& text) const {
        try {
            size_t used = 0;
            const float v = std::stof(text, &used);
            if (used == text.size()) return v;
        } catch (...) {
        }
        Error(k.line, "'" + text + "' is not a number");
        return 0;
    }
    void Text(std::string_view key, std::string& out) const {
        if (const auto* k = Find(key)) out = k->value;
    }
    // A key of exactly `count` whole numbers.
    bool Ints(std::string_view key, std::vector<long long>& out, size_t count) const {
        const auto* k = Find(key);
        // A missing key gives false without a message, while a malformed one gives false with a
        // message from IntsOf. Callers that require the key therefore add their own error.
        if (!k) return false;
        return IntsOf(*k, Words(k->value), out, count);
    }
    // Takes the words apart from the key so that a caller can first remove fields that are names.
    // The key then serves just for the line and name in the message.
    bool IntsOf(const SManifestKey& k, const std::vector<std::string>& words,
                std::vector<long long>& out, size_t count) const {
        // Sized by the words found, not by count, so after a false result the contents of out must
        // not be read.
        out.assign(words.size(), 0);
        bool ok = words.size() == count;
        for (size_t i = 0; ok && i < words.size(); ++i)
            ok = ParseInt(words[i], out[i]);
        if (!ok) Error(k.line, k.key + " needs " + std::to_string(count) + " whole numbers");
        return ok;
    }

private:
    // These point into the manifest being read and at the caller's error list.
    const std::string& path_;
    const std::vector<SManifestKey>& keys_;
    std::vector<std::string>& errors_;
    // Mutable because Find and All are const, yet must note what was asked. Readers are handed
    // around as const references.
    mutable std::set<std::string, std::less<>> asked_;
    // Set by Error and never cleared, so one error silences the unknown-key check for the rest of
    // the record.
    mutable bool failed_ = false;
};

// Names of one resource kind, for resolving references.
class CNameTable {
public:
    // Records that fixed_indices.txt places elsewhere are reported by that check alone, so
    // moving one gives one message rather than a second about the slot it lands on.
    CNameTable(const char* kind, const SManifestFile& file, std::vector<std::string>& errors,
               const std::map<std::string, int>& fixed = {})
        : kind_(kind) {
        std::set<int> indices;
        // True when some record at this index belongs elsewhere by fixed_indices.txt. If that file
        // puts a at 5 but both a and b stand at 7, displaced(7) is true, the double use goes
        // unreported here, and Manifest_CheckFixed gives the one message about a.
        const auto displaced = [&](int index) {
            for (const auto& r : file.records) {
                const auto f = fixed.find(r.name);
                if (r.index == index && f != fixed.end() && f->second != index) return true;
            }
            return false;
        };
        for (const auto& r : file.records) {
            if (!indices.insert(r.index).second && !displaced(r.index))
                errors.push_back(file.path + ":" + std::to_string(r.line) + ": " + kind +
                                 " index " + std::to_string(r.index) + " is used twice");
            // emplace keeps the first entry, so references to a repeated name resolve to the first
            // record that has it.
            if (!names_.emplace(r.name, r.index).second)
                errors.push_back(file.path + ":" + std::to_string(r.line) + ": " + kind + " name " +
                                 r.name + " is used twice");
        }
    }
    // "none" gives -1; an unknown name is an error.
    int Resolve(const CRecordReader& at, int line, const std::string& name) const {
        // Tested before the lookup, so "none" is reserved: a record with that name could not be
        // referred to.
        if (name == "none") return -1;
        const auto found = names_.find(name);
        if (found != names_.end()) return found->second;
        at.Error(line, std::string(kind_) + " " + name + " does not exist");
        // The same value as "none", so that building can go on and collect further errors. The
        // error just added is what tells the two apart.
        return -1;
    }
    // The fallback stands for a missing key alone. A key that says "none" gives -1 whatever the
    // fallback is.
    int ResolveKey(const CRecordReader& at, std::string_view key, int fallback) const {
        const auto* k = at.Find(key);
        return k ? Resolve(at, k->line, k->value) : fallback;
    }
    // Lets a caller test a name without adding an error, as the collision events do to give their
    // own message.
    bool Has(const std::string& name) const { return names_.count(name) != 0; }

private:
    // Holds the pointer and not a copy; the tables here are made with string literals, which live
    // as long as the program.
    const char* kind_;
    std::map<std::string, int> names_;
};

// Event names of the object manifest and the compiled name part of each event type.
struct SEventKind {
    const char* name;
    // Stored as the event's type in the game data, and compared with 4 to find collisions, the one
    // kind that may name an object.
    int type;
    // Becomes part of the function name that Manifest_Build looks up for an event, as in
    // qvs_Object_<object>_Alarm_0, so a change here must match the names in the compiled function
    // list.
    const char* compiled;
};
constexpr SEventKind kEventKinds[] = {
    {"Create", 0, "Create"},
    {"Destroy", 1, "Destroy"},
    {"Alarm", 2, "Alarm"},
    {"Step", 3, "Step"},
    {"Collision", 4, "Collision"},
    {"Keyboard", 5, "Keyboard"},
    {"Mouse", 6, "Mouse"},
    {"Other", 7, "Other"},
    {"Draw", 8, "Draw"},
    {"KeyPress", 9, "KeyPress"},
    {"KeyRelease", 10, "KeyRelease"},
};

// Placeholder art: the bounding box filled in the name's colour, a darker edge, and the frame
// number as a lighter column so frames differ; outside the box stays transparent.
SPackImage PlaceholderFrame(const SPackSprite& s, int frame) {
    SPackImage image;
    image.width = s.width;
    image.height = s.height;
    image.pixels.assign(size_t(s.width) * size_t(s.height), 0);
    const uint32_t fill = Manifest_PlaceholderColour(s.name);
    // Halves each colour channel. The mask drops the bit that the shift carries in from the
    // channel above: 0xffc06040 shifted is 0x7fe03020, masked 0x00603020, and with full alpha
    // 0xff603020.
    const uint32_t edge = 0xff000000u | ((fill >> 1) & 0x007f7f7fu);
    // The clamps matter because Manifest_Build reports a box that leaves the image but still draws
    // the sprite. Without them the pixel index could run outside the buffer.
    for (int y = std::max(0, s.bboxTop); y <= std::min(s.height - 1, s.bboxBottom); ++y) {
        for (int x = std::max(0, s.bboxLeft); x <= std::min(s.width - 1, s.bboxRight); ++x) {
            const bool border =
                x == s.bboxLeft || x == s.bboxRight || y == s.bboxTop || y == s.bboxBottom;
            // Frame 0 marks the column right of the left edge, and frame 16 marks it again, since
            // the position repeats after 16 frames. A single frame gets no marker, and in a narrow
            // box the border wins over it.
            const bool marker = s.frames.size() > 1 && x == s.bboxLeft + 1 + frame % 16;
            image.pixels[size_t(y) * size_t(s.width) + size_t(x)] = border   ? edge
                                                                    : marker ? 0xffffffffu
                                                                             : fill;
        }
    }
    return image;
}

// A sound's "synth = ..." line, rendered into its WAV at the rate the game's sounds use and
// brought to the level of its kind in the mix.
bool ParseSynth(const CRecordReader& r, const SManifestKey& k, const std::string& kind,
                std::vector<uint8_t>& wav) {
    // The same rate goes to the renderer and to the WAV writer. If they differed, the sound would
    // play at the wrong speed and pitch.
    constexpr int kRate = 22050;
    SSynthSound sound;
    std::string error;
    if (!Synth_Parse(k.value, sound, error)) {
        r.Error(k.line, "synth: " + error);
        return false;
    }
    // The kind comes from the record's mix key, not from the synth line. It is tested before the
    // rendering, and the message is placed on the synth line because that is the key at hand.
    if (!SoundMix_KindLevel(kind)) {
        r.Error(k.line, "mix: '" + kind + "' is no kind of sound in the mix");
        return false;
    }
    wav = Synth_Wav(SoundMix_Render(sound, kind, kRate), kRate);
    return true;
}

// ok tells whether the file could be opened, which the bytes alone can't: an empty file and an
// unreadable one both give an empty vector.
std::vector<uint8_t> ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// A skeletal sprite's files: name.json, name.atlas beside it, and the page image that the
// atlas's first line names, all inside the data folder.
void LoadSkeletonArt(const std::string& root, const CRecordReader& r, SPackSprite& s) {
    // Used without a null test, so this must be called only for a record that has the skeleton
    // key, as Manifest_Build makes sure.
    const auto* key = r.Find("skeleton");
    const std::string& json = key->value;
    // A test on the text alone: no empty name, no leading slash and no ".." anywhere, which also
    // refuses a harmless name such as "a..b.json".
    const auto inside = [](const std::string& name) {
        return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos;
    };
    // At least six characters means that something stands before ".json", and the size test comes
    // first so that size() - 5 can't wrap around.
    if (!inside(json) || json.size() < 6 || json.compare(json.size() - 5, 5, ".json") != 0) {
        r.Error(key->line, "skeleton = a .json file inside the data folder");
        return;
    }
    bool ok = false;
    // Filled locally and moved into the sprite as the last step, so a failed read leaves the
    // sprite's skeleton as it was.
    SPackSkeleton k;
    const auto text = ReadFile(root + "/" + json, ok);
    if (!ok) return r.Error(key->line, "cannot read " + json);
    k.skeletonText.assign(text.begin(), text.end());
    // The last five characters are known to be ".json" here, so "hero/run.json" gives
    // "hero/run.atlas".
    const std::string atlas = json.substr(0, json.size() - 5) + ".atlas";
    const auto atlasText = ReadFile(root + "/" + atlas, ok);
    if (!ok) return r.Error(key->line, "cannot read " + atlas);
    k.atlasText.assign(atlasText.begin(), atlasText.end());
    // The first non-blank line names the page, beside the atlas.
    std::string page;
    // Blank lines trim to nothing and the loop goes on. If the whole text is blank, page stays
    // empty and the inside test below refuses it.
    for (size_t at = 0; at < k.atlasText.size() && page.empty();) {
        size_t end = k.atlasText.find('\n', at);
        if (end == std::string::npos) end = k.atlasText.size();
        page = std::string(Manifest_Trim(std::string_view(k.atlasText).substr(at, end - at)));
        at = end + 1;
    }
    const size_t slash = atlas.find_last_of('/');
    // Keeps the trailing slash, so for "hero/run.atlas" the folder is "hero/" and a page run.png
    // is read from hero/run.png below the root. Without a slash the folder is empty.
    const std::string folder = slash == std::string::npos ? "" : atlas.substr(0, slash + 1);
    // The page name comes from the atlas's contents, not from the manifest, so it has to pass the
    // same path test as the skeleton's name.
    if (!inside(page)) return r.Error(key->line, "cannot read the atlas page " + page);
    const auto png = ReadFile(root + "/" + folder + page, ok);
    if (!ok || !Png_Decode(png, k.page))
        return r.Error(key->line, "cannot read the atlas page " + page);
    s.skeleton = std::move(k);
}

// A strip of frames side by side must be exactly frames x width by height.
void LoadSpriteArt(const std::string& root, const CRecordReader& r, SPackSprite& s,
                   int frameCount) {
    // A sprite font's frames: one character each, counting from the one given.
    if (r.Find("glyphs")) {
        // Comes before the image key, so a record with both takes its frames from the pixel font.
        // With glyphs = 48 and ten frames, the characters are 48 to 57, the digits.
        int first = 0;
        r.Int("glyphs", first);
        for (int f = 0; f < frameCount; ++f)
            s.frames.push_back(PixelFont_Glyph(first + f, s.width, s.height));
        return;
    }
    const auto* imageKey = r.Find("image");
    if (!imageKey) {
        // Without art of its own the sprite still gets its full number of frames, so the data is
        // complete and the art files can replace them later.
        for (int f = 0; f < frameCount; ++f)
            s.frames.push_back(PlaceholderFrame(s, f));
        return;
    }
    bool ok = false;
    const auto file = ReadFile(root + "/" + imageKey->value, ok);
    SPackImage strip;
    if (!ok || !Png_Decode(file, strip)) {
        r.Error(imageKey->line, "cannot read the PNG " + imageKey->value);
        return;
    }
    // The exact match keeps the copy below inside the strip. Four frames of 32x16 need a strip of
    // 128x16; 130x16 is refused rather than cut.
    if (strip.width != s.width * frameCount || strip.height != s.height) {
        r.Error(imageKey->line,
                "sprite " + s.name + ": " + imageKey->value + " is " + std::to_string(strip.width) +
                    "x" + std::to_string(strip.height) + ", its " + std::to_string(frameCount) +
                    " frames need " + std::to_string(s.width * frameCount) + "x" +
                    std::to_string(s.height));
        return;
    }
    // Frame f starts at column f times the width, so with a width of 32 frame 2 begins at column
    // 64. Pixels are appended row by row, the layout that PlaceholderFrame also produces.
    for (int f = 0; f < frameCount; ++f) {
        SPackImage frame;
        frame.width = s.width;
        frame.height = s.height;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                frame.pixels.push_back(
                    strip.pixels[size_t(y) * size_t(strip.width) + size_t(f * s.width + x)]);
        s.frames.push_back(std::move(frame));
    }
}

}  // namespace

// Returns a view into the text given, so that text must outlive the result. The carriage return
// counts as blank, which lets files with Windows line ends parse alike; the line feed does not, as
// callers split on it.
std::string_view Manifest_Trim(std::string_view text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

uint32_t Manifest_PlaceholderColour(const std::string& name) {
    // A 32-bit FNV-1a hash, so a name gets the same colour on each run and platform.
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // Full alpha, and the 0x40 bit set in each channel: no channel falls below 64, so the fill
    // can't be black and its halved edge stays at 32 or more.
    return 0xff000000u | (hash & 0x00ffffffu) | 0x00404040u;
}

SManifestFile Manifest_Parse(const std::string& path, std::string_view text,
                             std::vector<std::string>& errors) {
    SManifestFile file;
    file.path = path;
    int lineNumber = 0;
    size_t start = 0;
    // A bad line adds an error and is dropped while parsing goes on, so one run reports the faults
    // of the whole text. A last line without a line feed is read like the others.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Manifest_Trim(text.substr(start, end - start));
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that numbers in messages match
        // the file as an editor shows it.
        ++lineNumber;
        // A # starts a comment at the beginning of a line alone; later in a line it is part of the
        // value.
        if (line.empty() || line[0] == '#') continue;
        const auto error = [&](const std::string& m) {
            errors.push_back(path + ":" + std::to_string(lineNumber) + ": " + m);
        };
        if (line[0] == '[') {
            const auto words = Words(line.substr(1, line.find(']') - 1));
            // The limit of 1000000 tested below keeps the later cast to int in range, and the test
            // against negative values leaves -1 free to mean "no resource" elsewhere.
            long long index = -1;
            if (line.back() != ']' || words.size() != 2 || !ParseInt(words[0], index) ||
                index < 0 || index > 1000000) {
                error("a record starts with [index name]");
                continue;
            }
            file.records.push_back({int(index), words[1], lineNumber, {}});
            continue;
        }
        // The first equals sign divides the line, so a value may contain more of them: "constant =
        // A x=1" has the key constant and the value "A x=1".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            error("expected key = value");
            continue;
        }
        // Keys that stand before the first record go to topKeys. The header, the options and the
        // fixed indices are read from there, the resource kinds from the records.
        SManifestKey key{std::string(Manifest_Trim(line.substr(0, equals))),
                         std::string(Manifest_Trim(line.substr(equals + 1))), lineNumber};
        (file.records.empty() ? file.topKeys : file.records.back().keys).push_back(key);
    }
    return file;
}

SManifestSet Manifest_ReadFolder(const std::string& folder, std::vector<std::string>& errors,
                                 const std::string& codeList) {
    SManifestSet set;
    set.root = folder;
    // A file that can't be opened is parsed as empty text and adds no error, so a folder may leave
    // out manifests it has no use for. The path is still set, as later messages quote it.
    const auto read = [&](const char* name, SManifestFile& out) {
        const std::string path = folder + "/" + name;
        bool ok = false;
        const auto bytes = ReadFile(path, ok);
        out = Manifest_Parse(
            path,
            ok ? std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())
               : std::string_view(),
            errors);
        out.path = path;
    };
    read("header.txt", set.header);
    read("options.txt", set.options);
    if (codeList.empty()) {
        read("code.txt", set.code);
    } else {
        // A list given by the caller takes the place of code.txt in the folder. Unlike the
        // manifests, it must be readable, or an error is added.
        bool ok = false;
        const auto bytes = ReadFile(codeList, ok);
        if (!ok) errors.push_back(codeList + ": cannot read the code list");
        set.code = Manifest_Parse(
            codeList, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
            errors);
    }
    read("fixed_indices.txt", set.fixed);
    read("sprites.txt", set.sprites);
    read("backgrounds.txt", set.backgrounds);
    read("fonts.txt", set.fonts);
    read("objects.txt", set.objects);
    read("rooms.txt", set.rooms);
    read("sounds.txt", set.sounds);
    read("scripts.txt", set.scripts);
    read("timelines.txt", set.timelines);
    read("extensions.txt", set.extensions);
    set.art = Art_ReadFolder(folder + "/art", errors);
    return set;
}

namespace {

// The fixed indices of one kind, by name.
std::map<std::string, int> FixedOfKind(const SManifestSet& set, std::string_view kind) {
    std::map<std::string, int> fixed;
    // Lines that don't parse are passed over without a message here, because Manifest_CheckFixed
    // reports them.
    for (const auto& k : set.fixed.topKeys) {
        const auto words = Words(k.value);
        long long index = 0;
        if (k.key == kind && words.size() == 2 && ParseInt(words[0], index))
            fixed.emplace(words[1], int(index));
    }
    return fixed;
}

}  // namespace

// Gives a pointer into the set, valid as long as the set is. An unknown kind gives null, which the
// caller must test; extensions and compiled functions have no kind here.
const SManifestFile* Manifest_FileOfKind(const SManifestSet& set, std::string_view kind) {
    if (kind == "object") return &set.objects;
    if (kind == "sprite") return &set.sprites;
    if (kind == "sound") return &set.sounds;
    if (kind == "background") return &set.backgrounds;
    if (kind == "font") return &set.fonts;
    if (kind == "room") return &set.rooms;
    if (kind == "script") return &set.scripts;
    if (kind == "timeline") return &set.timelines;
    return nullptr;
}

bool Manifest_CheckFixed(const SManifestSet& set, std::vector<std::string>& errors) {
    // The result speaks for errors added by this check, not for those already in the list.
    const size_t before = errors.size();
    for (const auto& k : set.fixed.topKeys) {
        const auto words = Words(k.value);
        long long index = 0;
        const SManifestFile* file = Manifest_FileOfKind(set, k.key);
        const std::string where = set.fixed.path + ":" + std::to_string(k.line) + ": ";
        // A line reads like "sprite = 12 spr_wall". An unknown kind gets the same message as a
        // malformed value, since both leave nothing to compare.
        if (!file || words.size() != 2 || !ParseInt(words[0], index)) {
            errors.push_back(where + "a fixed index is kind = index name");
            continue;
        }
        const SManifestRecord* found = nullptr;
        for (const auto& r : file->records)
            if (r.name == words[1]) found = &r;
        if (!found) {
            // A missing record has no line of its own, so the message points into the fixed index
            // file.
            errors.push_back(where + k.key + " " + words[1] + " does not exist; the game's code " +
                             "uses it as " + words[0]);
        } else if (found->index != index) {
            // The record exists but at another index, so the message points at the line where it
            // stands in its own manifest.
            errors.push_back(file->path + ":" + std::to_string(found->line) + ": " + k.key + " " +
                             words[1] + " is at " + std::to_string(found->index) +
                             "; the game's code uses it as " + words[0]);
        }
    }
    return errors.size() == before;
}

// Resolves names to indices and fills game, in an order that counts: name tables first, the header
// before the rooms that compare ids with it, and sprites and backgrounds before the art that
// replaces their pictures. Errors are collected rather than ending the work, so game may be partly
// filled and is usable only when the result is true.
bool Manifest_Build(const SManifestSet& set, SPackGame& game, std::vector<std::string>& errors,
                    SArtBook* book) {
    const size_t errorsBefore = errors.size();
    // The result can be ignored, as the errors it adds are counted by the return at the end.
    Manifest_CheckFixed(set, errors);
    // The tables are complete before any record is read, so a record may refer to one further down
    // or in another file, as an object does to its parent.
    const CNameTable sprites("sprite", set.sprites, errors, FixedOfKind(set, "sprite"));
    const CNameTable backgrounds("background", set.backgrounds, errors,
                                 FixedOfKind(set, "background"));
    const CNameTable fonts("font", set.fonts, errors, FixedOfKind(set, "font"));
    const CNameTable objects("object", set.objects, errors, FixedOfKind(set, "object"));
    const CNameTable rooms("room", set.rooms, errors, FixedOfKind(set, "room"));
    const CNameTable code("compiled function", set.code, errors);

    // The compiled-code table has no gaps: a code index is a position in it.
    {
        std::set<int> used;
        for (const auto& r : set.code.records) {
            // Nothing is asked of this reader, so its destructor reports whatever key a code
            // record has.
            const CRecordReader keys(set.code.path, r.keys, errors);  // code records have none
            used.insert(r.index);
        }
        // Goes up to the highest index used, so indices 0, 1 and 3 give one error for 2. The empty
        // test comes first because an empty set has no last element to read.
        for (int k = 0; !used.empty() && k <= *used.rbegin(); ++k) {
            if (!used.count(k))
                errors.push_back(set.code.path + ": compiled function index " + std::to_string(k) +
                                 " is missing");
        }
    }
    const auto codeIndex = [&](const CRecordReader& r, int line, const std::string& name) {
        return code.Resolve(r, line, name);
    };

    // Header.
    {
        const CRecordReader r(set.header.path, set.header.topKeys, errors);
        SPackHeader& h = game.header;
        int version = h.formatVersion, debugFlags = h.debugFlags;
        r.Int("format_version", version);
        r.Int("debug_flags", debugFlags);
        h.formatVersion = uint8_t(version);
        h.debugFlags = uint8_t(debugFlags);
        r.Text("file_name", h.fileName);
        r.Text("config_name", h.configName);
        r.Text("game_name", h.gameName);
        r.Text("display_name", h.displayName);
        // Must be read before the rooms: placed instances are compared with it.
        r.Int("last_instance_id", h.lastInstanceId);
        r.Int("last_tile_id", h.lastTileId);
        r.Int("game_id", h.gameId);
        std::vector<long long> v;
        // A version that is missing or malformed leaves the four default parts untouched instead
        // of replacing some of them.
        if (r.Ints("version", v, 4))
            for (size_t k = 0; k < 4; ++k)
                h.version[k] = int32_t(v[k]);
        if (r.Ints("window_size", v, 2)) {
            h.windowWidth = int32_t(v[0]);
            h.windowHeight = int32_t(v[1]);
        }
        r.Int("info_flags", h.infoFlags);
        r.Int("target_flags", h.targetFlags);
        r.Int("function_classes", h.functionClasses);
        r.Int("steam_app_id", h.steamAppId);
        r.Int("debugger_port", h.debuggerPort);
        if (const auto* k = r.Find("room_order")) {
            // Rooms run in the order written here, not by index. An unknown name still takes a
            // place, as -1, next to its error.
            for (const auto& name : Words(k->value))
                h.roomOrder.push_back(rooms.Resolve(r, k->line, name));
        }
    }
    // Options.
    {
        const CRecordReader r(set.options.path, set.options.topKeys, errors);
        SPackOptions& o = game.options;
        r.Int("flags", o.flags);
        r.Int("window_colour", o.windowColour);
        r.Int("colour_depth", o.colourDepth);
        r.Int("display_size", o.displaySize);
        r.Int("refresh_rate", o.refreshRate);
        for (const auto* k : r.All("constant")) {
            const auto words = Words(k->value);
            if (words.size() < 2) {
                r.Error(k->line, "constant = NAME value text");
                continue;
            }
            // Takes the rest of the line after the name, so inner spaces survive: "constant =
            // LIVES 3 + 1" gives LIVES the text "3 + 1". Manifest_Trim returns a view into the
            // temporary made by substr, so the copy into a string must happen in this same
            // expression.
            const std::string value(
                Manifest_Trim(k->value.substr(k->value.find(words[0]) + words[0].size())));
            o.constants.emplace_back(words[0], value);
        }
    }
    // Sprites.
    std::map<std::string, const char*> otherSource;  // sprites whose pixels come from elsewhere
    for (const auto& rec : set.sprites.records) {
        const CRecordReader r(set.sprites.path, rec.keys, errors);
        SPackSprite s;
        s.index = rec.index;
        s.name = rec.name;
        std::vector<long long> v;
        if (!r.Ints("size", v, 2)) {
            // Besides the message, this marks the record as failed. The keys after size have not
            // been asked for yet, and would otherwise be reported as unknown when the reader goes
            // away.
            r.Error(rec.line, "sprite " + rec.name + " needs size = width height");
            continue;
        }
        s.width = int(v[0]);
        s.height = int(v[1]);
        if (r.Ints("origin", v, 2)) {
            s.originX = int(v[0]);
            s.originY = int(v[1]);
        }
        // Right and bottom are the last column and row inside the box, not one past them: a width
        // of 32 gives 31. An explicit bbox below replaces these.
        s.bboxRight = s.width - 1;
        s.bboxBottom = s.height - 1;
        if (r.Ints("bbox", v, 4)) {
            s.bboxLeft = int(v[0]);
            s.bboxTop = int(v[1]);
            s.bboxRight = int(v[2]);
            s.bboxBottom = int(v[3]);
        }
        int frames = 1;
        r.Int("frames", frames);
        r.Bool("precise", s.precise);
        r.Bool("transparent", s.transparent);
        r.Bool("smooth", s.smooth);
        r.Bool("preload", s.preload);
        r.Bool("separate_masks", s.separateMasks);
        if (const auto* k = r.Find("bbox_mode")) {
            if (k->value == "automatic")
                s.bboxMode = 0;
            else if (k->value == "full")
                s.bboxMode = 1;
            else if (k->value == "manual")
                s.bboxMode = 2;
            else
                r.Error(k->line, "bbox_mode is automatic, full or manual");
        }
        // Every frame goes onto a texture page: at most 2048 square and 64M pixels in all.
        if (s.width <= 0 || s.height <= 0 || s.width > 2048 || s.height > 2048 || frames < 1 ||
            int64_t(frames) * s.width * s.height > (int64_t(1) << 26)) {
            // Stops before any frame is made, so a mistyped count can't ask for huge amounts of
            // memory. The product is taken in 64 bits to avoid overflow: a 2048x2048 sprite may
            // have 16 frames, exactly the limit, and 17 are refused.
            r.Error(rec.line, "sprite " + rec.name + " has a bad size or frame count");
            continue;
        }
        // Reports without leaving the loop, so the art is still loaded and its errors appear in
        // the same run.
        if (s.bboxLeft < 0 || s.bboxTop < 0 || s.bboxLeft > s.bboxRight ||
            s.bboxTop > s.bboxBottom || s.bboxRight >= s.width || s.bboxBottom >= s.height)
            r.Error(rec.line, "sprite " + rec.name + ": its bounding box is not inside " +
                                  std::to_string(s.width) + "x" + std::to_string(s.height));
        // Collisions of a sprite that is not precise never depend on its art.
        s.maskFromBox = !s.precise;
        // Asks for the three keys so that one left unused is not called unknown. A later key
        // overwrites an earlier one, which gives the same precedence as the loading below:
        // skeleton, then glyphs, then image.
        for (const char* key : {"image", "glyphs", "skeleton"})
            if (r.Find(key)) otherSource[rec.name] = key;
        if (r.Find("skeleton"))
            LoadSkeletonArt(set.root, r, s);
        else
            LoadSpriteArt(set.root, r, s, frames);
        game.sprites.push_back(std::move(s));
    }
    // Backgrounds.
    std::set<std::string> otherBackground;  // font sheets, drawn from the pixel font
    for (const auto& rec : set.backgrounds.records) {
        const CRecordReader r(set.backgrounds.path, rec.keys, errors);
        SPackBackground b;
        b.index = rec.index;
        b.name = rec.name;
        std::vector<long long> v;
        // Ints comes first, so v is read only once it is known to hold two numbers. A missing size
        // and an unusable one share this message.
        if (!r.Ints("size", v, 2) || v[0] <= 0 || v[1] <= 0 || v[0] > 2048 || v[1] > 2048) {
            r.Error(rec.line, "background " + rec.name + " needs size = width height");
            continue;
        }
        SPackSprite shape;
        shape.name = rec.name;
        shape.width = int(v[0]);
        shape.height = int(v[1]);
        shape.bboxRight = shape.width - 1;
        shape.bboxBottom = shape.height - 1;
        b.image = PlaceholderFrame(shape, 0);
        if (r.Find("glyphs")) {
            // A font sheet: cells of the pixel font, row by row, from the character given.
            int first = 32;
            r.Int("glyphs", first);
            // The positive tests come before the remainders, which would otherwise divide by zero.
            // Exact division means the cells cover the sheet and leave none of the placeholder
            // showing.
            if (!r.Ints("cell", v, 2) || v[0] <= 0 || v[1] <= 0 || shape.width % v[0] != 0 ||
                shape.height % v[1] != 0) {
                r.Error(rec.line,
                        "background " + rec.name + " needs cell = width height dividing its size");
                continue;
            }
            const int cw = int(v[0]), ch = int(v[1]), columns = shape.width / cw;
            // A 64x32 sheet of 8x8 cells has 8 columns and 32 cells. Cell 10 lies in row 1, column
            // 2, so its top left pixel is at 16, 8, and with a first character of 32 it shows
            // character 42.
            for (int cell = 0; cell < columns * (shape.height / ch); ++cell) {
                const SPackImage glyph = PixelFont_Glyph(first + cell, cw, ch);
                for (int y = 0; y < ch; ++y)
                    for (int x = 0; x < cw; ++x)
                        b.image.pixels[size_t((cell / columns) * ch + y) * size_t(shape.width) +
                                       size_t((cell % columns) * cw + x)] =
                            glyph.pixels[size_t(y) * size_t(cw) + size_t(x)];
            }
            // Noted so that the lookup below can tell the art reader that this picture already has
            // a source.
            otherBackground.insert(rec.name);
        }
        game.backgrounds.push_back(std::move(b));
    }
    // Art: the art files' pictures replace the placeholders.
    {
        // These map names to positions in the game's vectors, not to resource indices. The two
        // differ when indices have gaps or a record was skipped for an error.
        std::map<std::string, size_t> spriteAt, backgroundAt;
        for (size_t k = 0; k < game.sprites.size(); ++k)
            spriteAt.emplace(game.sprites[k].name, k);
        for (size_t k = 0; k < game.backgrounds.size(); ++k)
            backgroundAt.emplace(game.backgrounds[k].name, k);
        // Tells the art reader what a name stands for: the size and frame count of the picture,
        // and the manifest key that already supplies its pixels, or null if none does. An unknown
        // name gives nothing.
        const auto lookup = [&](const std::string& name,
                                bool background) -> std::optional<SArtTarget> {
            if (background) {
                const auto b = backgroundAt.find(name);
                if (b == backgroundAt.end()) return std::nullopt;
                const SPackImage& image = game.backgrounds[b->second].image;
                return SArtTarget{image.width, image.height, 1,
                                  otherBackground.count(name) ? "glyphs" : nullptr};
            }
            const auto found = spriteAt.find(name);
            if (found == spriteAt.end()) return std::nullopt;
            const SPackSprite& s = game.sprites[found->second];
            const auto other = otherSource.find(name);
            return SArtTarget{s.width, s.height, int(s.frames.size()),
                              other == otherSource.end() ? nullptr : other->second};
        };
        SArtBook art = Art_Read(set.art, lookup, errors);
        // at() throws for a name that is not in the maps, so the pieces must carry names that
        // lookup found. The frames are copied, not moved, since the book handed to the caller
        // holds them as well.
        for (const SArtPiece& p : art.pieces) {
            if (p.background)
                game.backgrounds[backgroundAt.at(p.name)].image = p.frames[0];
            else
                game.sprites[spriteAt.at(p.name)].frames = p.frames;
        }
        // Must stay after the loop, because the move empties art. The book is optional, for
        // callers that make no contact sheets.
        if (book) *book = std::move(art);
    }
    // Fonts: glyphs and image made from our pixel font design.
    for (const auto& rec : set.fonts.records) {
        const CRecordReader r(set.fonts.path, rec.keys, errors);
        SPackFont f;
        f.index = rec.index;
        f.name = rec.name;
        r.Text("face", f.face);
        r.Int("size", f.size);
        r.Bool("bold", f.bold);
        r.Bool("italic", f.italic);
        r.Int("charset", f.charset);
        r.Int("antialias", f.antialias);
        std::vector<long long> v;
        // The bounds are checked before the casts to unsigned types below, so a negative number
        // can't turn into a large one.
        if (!r.Ints("range", v, 2) || v[0] < 32 || v[1] > 127 || v[0] > v[1]) {
            r.Error(rec.line, "font " + rec.name + " needs range = first last within 32 127");
            continue;
        }
        f.first = uint16_t(v[0]);
        f.last = uint32_t(v[1]);
        SPixelFontStyle style;
        if (r.Ints("pixel", v, 2)) style.pixelWidth = int(v[0]), style.pixelHeight = int(v[1]);
        // The word tiny changes nothing and is accepted as the name of the default design; other
        // words apart from small are errors.
        if (const auto* k = r.Find("design")) {
            if (k->value == "small")
                style.design = EPixelDesign::kSmall;
            else if (k->value != "tiny")
                r.Error(k->line, "design is tiny or small");
        }
        r.Int("spacing", style.spacing);
        r.Int("top", style.top);
        r.Int("height", style.height);
        // Checked after all the style keys are read and before the font is made, so that
        // PixelFont_Make is not called with a zero or negative cell.
        if (style.pixelWidth < 1 || style.pixelHeight < 1 || style.height < 1 ||
            style.height > 64 || style.pixelWidth > 8) {
            r.Error(rec.line, "font " + rec.name + " has an unusable pixel or height");
            continue;
        }
        PixelFont_Make(f, style);
        game.fonts.push_back(std::move(f));
    }
    (void)fonts;
    // Objects.
    for (const auto& rec : set.objects.records) {
        const CRecordReader r(set.objects.path, rec.keys, errors);
        SPackObject o;
        o.index = rec.index;
        o.name = rec.name;
        o.sprite = sprites.ResolveKey(r, "sprite", -1);
        o.mask = sprites.ResolveKey(r, "mask", -1);
        const int parent = objects.ResolveKey(r, "parent", -1);
        // The data marks "no parent" with -100, unlike sprite and mask, which use -1. A missing
        // key, "none" and an unknown name all end up here.
        o.parent = parent < 0 ? -100 : parent;
        r.Bool("visible", o.visible);
        r.Bool("solid", o.solid);
        r.Bool("persistent", o.persistent);
        r.Int("depth", o.depth);
        // The result is not needed: asking is enough to keep the reader from calling the key
        // unknown.
        r.Find("alias");  // a second name for the header; the data knows one
        for (const auto* k : r.All("event")) {
            const auto words = Words(k->value);
            const SEventKind* kind = nullptr;
            for (const auto& e : kEventKinds)
                if (!words.empty() && words[0] == e.name) kind = &e;
            // An event line without words leaves kind null, so it is refused here together with
            // unknown kinds and surplus words.
            if (!kind || words.size() > 2) {
                r.Error(k->line, "event = Kind [number or object]");
                continue;
            }
            // An event without a number has number 0, so Create on an object obj_a is bound to
            // qvs_Object_obj_a_Create_0.
            long long number = 0;
            if (words.size() == 2 && !ParseInt(words[1], number)) {
                // A collision names its partner object.
                if (kind->type != 4 || !objects.Has(words[1])) {
                    r.Error(k->line, "event number " + words[1] + " does not resolve");
                    continue;
                }
                number = objects.Resolve(r, k->line, words[1]);
            }
            // Built from the resolved number, not from the text: "Collision obj_wall" with
            // obj_wall at index 3 looks for a name ending in _Collision_3, and "Alarm 0x2" for one
            // ending in _Alarm_2. Moving an object to another index therefore changes the function
            // names its collisions need.
            const std::string compiled =
                "qvs_Object_" + rec.name + "_" + kind->compiled + "_" + std::to_string(number);
            o.events.push_back({kind->type, int(number), codeIndex(r, k->line, compiled)});
        }
        game.objects.push_back(std::move(o));
    }
    // Rooms.
    for (const auto& rec : set.rooms.records) {
        const CRecordReader r(set.rooms.path, rec.keys, errors);
        SPackRoom room;
        room.index = rec.index;
        room.name = rec.name;
        std::vector<long long> v;
        if (r.Ints("size", v, 2)) {
            room.width = int32_t(v[0]);
            room.height = int32_t(v[1]);
        }
        r.Int("speed", room.speed);
        r.Bool("persistent", room.persistent);
        r.Int("colour", room.colour);
        r.Bool("show_colour", room.showColour);
        r.Text("caption", room.caption);
        if (const auto* k = r.Find("creation_code"))
            room.creationCode = codeIndex(r, k->line, k->value);
        bool viewsEnabled = false, clearWithViews = false, noClearBeforeDraw = false;
        r.Bool("views_enabled", viewsEnabled);
        r.Bool("clear_with_views", clearWithViews);
        r.Bool("no_clear_before_draw", noClearBeforeDraw);
        // Packs the three settings into one bit each, so views_enabled together with
        // no_clear_before_draw gives 1 + 4 = 5.
        room.flags =
            (viewsEnabled ? 1u : 0u) | (clearWithViews ? 2u : 0u) | (noClearBeforeDraw ? 4u : 0u);
        r.Bool("physics", room.physicsWorld);
        if (const auto* k = r.Find("gravity")) {
            const auto words = Words(k->value);
            if (words.size() == 2) {
                room.gravityX = r.FloatOf(*k, words[0]);
                room.gravityY = r.FloatOf(*k, words[1]);
            } else {
                r.Error(k->line, "gravity = x y");
            }
        }
        for (const auto* k : r.All("view")) {
            // view = slot visible xview yview wview hview xport yport wport hport hborder
            //        vborder hspeed vspeed follow
            auto words = Words(k->value);
            if (words.size() != 15) {
                r.Error(k->line, "view needs 15 fields");
                continue;
            }
            // The followed object is the one field that is a name. It is resolved and taken off
            // the end, so the 14 fields left can be read as numbers; "none" gives -1.
            const int follow = objects.Resolve(r, k->line, words[14]);
            words.pop_back();
            if (!r.IntsOf(*k, words, v, 14) || v[0] < 0 || v[0] > 7) continue;
            SPackView& view = room.views[size_t(v[0])];
            // v[0] was the slot, so the fields start at v[1], in the order of the comment above. A
            // later line for the same slot replaces the earlier one.
            view = {v[1] != 0,      int32_t(v[2]),  int32_t(v[3]),  int32_t(v[4]), int32_t(v[5]),
                    int32_t(v[6]),  int32_t(v[7]),  int32_t(v[8]),  int32_t(v[9]), int32_t(v[10]),
                    int32_t(v[11]), int32_t(v[12]), int32_t(v[13]), follow};
        }
        for (const auto* k : r.All("background")) {
            // background = slot visible foreground name x y htiled vtiled hspeed vspeed stretch
            auto words = Words(k->value);
            if (words.size() != 11) {
                r.Error(k->line, "background needs 11 fields");
                continue;
            }
            const int index = backgrounds.Resolve(r, k->line, words[3]);
            // Once the name is taken out, the fields behind it move up by one: v[3] is x, though x
            // was the fifth word of the line.
            words.erase(words.begin() + 3);
            if (!r.IntsOf(*k, words, v, 10) || v[0] < 0 || v[0] > 7) continue;
            room.layers[size_t(v[0])] = {v[1] != 0,     v[2] != 0, index,     int32_t(v[3]),
                                         int32_t(v[4]), v[5] != 0, v[6] != 0, int32_t(v[7]),
                                         int32_t(v[8]), v[9] != 0};
        }
        for (const auto* k : r.All("instance")) {
            // instance = x y object id [creation code function]
            const auto words = Words(k->value);
            if (words.size() < 4 || words.size() > 5) {
                r.Error(k->line, "instance = x y object id [creation code]");
                continue;
            }
            SPackInstance instance;
            // "none" resolves to -1 and passes the test for object 0 below, which is aimed at
            // index 0 alone.
            instance.object = objects.Resolve(r, k->line, words[2]);
            // The game's code lets 0 stand for "no object" (a failed player search), so an
            // instance of object 0 would answer reads meant for nobody.
            if (instance.object == 0)
                r.Error(k->line, "object 0 is the game's \"no object\"; no room places it");
            // Picks out the numeric fields around the object name, so the id ends up in v[2]: "64
            // 96 obj_a 100001" gives 64, 96 and 100001.
            std::vector<std::string> numbers = {words[0], words[1], words[3]};
            if (!r.IntsOf(*k, numbers, v, 3)) continue;
            instance.x = int32_t(v[0]);
            instance.y = int32_t(v[1]);
            instance.id = int32_t(v[2]);
            // Instances made while the game runs are numbered from the header's last id on, so
            // a placed id above it would be handed out again.
            if (instance.id > game.header.lastInstanceId)
                r.Error(k->line, "instance id " + std::to_string(instance.id) +
                                     " is above the header's last_instance_id " +
                                     std::to_string(game.header.lastInstanceId));
            // Without a fifth word the creation code keeps the default of the struct, as instances
            // need none.
            if (words.size() == 5) instance.creationCode = codeIndex(r, k->line, words[4]);
            room.instances.push_back(instance);
        }
        for (const auto* k : r.All("tile")) {
            // tile = x y background left top width height depth id
            auto words = Words(k->value);
            if (words.size() != 9) {
                r.Error(k->line, "tile needs 9 fields");
                continue;
            }
            SPackTile tile;
            tile.background = backgrounds.Resolve(r, k->line, words[2]);
            // With the background name removed, v[2] is left, and the other fields follow in the
            // order of the comment above.
            words.erase(words.begin() + 2);
            if (!r.IntsOf(*k, words, v, 8)) continue;
            tile.x = int32_t(v[0]);
            tile.y = int32_t(v[1]);
            tile.left = int32_t(v[2]);
            tile.top = int32_t(v[3]);
            tile.width = int32_t(v[4]);
            tile.height = int32_t(v[5]);
            tile.depth = int32_t(v[6]);
            tile.id = int32_t(v[7]);
            room.tiles.push_back(tile);
        }
        game.rooms.push_back(std::move(room));
    }
    // Sounds.
    {
        // Made for the duplicate checks in its constructor; nothing below looks a sound up by
        // name. The tables for scripts and timelines serve the same end.
        CNameTable names("sound", set.sounds, errors, FixedOfKind(set, "sound"));
        for (const auto& rec : set.sounds.records) {
            const CRecordReader r(set.sounds.path, rec.keys, errors);
            SPackSound s;
            s.index = rec.index;
            s.name = rec.name;
            r.Int("kind", s.kind);
            r.Text("type", s.fileType);
            r.Text("file", s.fileName);
            r.Float("volume", s.volume);
            r.Float("pan", s.pan);
            r.Int("group", s.group);
            // Read outside the synth branch, so that the key counts as asked for in a sound that
            // takes its audio from a file.
            std::string mixKind;
            r.Text("mix", mixKind);
            // synth wins over data. A sound with both never has data asked for, so unless the
            // record already failed, the reader reports data as an unknown key.
            if (const auto* k = r.Find("synth")) {
                std::vector<uint8_t> wav;
                if (ParseSynth(r, *k, mixKind, wav)) {
                    // The position that the next push gives the audio, so it must be taken before
                    // that push. Sounds without audio of their own take no place, which is why
                    // this differs from the sound's index.
                    s.audioIndex = int32_t(game.audio.size());
                    game.audio.push_back(std::move(wav));
                }
            } else if (const auto* k = r.Find("data")) {
                bool ok = false;
                auto bytes = ReadFile(set.root + "/" + k->value, ok);
                if (!ok) {
                    r.Error(k->line, "cannot read " + k->value);
                } else {
                    s.audioIndex = int32_t(game.audio.size());
                    game.audio.push_back(std::move(bytes));
                }
            }
            game.sounds.push_back(std::move(s));
        }
    }
    // Scripts: bound to qvs_Script_<name> unless another function is named.
    {
        CNameTable names("script", set.scripts, errors, FixedOfKind(set, "script"));
        for (const auto& rec : set.scripts.records) {
            const CRecordReader r(set.scripts.path, rec.keys, errors);
            // A script named spawn is looked up as qvs_Script_spawn; a code key replaces the whole
            // name, prefix included.
            std::string function = "qvs_Script_" + rec.name;
            r.Text("code", function);
            // "none" holds the slot for a script whose package has not landed.
            const int index = function == "none" ? -1 : codeIndex(r, rec.line, function);
            game.scripts.push_back({rec.index, rec.name, index});
        }
    }
    // Timelines: moment = step function, steps strictly ascending.
    {
        CNameTable names("timeline", set.timelines, errors);
        for (const auto& rec : set.timelines.records) {
            const CRecordReader r(set.timelines.path, rec.keys, errors);
            SPackTimeline t;
            t.index = rec.index;
            t.name = rec.name;
            for (const auto* k : r.All("moment")) {
                const auto words = Words(k->value);
                long long step = 0;
                if (words.size() != 2 || !ParseInt(words[0], step)) {
                    r.Error(k->line, "moment = step function");
                    continue;
                }
                // Compares with the last moment that was accepted. With steps 10, 5, 20, the 5 is
                // refused and not stored, so 20 is measured against 10 and passes.
                if (!t.moments.empty() && step <= t.moments.back().step) {
                    r.Error(k->line, "timeline " + rec.name + ": step " + words[0] +
                                         (step == t.moments.back().step ? " is repeated"
                                                                        : " is out of order"));
                    continue;
                }
                t.moments.push_back({int32_t(step), codeIndex(r, k->line, words[1])});
            }
            game.timelines.push_back(std::move(t));
        }
    }
    // Extensions: packages with their files (no functions).
    for (const auto& rec : set.extensions.records) {
        const CRecordReader r(set.extensions.path, rec.keys, errors);
        SPackExtension p;
        p.index = rec.index;
        p.name = rec.name;
        for (const auto* k : r.All("file")) {
            const auto words = Words(k->value);
            long long kind = 0;
            // Both fields are single words, so a file name with a space in it gives three words
            // and is refused.
            if (words.size() != 2 || !ParseInt(words[1], kind)) {
                r.Error(k->line, "file = name kind");
                continue;
            }
            p.files.push_back({words[0], "", "", int32_t(kind), {}});
        }
        game.extensions.push_back(std::move(p));
    }
    // The record readers were local to the blocks and loops above, so their destructors have run
    // and unknown keys are counted too. Errors from before the call don't count, so the caller has
    // to look at the list as well.
    return errors.size() == errorsBefore;
}
