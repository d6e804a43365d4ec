// The font table: fonts by index with their names, read from the FONT chunk and grown by the
// run-time additions; and its start-up and shut-down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CFontQV;

// Starts FreeType (logging a failure) and empties the table.
void Font_Init();
// Reads the FONT chunk body at bodyAt (bodySize bytes) of the FORM image. False, with a
// console line, when the list, a record or the character table lies outside the chunk.
bool Font_LoadChunk(uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize);

int Font_Count();
bool Font_Exists(int64_t index);
CFontQV* Font_Data(int64_t index);  // null outside the table or for an empty index
int Font_Find(std::string_view name);
const char* Font_GetName(int64_t index);  // "<undefined>" when there is none

int Font_Add(const std::string& fileName, int size, bool bold, bool italic, int first, int last);
int Font_AddSprite(int sprite, int first, bool proportional, int separation);
int Font_AddSpriteExt(int sprite, std::string_view map, bool proportional, int separation);
bool Font_Replace(int64_t index, const std::string& fileName, int size, bool bold, bool italic,
                  int first, int last);
bool Font_ReplaceSprite(int64_t index, int sprite, int first, bool proportional, int separation);
bool Font_ReplaceSpriteExt(int64_t index, int sprite, std::string_view map, bool proportional,
                           int separation);
bool Font_Delete(int64_t index);

void Font_InitTextures();
void Font_FreeTextures();
void Font_Shutdown();
