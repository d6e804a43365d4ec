// Ini text held in memory: sections of key and value pairs, parsed whole, changed in place
// and written back as one text. Names are compared exactly, with case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    struct SKey {
        std::string name;
        std::string value;
    };
    // Keys and sections are kept in the order they were parsed or added; the file's own list
    // order, in which lookups and the written text go, is the reverse: the newest come first.
    struct SSection {
        std::string name;
        std::vector<SKey> keys;
    };

    IniFile() = default;
    // Keeps the name and, when asked, reads and parses the file at that path as given (the
    // loader's "options.ini" beside the game), logging "%s file contents: %s\n". Such a
    // file is never written back.
    IniFile(const std::string& fileName, bool readNow);
    // A script's ini file: the save-area copy of the name when it exists, else the program
    // folder's, else nothing; changes are written back into the save area.
    static std::unique_ptr<IniFile> OpenForScript(const std::string& name);

    // Replaces the contents by the parse of the text; any text is accepted.
    void Parse(std::string_view text);
    bool Read();

    const std::string& FileName() const { return file_name_; }
    const SSection* FindSection(std::string_view name) const;
    // The key's record, null when the section or the key is missing.
    const SKey* FindKey(std::string_view section, std::string_view key) const;
    // The value's leading integer (C conversion, clamped to int), the default when missing.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;

    // Stores the value; a missing key is added, a missing section too. The key
    // "INI_FILE_FLUSH" with the value "NOW" in section "SYSTEM_COMMAND" writes the file at
    // once and stores nothing. Always marks the file changed.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view name);

    // The text the file is written as: "[name]\r\n" then "key=\"value\"\r\n" per key.
    std::string BuildText() const;
    // Builds the text and, when changed and backed by a save-area file, writes it; the
    // changed mark is cleared either way. A write that fails leaves the old file whole.
    std::string Flush();
    bool Dirty() const { return dirty_; }

private:
    SSection* FindSectionMutable(std::string_view name);

    std::string file_name_;
    bool save_area_file_ = false;
    bool dirty_ = false;
    std::vector<SSection> sections_;
};
