// The skeletal runtime's host callbacks: page textures and file reads, and the room speed.
#include "engine/animation/skeleton_host.h"

#include <string>
#include <vector>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/host/skeletal/skeletal.h"
#include "engine/platform/console_log.h"
#include "engine/support/load_save_files.h"
#include "engine/texture/texture_table.h"

namespace {

// Supplies the skeletal runtime with page textures, file contents and the room speed. Once the
// callbacks are installed, a page texture comes from one of two sources, chosen by g_page: the
// image in memory while a record is being loaded, or else a file whose name has passed a check.
// The loader therefore sets g_page before reading an atlas and clears it afterwards.
struct SEmbeddedPage {
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    int width = 0, height = 0;
} g_page;

// An atlas names its page files; they must stay below the atlas's folder.
bool PageNameAllowed(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
    size_t at = 0;
    // Checks the name part by part: "a/../b.png" is refused at its second part, while "a..b.png"
    // passes because the dots are not a whole part. After the last part at becomes size + 1, which
    // ends the loop.
    while (at <= name.size()) {
        size_t end = name.find_first_of("/\\", at);
        if (end == std::string::npos) end = name.size();
        if (name.compare(at, end - at, "..") == 0 && end - at == 2) return false;
        at = end + 1;
    }
    return true;
}

int MakeTexture(const SDecodedImage& image) {
    return Texture_Create(image.width, image.height,
                          reinterpret_cast<const uint8_t*>(image.pixels.data()),
                          image.width * image.height * 4);
}

void SkeletonHost_CreateTexture(skel::AtlasPage& page, const std::string& path) {
    SDecodedImage image;
    if (g_page.data) {
        // Every page of a record's atlas is the record's one image.
        if (!Image_LoadPNG(g_page.data, g_page.length, image)) return;
        page.texture = MakeTexture(image);
        Image_FreePNG(image);
        // The size comes from the record, not from the decoded image.
        page.width = g_page.width;
        page.height = g_page.height;
        return;
    }
    if (!PageNameAllowed(page.name)) {
        RunnerConsole().Output(
            "Skeleton atlas page '%s' refused: page files stay in the atlas's folder\n",
            page.name.c_str());
        return;
    }
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadSaveOrProgramFile(path.c_str());
    // A file that is missing or does not decode leaves the page's texture and size as they were.
    if (!bytes || !Image_LoadPNG(bytes->data(), bytes->size(), image)) return;
    page.texture = MakeTexture(image);
    page.width = image.width;
    page.height = image.height;
    Image_FreePNG(image);
}

// Page textures stay in the texture table with everything else.
void SkeletonHost_DisposeTexture(skel::AtlasPage&) {}

bool SkeletonHost_ReadFile(const std::string& path, std::vector<uint8_t>& out) {
    std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(path);
    // On failure out is left untouched.
    if (!bytes) return false;
    out = std::move(*bytes);
    return true;
}

}  // namespace

void SkeletonHost_SetEmbeddedPage(const uint8_t* data, uint32_t length, int width, int height) {
    // Only the pointer is kept, so the bytes must stay alive until the page is cleared with null.
    g_page = {data, length, width, height};
}

void SkeletonHost_Install() {
    skel::Host host;
    host.createTexture = SkeletonHost_CreateTexture;
    host.disposeTexture = SkeletonHost_DisposeTexture;
    host.readFile = SkeletonHost_ReadFile;
    skel::SetHost(host);
}

namespace {
SkeletonRoomSpeedSource g_roomSpeed = nullptr;
}  // namespace

void SkeletonHost_SetRoomSpeedSource(SkeletonRoomSpeedSource source) {
    g_roomSpeed = source;
}

int32_t SkeletonHost_RoomSpeed() {
    int32_t speed = 30;
    // The speed is set again on failure because the source was given its address and may have
    // written to it.
    if (g_roomSpeed && !g_roomSpeed(&speed)) speed = 30;
    return speed;
}
