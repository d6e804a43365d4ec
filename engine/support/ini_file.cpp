// Ini parsing, lookup, changes and the written-back text.
#include "engine/support/ini_file.h"

#include <climits>
#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"

namespace {

// Parses ini text into sections of key and value pairs and answers lookups, changes and the
// written text from that memory. Read and OpenForScript load bytes and hand them to Parse, which
// replaces the old sections. Lookups and BuildText walk the vectors from the back, so of two equal
// names the one parsed or added later is found. Changing calls set the dirty mark, and Flush
// writes only for an object made by OpenForScript. Found records point into the vectors, so adding
// or removing sections or keys can make such pointers invalid.
bool IsSpaceOrComment(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '#' || c == ';';
}

// One pass over the text; positions never pass its end.
class CIniParser {
public:
    explicit CIniParser(std::string_view text) : text_(text) {
        // Skips a UTF-8 byte order mark. Left in place, it would hide a comment at the very start
        // from SkipSpace, and a '[' inside that comment would open a section.
        if (text_.size() >= 3 && text_.substr(0, 3) == "\xef\xbb\xbf") pos_ = 3;
    }

    // Keys before the first section header are dropped. Each round of the loop moves on: ParseKey
    // gives a key, passes an '=' without a value, reaches the end or stops at a '[', which
    // ParseSection then consumes. A header that never closes ends the parse but keeps what was
    // collected. A repeated section name makes a second entry; the two are not merged.
    void Run(std::vector<IniFile::SSection>& sections) {
        std::optional<std::string> name = ParseSection();
        if (!name) return;
        sections.push_back({std::move(*name), {}});
        while (pos_ < text_.size()) {
            if (std::optional<IniFile::SKey> key = ParseKey()) {
                sections.back().keys.push_back(std::move(*key));
                continue;
            }
            if (pos_ < text_.size() && text_[pos_] == '[') {
                name = ParseSection();
                if (!name) return;
                sections.push_back({std::move(*name), {}});
            }
        }
    }

private:
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Must not be called at the end of the text; callers test AtEnd first.
    char Here() const { return text_[pos_]; }

    // Stops on the line break without passing it, so the caller decides whether it is counted.
    void SkipToLineEnd() {
        while (!AtEnd() && Here() != '\r' && Here() != '\n')
            ++pos_;
    }

    // Blanks and comments; a comment runs to its line end, which is passed and counted.
    void SkipSpace() {
        while (!AtEnd() && IsSpaceOrComment(Here())) {
            if (Here() == '#' || Here() == ';') {
                SkipToLineEnd();
                ++line_;
                if (!AtEnd()) ++pos_;
            } else {
                if (Here() == '\n') ++line_;
                ++pos_;
            }
        }
    }

    // Anything before the next '[' is passed over; the name is kept exactly, blanks and all.
    std::optional<std::string> ParseSection() {
        SkipSpace();
        // SkipSpace has already passed leading comments, so a '[' inside one of them is not taken
        // for a header.
        const size_t open = text_.find('[', pos_);
        if (open == std::string_view::npos) {
            pos_ = text_.size();
            return std::nullopt;
        }
        const size_t close = text_.find(']', open + 1);
        if (close == std::string_view::npos) {
            pos_ = text_.size();
            return std::nullopt;
        }
        pos_ = close + 1;
        return std::string(text_.substr(open + 1, close - open - 1));
    }

    std::optional<IniFile::SKey> ParseKey() {
        SkipSpace();
        if (AtEnd() || Here() == '[') return std::nullopt;
        // The key runs to the next '=', over line ends: a line without '=' joins the next.
        const size_t equals = text_.find('=', pos_);
        if (equals == std::string_view::npos) {
            pos_ = text_.size();
            return std::nullopt;
        }
        size_t keyEnd = equals;
        // Trims blanks before the '=', so "width = 640" has the key "width". The pos_ bound stops
        // the loop when nothing stands before the '=', which leaves an empty name.
        while (keyEnd > pos_ && IsSpaceOrComment(text_[keyEnd - 1]))
            --keyEnd;
        IniFile::SKey key{std::string(text_.substr(pos_, keyEnd - pos_)), {}};
        // Taken before SkipSpace, which may cross line ends. In "a=" followed by a line "b=2", the
        // skip raises line_ by one, "a" is dropped, and pos_ already stands at "b" for the next
        // call.
        const int lineOfKey = line_;
        pos_ = equals + 1;
        SkipSpace();
        // A value must stand on its key's line.
        if (line_ != lineOfKey) return std::nullopt;
        char quote = 0;
        if (!AtEnd() && (Here() == '"' || Here() == '\'')) {
            quote = Here();
            ++pos_;
        }
        const size_t start = pos_;
        while (!AtEnd() && Here() != '\r' && Here() != '\n') {
            // A quoted value ends only at the same kind of quote or at the line end, so it may
            // hold '#' and ';'. An unquoted one ends at a comment: "640 ; px" stops at the ';' and
            // is trimmed to "640" below. There are no escapes.
            if (quote ? Here() == quote : (Here() == '#' || Here() == ';')) break;
            ++pos_;
        }
        size_t end = pos_;
        while (end > start && (text_[end - 1] == ' ' || text_[end - 1] == '\t'))
            --end;
        key.value = std::string(text_.substr(start, end - start));
        if (quote && !AtEnd() && Here() == quote) {
            ++pos_;
            // Whatever follows the closing quote on the line is ignored; otherwise it would be
            // read as the start of the next key.
            SkipToLineEnd();
        }
        return key;
    }

    // Only a view: the text must outlive the parser. The names and values handed out are copies.
    std::string_view text_;
    size_t pos_ = 0;
    // Compared for equality only, not a true line number: a comment ended by "\r\n" counts twice,
    // once in the comment branch and once for the '\n'.
    int line_ = 0;
};

}  // namespace

IniFile::IniFile(const std::string& fileName, bool readNow) : file_name_(fileName) {
    if (readNow) Read();
}

// Gives an object even when no file is found; it is then empty. The save_area_file_ mark is what
// later lets Flush write, also when the contents came from the program folder.
std::unique_ptr<IniFile> IniFile::OpenForScript(const std::string& name) {
    auto ini = std::make_unique<IniFile>();
    ini->file_name_ = name;
    ini->save_area_file_ = true;
    if (const auto bytes = LoadSave_ReadSaveOrProgramFile(name.c_str()))
        ini->Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return ini;
}

bool IniFile::Read() {
    const auto bytes = LoadSave_ReadWholeFile(file_name_);
    // A failed read leaves the sections as they were.
    if (!bytes) return false;
    const std::string text(bytes->begin(), bytes->end());
    RunnerConsole().Output("%s file contents: %s\n", file_name_.c_str(), text.c_str());
    Parse(text);
    return true;
}

void IniFile::Parse(std::string_view text) {
    // Run only appends, so the old sections must go first. The dirty mark is left alone.
    sections_.clear();
    CIniParser(text).Run(sections_);
}

const IniFile::SSection* IniFile::FindSection(std::string_view name) const {
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
        if (s->name == name) return &*s;
    }
    return nullptr;
}

IniFile::SSection* IniFile::FindSectionMutable(std::string_view name) {
    return const_cast<SSection*>(std::as_const(*this).FindSection(name));
}

const IniFile::SKey* IniFile::FindKey(std::string_view section, std::string_view key) const {
    const SSection* s = FindSection(section);
    if (!s) return nullptr;
    for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k) {
        if (k->name == key) return &*k;
    }
    return nullptr;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const SKey* found = FindKey(section, key);
    if (!found) return defaultValue;
    // Text that does not start with a number gives 0, not the default: "12abc" gives 12, "abc"
    // gives 0. The wide type lets the clamp see large values: "3000000000" gives 2147483647.
    const long long value = std::strtoll(found->value.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const {
    const SKey* found = FindKey(section, key);
    return found ? found->value : defaultValue;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Set before the command test so that the "NOW" flush below really writes; Flush skips a file
    // that is not dirty.
    dirty_ = true;
    if (section == "SYSTEM_COMMAND") {
        if (key == "INI_FILE_FLUSH" && value == "NOW") Flush();
        return true;
    }
    if (const SKey* found = FindKey(section, key)) {
        // Changed in place, so the key keeps its position in the section.
        const_cast<SKey*>(found)->value = std::string(value);
        return true;
    }
    SSection* s = FindSectionMutable(section);
    if (!s) {
        sections_.push_back({std::string(section), {}});
        // Taken again after push_back, which may have moved the whole vector.
        s = &sections_.back();
    }
    // Added at the back, which makes it the first key written for its section.
    s->keys.push_back({std::string(key), std::string(value)});
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    dirty_ = true;
    SSection* s = FindSectionMutable(section);
    const SKey* found = FindKey(section, key);
    if (!s || !found) return false;
    // The pointer difference is a valid index because FindKey searches the same section that
    // FindSectionMutable returned, the last one with that name.
    s->keys.erase(s->keys.begin() + (found - s->keys.data()));
    return true;
}

// Removes only the last section with the name; an earlier one with the same name is what lookups
// find from then on. The file counts as changed even when nothing was removed.
bool IniFile::DeleteSection(std::string_view name) {
    dirty_ = true;
    const SSection* s = FindSection(name);
    if (!s) return false;
    sections_.erase(sections_.begin() + (s - sections_.data()));
    return true;
}

std::string IniFile::BuildText() const {
    std::string text;
    // Walks backwards: sections parsed as a, b are written as b, a, and the keys within each are
    // turned round likewise.
    for (auto s = sections_.rbegin(); s != sections_.rend(); ++s) {
        text += "[" + s->name + "]\r\n";
        for (auto k = s->keys.rbegin(); k != s->keys.rend(); ++k) {
            // A value holding a double quote would end at it when read back; single quotes
            // keep it whole (the reader takes either), unless it holds both kinds.
            const bool single =
                k->value.find('"') != std::string::npos && k->value.find('\'') == std::string::npos;
            const char* quote = single ? "'" : "\"";
            text += k->name + "=" + quote + k->value + quote + "\r\n";
        }
    }
    return text;
}

std::string IniFile::Flush() {
    // Built even when nothing will be written, because the caller gets the text: ini_close returns
    // it, which is how contents opened from a string come back out.
    std::string text = BuildText();
    if (dirty_ && save_area_file_ && !file_name_.empty())
        LoadSave_WriteSaveFile(file_name_.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                               text.size());
    dirty_ = false;
    return text;
}
