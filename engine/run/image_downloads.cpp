// Image downloads over the HTTP client, completed on the main thread at the Async stage.
#include "engine/run/image_downloads.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/background/background.h"
#include "engine/networking/http_client.h"
#include "engine/sprite/sprite_table.h"
#include "engine/support/ds_map.h"

namespace {

// {"filename", "id", "http_status", "status"}: status 0 when any bytes arrived, else -1;
// failures show only here (and in the decoder's console line).
int ImageLoadedMap(const std::string& url, int index, int httpStatus, size_t received) {
    const SMapPair pairs[] = {
        {"filename", 0, url.c_str()},
        {"id", static_cast<double>(index), nullptr},
        {"http_status", static_cast<double>(httpStatus), nullptr},
        {"status", received > 0 ? 0.0 : -1.0, nullptr},
    };
    return DS_CreateMapFromPairs(4, pairs);
}

}  // namespace

int Sprite_AsyncLoadComplete(const std::string& url, int32_t httpStatus,
                             const std::vector<uint8_t>& data, const SSpriteAsyncLoad& load,
                             int* map) {
    *map = ImageLoadedMap(url, load.index, httpStatus, data.size());
    Sprite_CompleteDownload(load, httpStatus, data.data(), data.size(), url.c_str());
    return kAsyncEventImageLoaded;
}

void Sprite_AsyncLoadFree(SSpriteAsyncLoad* load) {
    delete load;
}

int Background_AddCompleted(const std::string& url, int32_t httpStatus,
                            const std::vector<uint8_t>& data, const SBackgroundAsyncLoad& load,
                            int* map) {
    *map = ImageLoadedMap(url, load.index, httpStatus, data.size());
    Background_CompleteDownload(load, httpStatus, data.data(), data.size(), url.c_str());
    return kAsyncEventImageLoaded;
}

void Background_AddCleanup(SBackgroundAsyncLoad* load) {
    delete load;
}

// Each payload lives from the start of its request until the record's clean-up, which runs
// once, after the event or when the record is deleted without one.
void ImageDownload_StartSprite(const char* url, const SSpriteAsyncLoad& load) {
    auto* payload = new SSpriteAsyncLoad(load);
    HTTP_Get(
        url,
        [payload](int32_t, const std::string& from, int32_t status,
                  const std::vector<uint8_t>& data,
                  int* map) { return Sprite_AsyncLoadComplete(from, status, data, *payload, map); },
        [payload] { Sprite_AsyncLoadFree(payload); });
}

void ImageDownload_StartBackground(const char* url, const SBackgroundAsyncLoad& load) {
    auto* payload = new SBackgroundAsyncLoad(load);
    HTTP_Get(
        url,
        [payload](int32_t, const std::string& from, int32_t status,
                  const std::vector<uint8_t>& data,
                  int* map) { return Background_AddCompleted(from, status, data, *payload, map); },
        [payload] { Background_AddCleanup(payload); });
}
