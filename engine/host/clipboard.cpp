// SDL's clipboard, with an in-process stand-in when SDL video is not running.
#include "engine/host/clipboard.h"

#include <SDL.h>

#include <optional>

namespace host {

namespace {

std::optional<std::string> g_localText;

bool UseSdl() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

bool ClipboardHasText() {
    if (!UseSdl()) return g_localText.has_value();
    // An empty text that was set still counts: SDL answers no for it, so ask for the text.
    if (SDL_HasClipboardText()) return true;
    return g_localText.has_value() && g_localText->empty();
}

std::string ClipboardText() {
    if (!UseSdl()) return g_localText.value_or(std::string());
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SetClipboardText(const std::string& text) {
    g_localText = text;
    if (UseSdl()) SDL_SetClipboardText(text.c_str());
}

}  // namespace host
