// A parsed ini file: sections of key = value lines, names compared without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    struct SKey {
        std::string name;
        std::string value;
    };
    struct SSection {
        std::string name;
        std::vector<SKey> keys;
    };

    IniFile() = default;
    // Keeps the name and, when asked, reads the file at once (a missing file gives no sections).
    IniFile(const std::string& fileName, bool readNow);

    // Replaces the contents by the parse of `text`; any text is accepted.
    void Parse(std::string_view text);
    bool Read();

    const std::string& FileName() const { return file_name_; }
    // The key's record, null when the section or the key is missing.
    const SKey* FindKey(std::string_view section, std::string_view key) const;
    // The value's leading integer (C conversion, clamped to int), the default when missing.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;

private:
    std::string file_name_;
    std::vector<SSection> sections_;
};
