// Sprites and backgrounds from web addresses: each download is a request of the HTTP client
// whose completion decodes the image into its slot and raises the Image Loaded event.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SSpriteAsyncLoad;
struct SBackgroundAsyncLoad;

inline constexpr int kAsyncEventImageLoaded = 60;

void ImageDownload_StartSprite(const char* url, const SSpriteAsyncLoad& load);
void ImageDownload_StartBackground(const char* url, const SBackgroundAsyncLoad& load);

// The completions on the main thread: the Image Loaded map into *map, the decode into the
// payload's slot (status 200 and data only), and the event subtype 60.
int Sprite_AsyncLoadComplete(const std::string& url, int32_t httpStatus,
                             const std::vector<uint8_t>& data, const SSpriteAsyncLoad& load,
                             int* map);
int Background_AddCompleted(const std::string& url, int32_t httpStatus,
                            const std::vector<uint8_t>& data, const SBackgroundAsyncLoad& load,
                            int* map);
// Free a download's payload when its request record goes.
void Sprite_AsyncLoadFree(SSpriteAsyncLoad* load);
void Background_AddCleanup(SBackgroundAsyncLoad* load);
