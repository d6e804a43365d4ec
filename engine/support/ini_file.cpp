// Ini file parsing and lookup.
#include "engine/support/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
        if (lower(a[k]) != lower(b[k])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace

IniFile::IniFile(const std::string& fileName, bool readNow) : file_name_(fileName) {
    if (readNow) Read();
}

bool IniFile::Read() {
    std::ifstream file(file_name_, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    Parse(text.str());
    return true;
}

void IniFile::Parse(std::string_view text) {
    sections_.clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const size_t close = line.find(']');
            sections_.push_back(
                {std::string(Trim(line.substr(
                     1, close == std::string_view::npos ? std::string_view::npos : close - 1))),
                 {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos || sections_.empty()) continue;
        sections_.back().keys.push_back({std::string(Trim(line.substr(0, equals))),
                                         std::string(Trim(line.substr(equals + 1)))});
    }
}

const IniFile::SKey* IniFile::FindKey(std::string_view section, std::string_view key) const {
    for (const auto& s : sections_) {
        if (!SameName(s.name, section)) continue;
        for (const auto& k : s.keys) {
            if (SameName(k.name, key)) return &k;
        }
    }
    return nullptr;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const SKey* found = FindKey(section, key);
    if (!found) return defaultValue;
    errno = 0;
    const long value = std::strtol(found->value.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const {
    const SKey* found = FindKey(section, key);
    return found ? found->value : defaultValue;
}
