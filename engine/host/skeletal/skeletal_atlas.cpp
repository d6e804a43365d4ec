// Texture atlases from their text: pages with a header of "key: value" lines, each followed by
// its regions, a region a name line and indented "key: value" lines; a blank line ends a page.
#include <cstdlib>
#include <cstring>

#include "engine/host/skeletal/skeletal.h"

namespace skel {

namespace {

// Shared by the whole program: atlases load and free textures through it, and the skeleton reader
// takes its file access from it.
Host g_host;
bool g_yDown = false;

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    // Dropping the carriage return lets texts with Windows line ends read the same as others.
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

// One to four comma-separated integers; false when any is not a whole number.
bool Ints(const std::string& value, int count, int* out) {
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const size_t comma = value.find(',', at);
        // A comma must follow each number but the last. For a count of 2, "1" fails at the first
        // number and "1,2,3" at the second.
        if ((comma == std::string::npos) != (i == count - 1)) return false;
        const std::string part = Trim(value.substr(at, comma - at));
        if (part.empty()) return false;
        char* end = nullptr;
        const long n = std::strtol(part.c_str(), &end, 10);
        // Anything left after the digits fails. A number too big for long is clamped by strtol and
        // so falls outside the limits too, which keep the cast to int exact.
        if (*end || n < -1000000 || n > 1000000) return false;
        out[i] = static_cast<int>(n);
        at = comma + 1;
    }
    return true;
}

struct Line {
    std::string text;
    bool indented = false;
    int number = 0;
};

std::vector<Line> SplitLines(const char* text, size_t length) {
    std::vector<Line> lines;
    size_t at = 0;
    int number = 0;
    while (at < length) {
        size_t end = at;
        while (end < length && text[end] != '\n')
            ++end;
        Line line;
        line.text.assign(text + at, end - at);
        // Indentation must be noted before the trim below removes it; FromText uses it to tell
        // page keys from region keys.
        line.indented = !line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t');
        line.text = Trim(line.text);
        // Blank lines count too, so the numbers in messages match the text as an editor shows it,
        // from 1.
        line.number = ++number;
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

bool KeyValue(const std::string& line, std::string* key, std::string* value) {
    // The first colon splits the line, so a value may hold colons but a page or region name may
    // not.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    *key = Trim(line.substr(0, colon));
    *value = Trim(line.substr(colon + 1));
    return true;
}

}  // namespace

void SetHost(const Host& host) {
    g_host = host;
}
const Host& GetHost() {
    return g_host;
}
void SetYDown(bool on) {
    g_yDown = on;
}
bool YDown() {
    return g_yDown;
}

Atlas::~Atlas() {
    // hostTextures_ runs parallel to pages; a page added with a false flag keeps its texture for
    // whoever made it.
    for (size_t i = 0; i < pages.size(); ++i)
        if (hostTextures_[i] && g_host.disposeTexture) g_host.disposeTexture(*pages[i]);
}

AtlasPage* Atlas::AddPage(std::unique_ptr<AtlasPage> page, bool hostTexture) {
    pages.push_back(std::move(page));
    // Both lists must grow together, as the destructor reads them by the same index. The returned
    // pointer survives later growth because the page itself lives on the heap.
    hostTextures_.push_back(hostTexture);
    return pages.back().get();
}

AtlasRegion* Atlas::AddRegion(std::unique_ptr<AtlasRegion> region) {
    regions.push_back(std::move(region));
    return regions.back().get();
}

AtlasRegion* Atlas::FindRegion(const std::string& name) const {
    // Names may repeat; the first region added under a name wins.
    for (const auto& r : regions)
        if (r->name == name) return r.get();
    return nullptr;
}

std::unique_ptr<Atlas> Atlas::FromText(const char* text, size_t length, const std::string& dir,
                                       std::string* error) {
    auto atlas = std::make_unique<Atlas>();
    const std::vector<Line> lines = SplitLines(text ? text : "", text ? length : 0);
    const auto fail = [&](const Line& line, const std::string& why) {
        if (error) *error = "atlas line " + std::to_string(line.number) + ": " + why;
        // Returning null here also lets the callers drop the half-built atlas, which is destroyed
        // as they leave.
        return nullptr;
    };
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    // True from a page's name line until its first region name, the span in which unindented pairs
    // belong to the page.
    bool pageHeader = false;
    bool sized = false;
    // A region's rectangle is finished when its lines end, so its UVs know its rotation.
    const auto finishRegion = [&](const Line& at) -> bool {
        if (!region) return true;
        if (!sized) {
            fail(at, "region '" + region->name + "' has no xy and size");
            return false;
        }
        const float w = static_cast<float>(page->width), h = static_cast<float>(page->height);
        region->u = static_cast<float>(region->x) / w;
        region->v = static_cast<float>(region->y) / h;
        // A rotated region lies on its side in the page. One of 30 by 10 at x 100 on a page 256
        // wide covers 10 across, so u2 is 110/256.
        const int pw = region->rotate ? region->height : region->width;
        const int ph = region->rotate ? region->width : region->height;
        region->u2 = static_cast<float>(region->x + pw) / w;
        region->v2 = static_cast<float>(region->y + ph) / h;
        // Zero means no "orig" was given: the region then counts as untrimmed.
        if (region->originalWidth == 0) region->originalWidth = region->width;
        if (region->originalHeight == 0) region->originalHeight = region->height;
        region = nullptr;
        return true;
    };
    bool seenXY = false, seenSize = false;
    for (const Line& line : lines) {
        if (line.text.empty()) {
            // The region must be finished before page is cleared, since its UVs are divided by the
            // page's size.
            if (!finishRegion(line)) return nullptr;
            if (page && pageHeader) return fail(line, "page '" + page->name + "' has no size");
            page = nullptr;
            continue;
        }
        std::string key, value;
        const bool pair = KeyValue(line.text, &key, &value);
        if (!page) {
            if (pair) return fail(line, "a page name was expected");
            auto p = std::make_unique<AtlasPage>();
            p->name = line.text;
            page = atlas->AddPage(std::move(p), true);
            pageHeader = true;
            continue;
        }
        if (pageHeader && pair && !line.indented) {
            if (key == "size") {
                int wh[2];
                if (!Ints(value, 2, wh) || wh[0] <= 0 || wh[1] <= 0)
                    return fail(line, "bad page size '" + value + "'");
                page->width = wh[0];
                page->height = wh[1];
            } else if (key != "format" && key != "filter" && key != "repeat" && key != "pma") {
                // The format, filter, repeat and pma keys are accepted but their values are not
                // used.
                return fail(line, "unknown page key '" + key + "'");
            }
            continue;
        }
        if (!pair) {
            if (!finishRegion(line)) return nullptr;
            if (pageHeader) {
                // Without this check a region could reach finishRegion with a page width of zero
                // as divisor.
                if (page->width <= 0) return fail(line, "page '" + page->name + "' has no size");
                pageHeader = false;
            }
            auto r = std::make_unique<AtlasRegion>();
            r->name = line.text;
            r->page = page;
            region = atlas->AddRegion(std::move(r));
            seenXY = seenSize = sized = false;
            continue;
        }
        // Reached by an indented pair that comes before the page's first region name.
        if (!region) return fail(line, "a region name was expected");
        int v[2];
        if (key == "rotate") {
            if (value != "true" && value != "false")
                return fail(line, "bad rotate value '" + value + "'");
            region->rotate = value == "true";
        } else if (key == "index") {
            if (!Ints(value, 1, v)) return fail(line, "bad index '" + value + "'");
            region->index = v[0];
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!Ints(value, 2, v)) return fail(line, "bad " + key + " '" + value + "'");
            if (key == "xy") {
                region->x = v[0];
                region->y = v[1];
                seenXY = true;
            } else if (key == "size") {
                // A negative xy or offset is let through; a negative size is not.
                if (v[0] < 0 || v[1] < 0) return fail(line, "negative size");
                region->width = v[0];
                region->height = v[1];
                seenSize = true;
            } else if (key == "orig") {
                region->originalWidth = v[0];
                region->originalHeight = v[1];
            } else {
                region->offsetX = v[0];
                region->offsetY = v[1];
            }
            // The two keys may come in either order, and both are needed before the region can be
            // finished.
            sized = seenXY && seenSize;
        } else if (key != "split" && key != "pad") {
            return fail(line, "unknown region key '" + key + "'");
        }
    }
    // Stands in as the current line for faults found after the loop, carrying the last line's
    // number.
    const Line end{"", false, static_cast<int>(lines.size())};
    // The last region needs no blank line after it, so it is closed here.
    if (!finishRegion(end)) return nullptr;
    if (page && pageHeader) return fail(end, "page '" + page->name + "' has no regions");
    if (atlas->pages.empty()) return fail(end, "no pages");
    // Textures come last, once the whole text is known to be sound.
    if (g_host.createTexture)
        for (const auto& p : atlas->pages)
            g_host.createTexture(*p, dir + p->name);
    return atlas;
}

std::unique_ptr<Atlas> Atlas::FromFile(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!g_host.readFile || !g_host.readFile(path, bytes)) {
        if (error) *error = "cannot read atlas '" + path + "'";
        return nullptr;
    }
    const size_t slash = path.find_last_of("/\\");
    // The slash is kept: "art/hero.atlas" gives "art/", so a page named "hero.png" is asked for as
    // "art/hero.png".
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return FromText(reinterpret_cast<const char*>(bytes.data()), bytes.size(), dir, error);
}

}  // namespace skel
