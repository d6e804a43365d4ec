// Decodes an Ogg Vorbis file whole, for the tests that listen to the music the build wrote.
#pragma once

#include <tremor/ivorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace ogg_test {

struct SDecoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
};

inline SDecoded DecodeOgg(const std::filesystem::path& path) {
    SDecoded decoded;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return decoded;
    OggVorbis_File ogg;
    if (ov_open(file, &ogg, nullptr, 0) != 0) {  // the decoder owns the file once open
        std::fclose(file);
        return decoded;
    }
    const vorbis_info* info = ov_info(&ogg, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    char buffer[8192];
    int section = 0;
    for (long n; (n = ov_read(&ogg, buffer, sizeof buffer, &section)) > 0;)
        for (long k = 0; k + 1 < n; k += 2)
            decoded.samples.push_back(
                float(int16_t(uint16_t(uint8_t(buffer[k]) | uint8_t(buffer[k + 1]) << 8))) /
                32768.f);
    ov_clear(&ogg);
    return decoded;
}

}  // namespace ogg_test
