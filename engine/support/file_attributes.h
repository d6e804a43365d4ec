// The attribute bits scripts see for a file or folder.
#pragma once

#include <string>

inline constexpr int kFileAttrReadOnly = 1;
inline constexpr int kFileAttrHidden = 2;
inline constexpr int kFileAttrSystem = 4;
inline constexpr int kFileAttrDirectory = 16;
inline constexpr int kFileAttrArchive = 32;

// 0 when nothing is there. Folders have 16; files 32; a name beginning with '.' adds 2 and an
// entry its owner cannot write adds 1. Nothing is a system file here.
int File_AttributesOf(const std::string& path);
