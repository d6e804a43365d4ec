// The kept lines: a table by a hash of the font's layout serial, the wrap width and the text,
// each entry holding its text to confirm a match. A table that reaches its bound is emptied
// whole: texts that change every frame (a counter, a timer) then cost one layout each as
// before, and the steady ones come back within a frame.
#include "engine/font/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/font/font.h"
#include "engine/font/text.h"

namespace {

constexpr size_t kMostKeptTexts = 1024;

struct SKeptText {
    uint64_t serial = 0;
    int wrapWidth = 0;
    std::string text;
    STextLines laid;
};

std::unordered_map<uint64_t, SKeptText>& KeptTexts() {
    static std::unordered_map<uint64_t, SKeptText> kept;
    return kept;
}

uint64_t KeyOf(uint64_t serial, int wrapWidth, std::string_view text) {
    uint64_t h = std::hash<std::string_view>{}(text);
    h ^= serial + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(static_cast<uint32_t>(wrapWidth)) + 0x9e3779b97f4a7c15ull +
         (h << 6) + (h >> 2);
    return h;
}

void LayOut(std::string_view text, int wrapWidth, CFontQV* font, STextLines* laid) {
    laid->lines = Text_SplitLines(text, wrapWidth, font);
    laid->widths.clear();
    laid->widest = 0;
    for (const std::u16string& line : laid->lines) {
        laid->widths.push_back(font->TextWidth(line));
        laid->widest = std::max(laid->widest, laid->widths.back());
    }
}

}  // namespace

const STextLines* Text_KeptLines(std::string_view text, int wrapWidth, CFontQV* font) {
    if (!font || !font->MeasuresWithoutRasterising()) return nullptr;
    std::unordered_map<uint64_t, SKeptText>& kept = KeptTexts();
    const uint64_t serial = font->LayoutSerial();
    const uint64_t key = KeyOf(serial, wrapWidth, text);
    auto found = kept.find(key);
    if (found != kept.end()) {
        SKeptText& entry = found->second;
        if (entry.serial == serial && entry.wrapWidth == wrapWidth && entry.text == text)
            return &entry.laid;
    } else {
        if (kept.size() >= kMostKeptTexts) kept.clear();
        found = kept.try_emplace(key).first;
    }
    // A new text, or another text of the same hash, which takes the entry over.
    SKeptText& entry = found->second;
    entry.serial = serial;
    entry.wrapWidth = wrapWidth;
    entry.text.assign(text);
    LayOut(text, wrapWidth, font, &entry.laid);
    return &entry.laid;
}

void Text_ForgetKeptLines() {
    std::unordered_map<uint64_t, SKeptText>().swap(KeptTexts());
}

int Text_KeptLineCount() {
    return static_cast<int>(KeptTexts().size());
}
