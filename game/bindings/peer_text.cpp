// Peer texts cut to the sender's typing limit, with one console line for each cut.
#include "game/bindings/peer_text.h"

#include <string>
#include <string_view>

#include "engine/code/utf8.h"
#include "engine/platform/console_log.h"

gm::Value PeerText_Bound(const gm::Value& text, double limit, const char* what) {
    if (!text.IsString()) return text;
    const std::string_view view = text.Text();
    const size_t keep = limit > 0 ? static_cast<size_t>(limit) : 0;
    const size_t cut = UTF8_ByteOffset(view, keep);
    if (cut >= view.size()) return text;
    const size_t dropped = UTF8_Length(view.substr(cut));
    DebugConsole().Output("A peer's %s of %zu characters was cut to %zu; %zu dropped\n", what,
                          keep + dropped, keep, dropped);
    return gm::Value(std::string(view.substr(0, cut)));
}
