// The text manifests of data/: one kind of resource per file, each record opened by
// "[index name]" and followed by "key = value" lines. Reading them resolves every name, checks
// every index and makes the placeholder art, giving a game ready to pack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

// Reads every manifest file of a data folder (missing optional files are empty).
SManifestSet Manifest_ReadFolder(const std::string& folder, std::vector<std::string>& errors);

// Validates and resolves the set into a game; false (with messages in `errors`) when any
// index is duplicated or missing, a name does not resolve, art does not match its sprite,
// or timeline steps are not strictly ascending.
bool Manifest_Build(const SManifestSet& set, SPackGame& game, std::vector<std::string>& errors);
