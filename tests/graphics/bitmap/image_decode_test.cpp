// Run-time image decoding: what each format delivers, and data that is truncated or lies
// about its size refused before anything past its end is read.
#include <gtest/gtest.h>

#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/bitmap/image_decode.h"
#include "engine/graphics/bitmap/tbitmap.h"
#include "engine/support/byte_stream.h"
#include "tests/loader/loader_fixture.h"
#include "tools/formpack/texture_pages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A w x h JPEG of one grey level (or one colour).
Bytes Jpeg(int w, int h, int components, const uint8_t* pixel) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * components);
    for (int x = 0; x < w; ++x)
        std::memcpy(&row[static_cast<size_t>(x) * components], pixel, components);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    Bytes bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// A 1 x 1 GIF: a two-colour global map (white, black), a graphic control block naming index
// 0 transparent when `transparentFlag`, and one pixel of index 0.
Bytes Gif(bool transparentFlag) {
    const uint8_t flag = transparentFlag ? 1 : 0;
    return {'G',  'I', 'F', '8', '9',  'a',  1, 0,    1, 0,    0x80, 0, 0,    0xFF, 0xFF,
            0xFF, 0,   0,   0,   0x21, 0xF9, 4, flag, 0, 0,    0,    0, 0x2C, 0,    0,
            0,    0,   1,   0,   1,    0,    0, 2,    2, 0x44, 1,    0, 0x3B};
}

Bytes Prefix(const Bytes& b, size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
}

void Put32(Bytes& b, size_t at, uint32_t v) {
    std::memcpy(&b[at], &v, 4);
}

// A BMP file: 8-bit with a one-entry palette (blue 1, green 2, red 3), or 24-bit, rows padded
// to four bytes, bottom row first.
Bytes Bmp(int w, int h, int bits) {
    const int rowBytes = (w * bits + 31) / 32 * 4;
    const int paletteBytes = bits == 8 ? 256 * 4 : 0;
    const int offset = 54 + paletteBytes;
    Bytes b(static_cast<size_t>(offset + rowBytes * h), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    Put32(b, 10, static_cast<uint32_t>(offset));
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(w));
    Put32(b, 22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = static_cast<uint8_t>(bits);
    if (bits == 8) {
        b[54] = 1, b[55] = 2, b[56] = 3;
    } else {
        for (int x = 0; x < w && x * 3 < rowBytes; ++x)  // bottom row (stored first) set
            b[static_cast<size_t>(offset + x * 3)] = 0xFF;
    }
    return b;
}

// A PNG written chunk by chunk: the header's depth and colour type, the chunks that go before
// the image data, and the raw scanlines (each with its filter byte).
Bytes RawPng(int w, int h, uint8_t depth, uint8_t colourType, const std::vector<Bytes>& chunks,
             const Bytes& scanlines) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put = [&out](const char* type, const Bytes& body) {
        const uint32_t n = static_cast<uint32_t>(body.size());
        const uint8_t length[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        out.insert(out.end(), length, length + 4);
        Bytes typed(type, type + 4);
        typed.insert(typed.end(), body.begin(), body.end());
        out.insert(out.end(), typed.begin(), typed.end());
        const uLong crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
        const uint8_t c[4] = {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8),
                              uint8_t(crc)};
        out.insert(out.end(), c, c + 4);
    };
    const auto be32 = [](int v) {
        return Bytes{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    };
    Bytes header = be32(w);
    const Bytes hb = be32(h);
    header.insert(header.end(), hb.begin(), hb.end());
    header.insert(header.end(), {depth, colourType, 0, 0, 0});
    put("IHDR", header);
    for (const Bytes& chunk : chunks)
        put(reinterpret_cast<const char*>(chunk.data()), Bytes(chunk.begin() + 4, chunk.end()));
    uLongf packedSize = compressBound(static_cast<uLong>(scanlines.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, scanlines.data(), static_cast<uLong>(scanlines.size()));
    packed.resize(packedSize);
    put("IDAT", packed);
    put("IEND", {});
    return out;
}

TEST(ImageDecode, EachFormatDeliversBlueGreenRedAlphaWords) {
    const uint8_t grey = 0x80, rgb[3] = {0x10, 0x80, 0xF0};
    SDecodedImage image;
    const Bytes plain = Jpeg(8, 8, 1, &grey);
    ASSERT_TRUE(Image_LoadJPEG(plain.data(), plain.size(), image));
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.pixels[63], 0xFF808080u);
    const Bytes colour = Jpeg(16, 8, 3, rgb);
    ASSERT_TRUE(Image_LoadJPEG(colour.data(), colour.size(), image));
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.pixels[0] >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(image.pixels[0] >> 16 & 0xFF), 0x10, 2);  // red
    EXPECT_NEAR(static_cast<int>(image.pixels[0] & 0xFF), 0xF0, 2);        // blue

    const Bytes keyed = Gif(true), opaque = Gif(false);
    ASSERT_TRUE(Image_LoadGIF(keyed.data(), keyed.size(), image));
    EXPECT_EQ(image.pixels, std::vector<uint32_t>{0x00FFFFFFu});
    ASSERT_TRUE(Image_LoadGIF(opaque.data(), opaque.size(), image));
    EXPECT_EQ(image.pixels, std::vector<uint32_t>{0xFFFFFFFFu});  // flag clear: opaque

    const Bytes png = Png_Encode({2, 1, {0x80FF0000u, 0xFF00FF00u}});
    ASSERT_TRUE(Image_LoadPNG(png.data(), png.size(), image));
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x80FF0000u, 0xFF00FF00u}));
    Image_FreePNG(image);
    EXPECT_EQ(image.pixels.capacity(), 0u) << "the pixels are released";
    EXPECT_EQ(image.width, 2);

    TBitmap bmp;
    const Bytes palette = Bmp(2, 2, 8);
    ASSERT_TRUE(bmp.LoadBMP(palette.data(), palette.size()));
    EXPECT_EQ(bmp.GetFormat(), kBitmap32);
    uint32_t first;
    std::memcpy(&first, bmp.Pixels(), 4);
    EXPECT_EQ(first, 0xFF030201u);
    // The palette is gone: the old header, now saying 32 bits, then the pixels.
    EXPECT_EQ(bmp.BlockSize(), 52u + 2 * 2 * 4);
    EXPECT_EQ(bmp.Pixels(), bmp.Block() + 52);
    EXPECT_EQ(bmp.Block()[26], 32);
    EXPECT_EQ(bmp.Block()[12], 40);
    // Entries past the count of colours the header claims are still the file's; one it has no
    // room for is opaque black.
    Bytes counted = Bmp(2, 2, 8);
    Put32(counted, 46, 1);
    counted[58] = 4, counted[59] = 5, counted[60] = 6;  // entry 1
    counted[1078] = 1, counted[1079] = 2;               // the bottom row: entries 1 and 2
    ASSERT_TRUE(bmp.LoadBMP(counted.data(), counted.size()));
    uint32_t bottom[2];
    std::memcpy(bottom, bmp.Pixels() + 8, 8);
    EXPECT_EQ(bottom[0], 0xFF060504u);
    EXPECT_EQ(bottom[1], 0xFF000000u);
    Bytes shortPalette(counted.begin(), counted.begin() + 58);  // room for entry 0 alone
    shortPalette.insert(shortPalette.end(), counted.begin() + 1078, counted.end());
    Put32(shortPalette, 10, 58);
    ASSERT_TRUE(bmp.LoadBMP(shortPalette.data(), shortPalette.size()));
    std::memcpy(bottom, bmp.Pixels() + 8, 8);
    EXPECT_EQ(bottom[0], 0xFF000000u);
    const Bytes rows = Bmp(3, 2, 24);
    ASSERT_TRUE(bmp.LoadBMP(rows.data(), rows.size()));
    EXPECT_EQ(bmp.GetPitch(), 9);
    EXPECT_EQ(bmp.Pixels()[0], 0);     // row 0 is the top row
    EXPECT_EQ(bmp.Pixels()[9], 0xFF);  // the file's first row is the bottom one
}

// A BMP file of any bit count but 8 keeps its stored rows, top row first, in the format of
// its bit count and that format's pitch; the rows lose their padding to four bytes.
TEST(ImageDecode, HalvingAveragesEachBlockOfFourInPlace) {
    // 4 x 2: the left block's channels average with truncation, the right block is one colour.
    std::vector<uint32_t> image = {0x04000000, 0x00080000, 0x10203040, 0x10203040,
                                   0x00000C00, 0x01010101, 0x10203040, 0x10203040};
    Image_HalveInPlace(2, 1, image.data(), 4, 2);
    EXPECT_EQ(image[0], 0x01020300u);
    EXPECT_EQ(image[1], 0x10203040u);
    // 3 x 3 to 1 x 1 reads the top-left block of four.
    std::vector<uint32_t> odd(9, 0xFF000000);
    odd[0] = 0xFF0000FF;
    Image_HalveInPlace(1, 1, odd.data(), 3, 3);
    EXPECT_EQ(odd[0], 0xFF00003Fu);
    // A column's neighbours past its right edge are the edge itself.
    std::vector<uint32_t> column = {0x00000004, 0x00000008};
    Image_HalveInPlace(1, 1, column.data(), 1, 2);
    EXPECT_EQ(column[0], 0x00000006u);
}

TEST(ImageDecode, BmpFilesKeepTheirStoredRowsInTheFormatOfTheirBitCount) {
    struct SCase {
        int width, bits, format, pitch;
    };
    const SCase cases[] = {{10, 1, kBitmap1, 1},  {3, 4, kBitmap4, 1},   {3, 15, kBitmap15, 6},
                           {3, 16, kBitmap16, 6}, {3, 24, kBitmap24, 9}, {3, 32, kBitmap32, 12}};
    for (const SCase& c : cases) {
        const Bytes file = Bmp(c.width, 2, c.bits);
        TBitmap bmp;
        ASSERT_TRUE(bmp.LoadBMP(file.data(), file.size())) << c.bits;
        EXPECT_EQ(bmp.GetFormat(), c.format) << c.bits;
        EXPECT_EQ(bmp.GetPitch(), c.pitch) << c.bits;
        // The block is the file from its third byte on, the rows at the file's data offset.
        ASSERT_EQ(bmp.BlockSize(), file.size() - 2) << c.bits;
        ASSERT_EQ(bmp.Pixels(), bmp.Block() + 52) << c.bits;
        EXPECT_EQ(bmp.Pixels()[0], 0) << c.bits;           // the top row is the file's second
        EXPECT_EQ(bmp.Pixels()[c.pitch], 0xFF) << c.bits;  // the file's first row is the bottom
    }
}

// A stream is read from where it stands: one already at its end gives nothing.
TEST(ImageDecode, BmpStreamsAreReadFromTheirPosition) {
    const Bytes file = Bmp(3, 2, 24);
    CByteStream stream;
    stream.Write(file.data(), static_cast<int64_t>(file.size()));
    TBitmap bmp;
    EXPECT_FALSE(bmp.LoadFromStream(stream));  // written: the position is at the end
    EXPECT_FALSE(bmp.HasPixels());
    stream.SetPosition(0);
    ASSERT_TRUE(bmp.LoadFromStream(stream));
    EXPECT_EQ(bmp.GetPitch(), 9);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    TBitmap whole;  // the BMP reader itself takes the file from its first byte
    ASSERT_TRUE(whole.LoadBMP(stream));
    EXPECT_EQ(whole.GetPitch(), 9);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
}

// The stored values come back as they are: a gAMA chunk (here linear light) is not applied,
// palette transparency becomes alpha, grey of any depth becomes opaque equal channels.
TEST(ImageDecode, PngPixelsAreTheStoredValuesWhateverTheFileSaysOfGamma) {
    const Bytes linear = {'g', 'A', 'M', 'A', 0, 1, 0x86, 0xA0};  // gamma 1.0
    struct SCase {
        const char* what;
        Bytes png;
        uint32_t pixel;
    };
    const SCase cases[] = {
        {"rgb with gAMA 1.0", RawPng(1, 1, 8, 2, {linear}, {0, 0x80, 0x40, 0xC8}), 0xFF8040C8u},
        {"rgba with gAMA 1.0", RawPng(1, 1, 8, 6, {linear}, {0, 0x80, 0x40, 0xC8, 0x7F}),
         0x7F8040C8u},
        {"palette with transparency",
         RawPng(1, 1, 8, 3, {{'P', 'L', 'T', 'E', 0x11, 0x22, 0x33}, {'t', 'R', 'N', 'S', 0}},
                {0, 0}),
         0x00112233u},
        {"palette without transparency",
         RawPng(1, 1, 8, 3, {{'P', 'L', 'T', 'E', 0x11, 0x22, 0x33}}, {0, 0}), 0xFF112233u},
        {"grey with gAMA 1.0", RawPng(1, 1, 8, 0, {linear}, {0, 0x80}), 0xFF808080u},
        {"one-bit grey", RawPng(1, 1, 1, 0, {}, {0, 0x80}), 0xFFFFFFFFu},
        {"sixteen-bit rgb", RawPng(1, 1, 16, 2, {}, {0, 0x80, 0x01, 0x40, 0x02, 0xC8, 0x03}),
         0xFF8040C8u},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        SDecodedImage image;
        ASSERT_TRUE(Image_LoadPNG(c.png.data(), c.png.size(), image));
        EXPECT_EQ(image.width, 1);
        EXPECT_EQ(image.height, 1);
        EXPECT_EQ(image.pixels, std::vector<uint32_t>{c.pixel});
    }
}

TEST(ImageDecode, SignaturesChooseTheDecoderAndFailuresFallThroughToPng) {
    const uint8_t grey = 0x40;
    const Bytes jpeg = Jpeg(4, 4, 1, &grey);
    SDecodedImage image;
    EXPECT_TRUE(Image_DecodeAny(jpeg.data(), jpeg.size(), image));
    EXPECT_EQ(image.pixels[0], 0xFF404040u);
    loader_test::CLogCapture log;
    const Bytes notJpeg = {0xFF, 0xD8, 0xFF, 0, 0, 0};
    EXPECT_FALSE(Image_DecodeAny(notJpeg.data(), notJpeg.size(), image));
    EXPECT_TRUE(log.Has("Not a PNG\nReadPNG :: a PNG error occured\n"));  // tried as PNG last
}

// Every case is refused, and none reads past its data (the sanitizer watches).
TEST(ImageDecode, TruncatedOrLyingDataIsRefused) {
    const uint8_t grey = 0x80;
    const Bytes jpeg = Jpeg(32, 32, 1, &grey);
    Bytes hugeJpeg = jpeg;
    for (size_t i = 0; i + 8 < hugeJpeg.size(); ++i)
        if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {  // the frame header's size
            hugeJpeg[i + 5] = hugeJpeg[i + 7] = 0xFF;
            hugeJpeg[i + 6] = hugeJpeg[i + 8] = 0xF0;
        }
    Bytes hugeGif = Gif(false);
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF;  // 65535 x 65535 screen
    Bytes hugeGifImage = Gif(false);
    hugeGifImage[32] = hugeGifImage[33] = hugeGifImage[34] = hugeGifImage[35] = 0xFF;
    // The whole file is read, not only its first image.
    const Bytes noTrailerGif = Prefix(Gif(false), Gif(false).size() - 1);
    Bytes cutSecondImageGif = noTrailerGif;
    for (uint8_t b : {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2})
        cutSecondImageGif.push_back(b);
    Bytes wideBmp = Bmp(2, 2, 24);
    Put32(wideBmp, 18, 100000);
    Bytes tallBmp = Bmp(2, 2, 24);
    Put32(tallBmp, 22, 0x80000000u);  // a top-down height beyond any limit
    Bytes earlyRowsBmp = Bmp(2, 2, 24);
    Put32(earlyRowsBmp, 10, 1);  // rows at the file's second byte, ahead of the block
    const Bytes png = Png_Encode(loader_test::Solid(16, 16));

    struct SCase {
        const char* what;
        Bytes data;
        bool (*decode)(const Bytes&);
    };
    const auto jpegDecode = [](const Bytes& b) {
        SDecodedImage i;
        return Image_LoadJPEG(b.data(), b.size(), i);
    };
    const auto gifDecode = [](const Bytes& b) {
        SDecodedImage i;
        return Image_LoadGIF(b.data(), b.size(), i);
    };
    // A refused PNG reports its size as -1 by -1.
    const auto pngDecode = [](const Bytes& b) {
        SDecodedImage i;
        const bool ok = Image_LoadPNG(b.data(), b.size(), i);
        if (!ok) EXPECT_TRUE(i.width == -1 && i.height == -1 && i.pixels.empty());
        return ok;
    };
    const auto bmpDecode = [](const Bytes& b) {
        TBitmap bmp;
        const bool ok = bmp.LoadBMP(b.data(), b.size());
        EXPECT_EQ(bmp.HasPixels(), ok);
        return ok;
    };
    const SCase cases[] = {
        {"jpeg cut in half", Prefix(jpeg, jpeg.size() / 2), jpegDecode},
        {"jpeg header only", Prefix(jpeg, 20), jpegDecode},
        {"jpeg claiming 65520 x 65520", hugeJpeg, jpegDecode},
        {"gif cut inside the raster", Prefix(Gif(false), 39), gifDecode},
        {"gif cut inside the header", Prefix(Gif(false), 9), gifDecode},
        {"gif with a 65535 square screen", hugeGif, gifDecode},
        {"gif with a 65535 square image", hugeGifImage, gifDecode},
        {"gif without its trailer", noTrailerGif, gifDecode},
        {"gif cut inside its second image", cutSecondImageGif, gifDecode},
        {"bmp missing its last row", Prefix(Bmp(2, 2, 24), Bmp(2, 2, 24).size() - 4), bmpDecode},
        {"bmp claiming 100000 wide", wideBmp, bmpDecode},
        {"bmp claiming a huge height", tallBmp, bmpDecode},
        {"bmp of 2 bits, no bit count of the format", Bmp(2, 2, 2), bmpDecode},
        {"bmp whose rows start inside its headers", earlyRowsBmp, bmpDecode},
        {"png cut in half", Prefix(png, png.size() / 2), pngDecode},
        {"png of five bytes", Prefix(png, 5), pngDecode},
    };
    loader_test::CLogCapture log;
    for (const SCase& c : cases)
        EXPECT_FALSE(c.decode(c.data)) << c.what;
    // Whole, the two-image file gives its first image.
    Bytes twoImagesGif = noTrailerGif;
    for (uint8_t b : {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B})
        twoImagesGif.push_back(b);
    EXPECT_TRUE(gifDecode(twoImagesGif));
}

}  // namespace
