// Sprites and backgrounds from web addresses: each download is a request of the HTTP client
// whose completion decodes the image into its slot and raises the Image Loaded event.
#pragma once

struct SSpriteAsyncLoad;
struct SBackgroundAsyncLoad;

inline constexpr int kAsyncEventImageLoaded = 60;

void ImageDownload_StartSprite(const char* url, const SSpriteAsyncLoad& load);
void ImageDownload_StartBackground(const char* url, const SBackgroundAsyncLoad& load);
