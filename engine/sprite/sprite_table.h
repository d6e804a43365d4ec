// The sprite table: every sprite by index, the SPRT chunk's records first and sprites made
// at run time after them. Slots of deleted sprites stay empty; indices are never reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class CFormReader;
class CSprite;

void Sprite_Init();
// The SPRT chunk body at `at`: a list of record offsets (0 leaves a slot empty). False when a
// record or its masks lie outside the data.
bool Sprite_Load(const CFormReader& form, uint32_t at);
void Sprite_InitTextures();
int Sprite_Count();
bool Sprite_Exists(int index);
CSprite* Sprite_Data(int index);
const char* Sprite_GetName(int index);
int Sprite_Find(const char* name);
// Writes the slot's index and name into its sprite again (every loader clears them).
void Sprite_Bind(int index);

bool Sprite_IsURL(const char* name);

int Sprite_Add(const char* name, int frames, bool precise, bool transparent, bool smooth,
               bool preload, int xorigin, int yorigin);
bool Sprite_Replace(int index, const char* name, int frames, bool precise, bool transparent,
                    bool smooth, bool preload, int xorigin, int yorigin);
int Sprite_AddEmpty();
int Sprite_Duplicate(int index);
bool Sprite_Assign(int destination, int source);
bool Sprite_Delete(int index);
void Sprite_FreeAll();
// The shut-down chain's step before Sprite_Shutdown: it holds nothing to free.
void Sprite_ShutdownStub();
void Sprite_Shutdown();

// What a download carries to its completion.
struct SSpriteAsyncLoad {
    int32_t index = 0, frames = 1, xorigin = 0, yorigin = 0;
    int32_t flags = 0;  // bit 0 precise, 1 transparent, 2 smooth, 3 preload
};
// Starts the download of a URL for Sprite_Add and Sprite_Replace; the HTTP client installs it
// and calls Sprite_CompleteDownload when the request has finished. Without one a URL is only
// logged and its sprite stays empty.
using TSpriteDownloadStarter = void (*)(const char* url, const SSpriteAsyncLoad& load);
void Sprite_SetDownloadStarter(TSpriteDownloadStarter starter);
// The decode step of a finished download: status 200 and data decode into the slot, which
// must still hold a sprite; false when nothing was decoded.
bool Sprite_CompleteDownload(const SSpriteAsyncLoad& load, int httpStatus, const uint8_t* data,
                             size_t size, const char* url);
