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

// The map, then the decode into the payload's slot; the event is the same for both kinds.
template <typename TLoad>
using TDecode = bool (*)(const TLoad& load, int httpStatus, const uint8_t* data, size_t size,
                         const char* url);

template <typename TLoad, TDecode<TLoad> Decode>
int ImageLoaded(const std::string& url, int32_t httpStatus, const std::vector<uint8_t>& data,
                const TLoad& load, int* map) {
    *map = ImageLoadedMap(url, load.index, httpStatus, data.size());
    Decode(load, httpStatus, data.data(), data.size(), url.c_str());
    return kAsyncEventImageLoaded;
}

// The payload lives from the start of its request until the record's clean-up, which runs
// once, after the event or when the record is deleted without one.
template <typename TLoad,
          int (*Complete)(const std::string&, int32_t, const std::vector<uint8_t>&, const TLoad&,
                          int*),
          void (*Free)(TLoad*)>
void Download(const char* url, const TLoad& load) {
    auto* payload = new TLoad(load);
    HTTP_Get(
        url,
        [payload](int32_t, const std::string& from, int32_t status,
                  const std::vector<uint8_t>& data,
                  int* map) { return Complete(from, status, data, *payload, map); },
        [payload] { Free(payload); });
}

}  // namespace

int Sprite_AsyncLoadComplete(const std::string& url, int32_t httpStatus,
                             const std::vector<uint8_t>& data, const SSpriteAsyncLoad& load,
                             int* map) {
    return ImageLoaded<SSpriteAsyncLoad, Sprite_CompleteDownload>(url, httpStatus, data, load, map);
}

void Sprite_AsyncLoadFree(SSpriteAsyncLoad* load) {
    delete load;
}

int Background_AddCompleted(const std::string& url, int32_t httpStatus,
                            const std::vector<uint8_t>& data, const SBackgroundAsyncLoad& load,
                            int* map) {
    return ImageLoaded<SBackgroundAsyncLoad, Background_CompleteDownload>(url, httpStatus, data,
                                                                          load, map);
}

void Background_AddCleanup(SBackgroundAsyncLoad* load) {
    delete load;
}

void ImageDownload_StartSprite(const char* url, const SSpriteAsyncLoad& load) {
    Download<SSpriteAsyncLoad, Sprite_AsyncLoadComplete, Sprite_AsyncLoadFree>(url, load);
}

void ImageDownload_StartBackground(const char* url, const SBackgroundAsyncLoad& load) {
    Download<SBackgroundAsyncLoad, Background_AddCompleted, Background_AddCleanup>(url, load);
}
