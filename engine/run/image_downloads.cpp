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

void Start(const char* url, THttpCompletion completion) {
    SHttpRequest request;
    request.url = url;
    request.result = EHttpResult::kCustom;
    request.completion = std::move(completion);
    HTTP_Start(std::move(request));
}

}  // namespace

void ImageDownload_StartSprite(const char* url, const SSpriteAsyncLoad& load) {
    Start(url, [load](int32_t, const std::string& from, int32_t status,
                      const std::vector<uint8_t>& data, int* map) {
        *map = ImageLoadedMap(from, load.index, status, data.size());
        Sprite_CompleteDownload(load, status, data.data(), data.size(), from.c_str());
        return kAsyncEventImageLoaded;
    });
}

void ImageDownload_StartBackground(const char* url, const SBackgroundAsyncLoad& load) {
    Start(url, [load](int32_t, const std::string& from, int32_t status,
                      const std::vector<uint8_t>& data, int* map) {
        *map = ImageLoadedMap(from, load.index, status, data.size());
        Background_CompleteDownload(load, status, data.data(), data.size(), from.c_str());
        return kAsyncEventImageLoaded;
    });
}
