// Where the game's code comes from: the compiled-code table of the compiled game, or the
// CODE records of game data that carries bytecode, or neither (code as source text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/code/code_function.h"

// One entry of the compiled-code table, indexed by code index. An entry holds one of the
// two function forms, so that each is only ever called through its own type.
struct SCompiledCodeEntry {
    const char* name;        // qvs_Script_..., qvs_Object_..., qvs_RoomCC_..., qvs_Room_...
    TEventFunction code;     // events and creation code
    TScriptFunction script;  // scripts
};

enum class ECodeSource { kText, kBytecode, kCompiled };

// The compiled game's table (from its descriptor); null leaves compiled mode.
void Code_SetCompiledTable(const SCompiledCodeEntry* entries, int count);
// The game data (FORM image) and its CODE records: offsets from the FORM start, one per
// code index. A record count of 0 leaves bytecode mode.
void Code_SetGameData(const uint8_t* form, size_t formSize, const uint32_t* codeOffsets,
                      int codeCount);
// A NUL-terminated text at an offset of the FORM image; null for 0 or a text that does not
// end inside the image.
const char* Code_FormText(uint32_t offset);
// The string pool of the game data (STRG: the count at `at`, then the entries' offsets), which
// the push.s operands of CODE records index; an entry that does not read is empty. Taken after
// Code_SetGameData, which empties it.
void Code_SetGameStrings(uint32_t at);
const std::vector<std::string>& Code_GameStrings();

// Bounds-checked reads of game data: a little-endian 32-bit word, and a NUL-terminated text
// at an offset (null for offset 0 or a text that runs past the data).
bool GameData_ReadWord(const uint8_t* data, size_t size, size_t offset, uint32_t* word);
const char* GameData_TextAt(const uint8_t* data, size_t size, uint32_t offset);
ECodeSource Code_Source();
// The compiled entry of a code index, null outside the table.
const SCompiledCodeEntry* Code_CompiledEntry(int index);
// Number of code entries of the game: compiled entries, else CODE records.
int Code_EntryCount();

// A CODE record: its name (null when none) and its bytecode in place; false for an index
// outside the records or a record that does not fit the FORM image.
bool Code_BytecodeRecord(int index, const char** name, const uint8_t** bytecode, uint32_t* length);

// The debug side file: its bytes and the offset tables of its DBGI and SCPT chunks (entries
// per code index, offsets from the file's start); null tables when it has none.
struct SCodeDebugSide {
    const uint8_t* data = nullptr;
    size_t size = 0;
    const uint8_t* lineTable = nullptr;  // DBGI
    uint32_t lineTableCount = 0;
    const uint8_t* textTable = nullptr;  // SCPT
    uint32_t textTableCount = 0;
};
void Code_SetDebugSide(const SCodeDebugSide& side);
// A code index's source text in the side file; null without one or outside the file.
const char* Code_DebugText(int index);
// A code index's {bytecode offset, text position} words in place; false without them.
bool Code_DebugLines(int index, const uint8_t** words, uint32_t* bytes);
