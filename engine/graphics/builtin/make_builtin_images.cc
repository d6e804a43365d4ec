// Draws the runner's built-in images and writes them as PNG beside this file, together with
// builtin_images_data.cpp that embeds them. Not part of the build (.cc); regenerate with
//   g++ -std=c++20 -O1 -I. engine/graphics/builtin/make_builtin_images.cc \
//       engine/graphics/device/png_io.cpp $(pkg-config --cflags --libs freetype2 libpng) \
//       -o /tmp/make_builtin_images && /tmp/make_builtin_images engine/graphics/builtin \
//       /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
// Images 0-14: 64 x 64 white shapes in the alpha channel (0 a plain disc, 1-14 the particle
// shapes); 15: the 256 x 128 debug font with its glyph table; 16: a 64 x 64 emblem.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/graphics/device/png_io.h"

namespace {

constexpr int kN = 64;
using Image = std::vector<double>;  // alpha 0..1, kN x kN

uint32_t g_seed = 0x2468ACE1u;
double Random() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return (g_seed >> 8) / 16777216.0;
}

// Smooth value noise on a lattice of the given cell size.
double Noise(const std::vector<double>& lattice, int cells, double x, double y) {
    double fx = x * cells, fy = y * cells;
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx), ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) { return lattice[((j % cells) * cells) + (i % cells)]; };
    double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    double b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return a + (b - a) * ty;
}

double Fractal(double x, double y) {
    static std::vector<std::vector<double>> octaves;
    if (octaves.empty())
        for (int o = 0; o < 4; ++o) {
            std::vector<double> l(static_cast<size_t>((4 << o) * (4 << o)));
            for (auto& v : l)
                v = Random();
            octaves.push_back(l);
        }
    double sum = 0, amp = 0.5;
    for (int o = 0; o < 4; ++o, amp /= 2)
        sum += amp * Noise(octaves[o], 4 << o, x, y);
    return sum / 0.9375;
}

template <class F>
Image Shape(F alpha) {
    Image img(kN * kN);
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            // Four samples per pixel for smooth edges.
            double sum = 0;
            for (int s = 0; s < 4; ++s) {
                double px = (x + 0.25 + 0.5 * (s & 1)) / kN * 2 - 1;
                double py = (y + 0.25 + 0.5 * (s >> 1)) / kN * 2 - 1;
                sum += std::clamp(alpha(px, py), 0.0, 1.0);
            }
            img[static_cast<size_t>(y) * kN + x] = sum / 4;
        }
    return img;
}

double Smooth(double edge0, double edge1, double v) {
    double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

std::vector<Image> ShapeImages() {
    std::vector<Image> out;
    auto r = [](double x, double y) { return std::sqrt(x * x + y * y); };
    out.push_back(Shape([&](double x, double y) { return r(x, y) < 0.9 ? 1.0 : 0.0; }));   // 0
    out.push_back(Shape([&](double x, double y) { return r(x, y) < 0.08 ? 1.0 : 0.0; }));  // pixel
    out.push_back(Shape([&](double x, double y) { return r(x, y) < 0.92 ? 1.0 : 0.0; }));  // disk
    out.push_back(Shape([](double x, double y) {
        return std::fabs(x) < 0.9 && std::fabs(y) < 0.9 ? 1.0 : 0.0;
    }));  // square
    out.push_back(Shape([](double x, double y) {
        return std::fabs(x) < 0.95 && std::fabs(y) < 0.06 ? 1.0 : 0.0;
    }));  // line
    out.push_back(Shape([](double x, double y) {
        // Five points: inside the ten-cornered outline alternating outer and inner radii.
        double px[10], py[10];
        for (int i = 0; i < 10; ++i) {
            double rad = i % 2 ? 0.38 : 0.95, a = i * M_PI / 5;
            px[i] = rad * std::sin(a), py[i] = -rad * std::cos(a) + 0.05;
        }
        bool in = false;
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((py[i] > y) != (py[j] > y) &&
                x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
                in = !in;
        return in ? 1.0 : 0.0;
    }));  // star
    out.push_back(Shape([&](double x, double y) {
        return std::fabs(r(x, y) - 0.85) < 0.05 ? 1.0 : 0.0;
    }));  // circle
    out.push_back(Shape([&](double x, double y) {
        return 1 - Smooth(0.08, 0.3, std::fabs(r(x, y) - 0.6));
    }));  // ring
    out.push_back(
        Shape([&](double x, double y) { return 1 - Smooth(0.0, 0.95, r(x, y)); }));  // sphere
    out.push_back(Shape([&](double x, double y) {
        double d = r(x, y);
        return std::max(d < 0.15 ? 1.0 : 0.0, 0.6 * std::pow(std::max(0.0, 1 - d), 2.5));
    }));  // flare
    std::vector<std::pair<double, double>> specks;
    for (int i = 0; i < 14; ++i) {
        double a = Random() * 2 * M_PI, d = 0.25 + Random() * 0.6;
        specks.emplace_back(std::cos(a) * d, std::sin(a) * d);
    }
    out.push_back(Shape([&](double x, double y) {
        double v = 1 - Smooth(0.0, 0.22, r(x, y));
        for (auto [sx, sy] : specks)
            v = std::max(v, 1 - Smooth(0.0, 0.06, r(x - sx, y - sy)));
        return v;
    }));  // spark
    out.push_back(Shape([&](double x, double y) {
        double n = Fractal((x + 1) / 2, (y + 1) / 2);
        double edge = 0.55 + 0.4 * n;
        return (1 - Smooth(edge - 0.15, edge, r(x, y))) * (0.55 + 0.45 * n);
    }));  // explosion
    out.push_back(Shape([&](double x, double y) {
        double n = Fractal((x + 1) / 2 + 0.37, (y + 1) / 2 + 0.11);
        return (115.0 / 255) * (1 - Smooth(0.3, 0.95, r(x, y))) * Smooth(0.35, 0.75, n);
    }));  // cloud
    out.push_back(Shape([&](double x, double y) {
        double n = Fractal((x + 1) / 2 + 0.61, (y + 1) / 2 + 0.53);
        return (1 - Smooth(0.2, 0.9, r(x, y))) * (0.35 + 0.65 * n);
    }));  // smoke
    out.push_back(Shape([&](double x, double y) {
        // Six arms with two pairs of side branches each.
        double best = 1e9;
        for (int arm = 0; arm < 6; ++arm) {
            double a = arm * M_PI / 3, c = std::cos(a), s = std::sin(a);
            double ax = x * c + y * s, ay = -x * s + y * c;  // arm along +ax
            double d = (ax >= 0 && ax <= 0.9) ? std::fabs(ay) : 1e9;
            for (double at : {0.4, 0.65})
                for (int side : {-1, 1}) {
                    double bx = ax - at, by = ay * side;
                    double t = std::clamp((bx * 0.7 + by * 0.7) / 1.0, 0.0, 0.22);
                    d = std::min(d, std::hypot(bx - t * 0.7, by - t * 0.7));
                }
            best = std::min(best, d);
        }
        return 1 - Smooth(0.03, 0.07, best);
    }));  // snow
    return out;
}

std::vector<uint32_t> White(const Image& a) {
    std::vector<uint32_t> px(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        px[i] = static_cast<uint32_t>(std::lround(a[i] * 255)) << 24 | 0xFFFFFFu;
    return px;
}

struct Glyph {
    uint8_t x, y, w, h;
};

// 105 glyphs for characters 32 to 136 packed in rows of 15 texels; 127 and up are boxes.
std::vector<uint32_t> DebugFont(const char* fontPath, std::vector<Glyph>& glyphs) {
    const int W = 256, H = 128, rowH = 15;
    std::vector<uint32_t> px(W * H, 0x00FFFFFFu);
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, fontPath, 0, &face)) {
        std::fprintf(stderr, "cannot open %s\n", fontPath);
        std::exit(1);
    }
    FT_Set_Pixel_Sizes(face, 0, 12);
    int penX = 1, penY = 1;
    const int ascent = 11;
    for (int ch = 32; ch <= 136; ++ch) {
        if (ch == 32) {
            glyphs.push_back({255, 2, 4, 13});  // no picture, only an advance
            continue;
        }
        int advance;
        std::vector<uint8_t> cov;
        int bw = 0, bh = 0, left = 0, top = 0;
        if (ch < 127) {
            FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER);
            FT_GlyphSlot g = face->glyph;
            bw = static_cast<int>(g->bitmap.width), bh = static_cast<int>(g->bitmap.rows);
            left = g->bitmap_left, top = g->bitmap_top;
            advance = static_cast<int>(g->advance.x >> 6);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    cov.push_back(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        } else {
            advance = 8;
        }
        int w = std::clamp(std::max(advance, left + bw), 4, 18);
        int h = 13 + (ch % 3 == 0 ? 1 : 0) + (ch == 'g' || ch == 'j' ? 1 : 0);
        if (penX + w + 1 > W) penX = 1, penY += rowH;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x) {
                int dx = penX + std::max(0, left) + x, dy = penY + ascent - top + y;
                if (dx < penX + w && dy >= penY && dy < penY + rowH && dx < W && dy < H)
                    px[static_cast<size_t>(dy) * W + dx] =
                        static_cast<uint32_t>(cov[y * bw + x]) << 24 | 0xFFFFFFu;
            }
        if (ch >= 127)
            for (int y = 2; y < 12; ++y)
                for (int x = 1; x < 7; ++x)
                    if (y == 2 || y == 11 || x == 1 || x == 6)
                        px[static_cast<size_t>(penY + y) * W + penX + x] = 0xFFFFFFFFu;
        glyphs.push_back({static_cast<uint8_t>(penX), static_cast<uint8_t>(penY),
                          static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
        penX += w + 1;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return px;
}

std::vector<uint32_t> Emblem() {
    std::vector<uint32_t> px(kN * kN);
    for (int y = 0; y < kN; ++y)
        for (int x = 0; x < kN; ++x) {
            double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
            bool diamond = std::fabs(dx) + std::fabs(dy) < 28;
            bool inner = std::fabs(dx) + std::fabs(dy) < 16;
            uint32_t c = inner ? 0xFFE0B040u : (diamond ? 0xFF3060A0u : 0x00000000u);
            px[static_cast<size_t>(y) * kN + x] = c;
        }
    return px;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_builtin_images <folder> <font.ttf>\n");
        return 2;
    }
    std::string dir = argv[1];
    std::vector<std::string> files;
    auto name = [&](int i) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "/builtin_%02d.png", i);
        return dir + buf;
    };
    std::vector<Image> shapes = ShapeImages();
    for (int i = 0; i < 15; ++i) {
        std::vector<uint32_t> px = White(shapes[i]);
        gfx::EncodePngFile(name(i), px.data(), kN, kN);
    }
    std::vector<Glyph> glyphs;
    std::vector<uint32_t> font = DebugFont(argv[2], glyphs);
    gfx::EncodePngFile(name(15), font.data(), 256, 128);
    std::vector<uint32_t> emblem = Emblem();
    gfx::EncodePngFile(name(16), emblem.data(), kN, kN);

    // The table: count, then size and offset of each image from the table's start.
    std::vector<uint8_t> table(4 + 17 * 8);
    auto put = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            table[at + k] = static_cast<uint8_t>(v >> (8 * k));
    };
    put(0, 17);
    for (int i = 0; i < 17; ++i) {
        std::vector<uint8_t> bytes = ReadFile(name(i));
        put(4 + i * 8, static_cast<uint32_t>(bytes.size()));
        put(8 + i * 8, static_cast<uint32_t>(table.size()));
        table.insert(table.end(), bytes.begin(), bytes.end());
    }
    FILE* out = std::fopen((dir + "/../builtin_images_data.cpp").c_str(), "w");
    std::fprintf(
        out,
        "// The runner's built-in images (PNG files from engine/graphics/builtin/) as one\n"
        "// table, and the glyph boxes of the debug font. Generated by\n"
        "// engine/graphics/builtin/make_builtin_images.cc; do not edit.\n"
        "#include \"engine/graphics/device/device_texture.h\"\n\nnamespace {\n\n"
        "alignas(4) const uint8_t kTable[%zu] = {",
        table.size());
    for (size_t i = 0; i < table.size(); ++i)
        std::fprintf(out, "%s%u,", i % 24 == 0 ? "\n    " : "", table[i]);
    std::fprintf(out, "\n};\n\nconst uint8_t kGlyphs[105 * 4] = {");
    for (size_t i = 0; i < glyphs.size(); ++i)
        std::fprintf(out, "%s%u, %u, %u, %u,", i % 6 == 0 ? "\n    " : " ", glyphs[i].x,
                     glyphs[i].y, glyphs[i].w, glyphs[i].h);
    std::fprintf(out,
                 "\n};\n\n}  // namespace\n\nconst uint8_t* GR_Texture_RunnerBuiltinTable() { "
                 "return kTable; }\n"
                 "const uint8_t* GR_Texture_DebugFontGlyphs() { return kGlyphs; }\n");
    std::fclose(out);
    return 0;
}
