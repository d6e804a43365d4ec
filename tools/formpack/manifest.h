// The text manifests of data/: one kind of resource per file, each record opened by
// "[index name]" and followed by "key = value" lines. Reading them resolves every name, checks
// every index and makes the placeholder art, giving a game ready to pack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/formpack/art_files.h"
#include "tools/formpack/pack_game.h"

struct SManifestKey {
    std::string key, value;
    int line = 0;
};

struct SManifestRecord {
    int index = -1;
    std::string name;
    int line = 0;
    std::vector<SManifestKey> keys;
};

// One manifest file: top-level keys (before the first record) and the records.
struct SManifestFile {
    std::string path;
    std::vector<SManifestKey> topKeys;
    std::vector<SManifestRecord> records;
};

// Parses manifest text; syntax errors go to `errors` as "path:line: message".
SManifestFile Manifest_Parse(const std::string& path, std::string_view text,
                             std::vector<std::string>& errors);

// The manifest texts of one game, by kind; an empty text is an absent file.
struct SManifestSet {
    std::string root;  // folder that image and sound paths are relative to
    SManifestFile header, options, code, sprites, backgrounds, fonts, objects, rooms, sounds,
        scripts, timelines, extensions;
    SManifestFile fixed;        // "kind = index name": the indices the game's code uses as numbers
    std::vector<SArtFile> art;  // art/*.art: the pictures drawn for sprites and backgrounds
};

// Reads every manifest file of a data folder (missing optional files are empty). The code list
// is read from `codeList` when given (the build derives it from the game library), else from
// the folder's code.txt.
SManifestSet Manifest_ReadFolder(const std::string& folder, std::vector<std::string>& errors,
                                 const std::string& codeList = "");

// The manifest file of a kind named in fixed_indices.txt ("object", "sprite", ...); null for
// a kind without one.
const SManifestFile* Manifest_FileOfKind(const SManifestSet& set, std::string_view kind);
// Checks that every resource of fixed_indices.txt sits at its index; false with one message
// per displaced or missing resource.
bool Manifest_CheckFixed(const SManifestSet& set, std::vector<std::string>& errors);

// The text without the blanks (spaces, tabs, carriage returns) at either end.
std::string_view Manifest_Trim(std::string_view text);

// The colour of a sprite's placeholder art: its name's, so art that shows it is no art yet.
uint32_t Manifest_PlaceholderColour(const std::string& name);

// Validates and resolves the set into a game; false (with messages in `errors`) when any
// index is duplicated or missing, a name does not resolve, art does not match its sprite,
// or timeline steps are not strictly ascending. The art files' pictures replace the placeholders
// of what they draw; `book` receives them when given.
bool Manifest_Build(const SManifestSet& set, SPackGame& game, std::vector<std::string>& errors,
                    SArtBook* book = nullptr);
