// The art files of data/art/: palettes and frames as text, one family a file, read into the
// pictures of the sprites and backgrounds they draw, and the contact sheets made from them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/formpack/pack_game.h"

// One art file's text; its family is the file's base name up to a '-'.
struct SArtFile {
    std::string path, family;
    std::string text;
};

// What the data says of a picture an art file names: its size and frame count, and whether its
// pixels come from elsewhere (an image strip, a font's glyphs or a skeleton).
struct SArtTarget {
    int width = 0, height = 0, frames = 1;
    const char* otherSource = nullptr;  // "image", "glyphs", "skeleton" or null
};

// A picture drawn by an art file: a sprite's frames or a background's one image.
struct SArtPiece {
    std::string name, family, where;  // where: "file:line" of its definition
    bool background = false;
    std::vector<SPackImage> frames;
};

struct SArtBook {
    std::vector<SArtPiece> pieces;  // in the order the files define them
    std::vector<std::string> families;
    const SArtPiece* Find(const std::string& name) const;
};

// Looks a name up among the sprites (background = false) or the backgrounds; empty when the
// data has no such picture.
using ArtTargetLookup =
    std::function<std::optional<SArtTarget>(const std::string& name, bool background)>;

// Reads and checks every file; problems go to `errors` as "file:line: message".
SArtBook Art_Read(const std::vector<SArtFile>& files, const ArtTargetLookup& lookup,
                  std::vector<std::string>& errors);

// Every art file (*.art) of a folder, by name.
std::vector<SArtFile> Art_ReadFolder(const std::string& folder, std::vector<std::string>& errors);

// One family's contact sheet: each picture's frames at 4x, on a checked ground that shows what
// is transparent, under the picture's name.
SPackImage Art_ContactSheet(const SArtBook& book, const std::string& family);
