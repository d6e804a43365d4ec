// What the loader needs from subsystems that are not part of it: variable and function name
// lookup, builtin registration, the preparation steps and the process exit. Each slot has a
// default that succeeds (or, for lookups, keeps its own small name table) so the loader stands
// alone; the owning subsystem installs its real operation at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

struct SLoaderServices {
    // Code_Variable_Lookup: built-in index, else 100000 + position in the name table.
    std::function<int(const char* name)> variableLookup;
    // Code_Function_Lookup: the id, or -1 and false when the name is unknown.
    std::function<bool(const char* name, int* id)> functionLookup;
    // InitQVSFunctions: registers every builtin group (pre-scan of the header).
    std::function<void()> registerBuiltins;
    // Code_AppendFromIndex: a code object made from a code index; returns its list position.
    std::function<int(int codeIndex)> appendCodeObject;
    // Makes the global variable slots (zero-filled) unless they exist; they outlive restarts.
    std::function<void(int count)> createGlobalSlots;
    // The number of variable slots each instance made from now on gets (0: a named list).
    std::function<void(int count)> setInstanceSlots;
    // Hands a walked chunk (its records read already) to the table that keeps that resource
    // kind; false when the table refuses it. `at` is the chunk data's FORM offset.
    std::function<bool(uint32_t tag, uint32_t at, uint32_t size)> loadTable;
    // Empties the table that keeps the resource kind of a chunk tag, ahead of a walk.
    std::function<void(uint32_t tag)> clearTable;
    // Frees what loadTable filled (unloading a game).
    std::function<void()> freeTables;

    // Graphics start-up (InitGraphics): the display mode, the device, the resource textures.
    std::function<void(int depthBits, int width, int height, int refreshHz)> setDisplayMode;
    std::function<bool(int width, int height, uint32_t infoFlags)> graphicsInit;
    std::function<void()> backgroundInitTextures;
    std::function<void()> spriteInitTextures;
    std::function<void()> fontInitTextures;
    // Texture_LoadChunk: the pages of the TXTR chunk (body at bodyAt) made into textures and
    // the TPAG entries (list at tpagAt, 0 for none) pointed at them. Installed with the
    // graphics; without them the pages are skipped.
    std::function<bool(uint8_t* form, size_t formSize, uint32_t bodyAt, uint32_t bodySize,
                       uint32_t tpagAt)>
        textureLoadChunk;

    // Preparation steps, in the order PrepareGame runs them.
    std::function<bool()> extensionPrepare;
    std::function<bool()> constantPrepare;
    std::function<bool()> scriptPrepare;
    std::function<bool()> timelinePrepare;
    std::function<bool()> objectPrepare;
    std::function<bool()> roomPrepare;
    std::function<bool()> soundPrepare;
    std::function<void()> audioPrepare;

    // A message box (Dialog_ShowMessage).
    std::function<void(const char* text)> showMessage;
    // Ends the process with an exit code; tests replace it to observe the code.
    std::function<void(int code)> exitProcess;
};

// The services in use; Loader_ResetServices restores every default.
SLoaderServices& Loader_Services();
void Loader_ResetServices();
