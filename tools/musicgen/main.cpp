// musicgen: writes the game's streamed music as Ogg Vorbis files: for every "file = <name>.ogg"
// of the sound manifest, the tune of music/<name>.txt beside it, played once through.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/musicgen/music_score.h"

namespace {

// Walks the manifest line by line and, for each music entry, reads its note file, parses it,
// renders it and encodes the samples as mono Ogg Vorbis. The first failure ends the run with 1,
// leaving files already written in place; wrong usage gives 2. This one rate goes to both
// Score_Render and the encoder, which must agree or the tune would play at the wrong pitch and
// speed.
constexpr int kRate = 22050;

// Samples pass through three stages: the Vorbis encoder makes blocks, blocks become packets, and
// the Ogg stream gathers packets into pages for the file. Each stage is drained before more
// samples are fed in.
bool WriteOgg(const std::string& path, const std::vector<float>& samples) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.3f) != 0) {
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);  // a fixed serial keeps the file the same from build to build
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flush forces out a page even when it is not full. Vorbis requires the audio to begin on a
    // fresh page after the three headers.
    while (ogg_stream_flush(&stream, &page) != 0) {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    }
    // Blocks of samples, then an empty write that marks the end of the stream.
    const size_t chunk = 1024;
    size_t at = 0;
    for (bool ended = false; !ended;) {
        // For 2500 samples the writes are 1024, 1024, 452 and then 0. An empty tune goes straight
        // to the 0.
        const size_t n = std::min(chunk, samples.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (size_t k = 0; k < n; ++k)
                buffer[0][k] = samples[at + k];
        }
        // A count of 0 tells the encoder that the input is over, so it releases the samples it
        // still holds and marks the last packet as the end. The loop therefore leaves only after
        // draining that final round.
        vorbis_analysis_wrote(&dsp, int(n));
        at += n;
        ended = n == 0;
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                // Unlike flush, pageout yields a page only once enough data has gathered, which
                // keeps page overhead low.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    std::fwrite(page.header, 1, size_t(page.header_len), out);
                    std::fwrite(page.body, 1, size_t(page.body_len), out);
                }
            }
        }
    }
    // Writes whatever is left in a last, partly filled page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        std::fwrite(page.header, 1, size_t(page.header_len), out);
        std::fwrite(page.body, 1, size_t(page.body_len), out);
    }
    // Torn down in reverse order of setup: the block refers to the encoder state, and that state
    // to the info, which therefore goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: musicgen <sounds manifest> <output folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "musicgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::string line;
    int written = 0;
    while (std::getline(in, line)) {
        const std::string key = "file = ";
        // The prefix must match exactly and at least one character must stand before ".ogg". Other
        // lines are passed over silently, including one with a space after the extension.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 5 ||
            line.compare(line.size() - 4, 4, ".ogg") != 0)
            continue;
        const std::string name = line.substr(key.size());
        // Only a plain file name: the manifest must not steer the output elsewhere.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
            std::fprintf(stderr, "musicgen: %s is not a plain file name\n", name.c_str());
            return 1;
        }
        const std::filesystem::path notes = std::filesystem::path(argv[1]).parent_path() / "music" /
                                            (name.substr(0, name.size() - 4) + ".txt");
        std::ifstream file(notes);
        std::stringstream text;
        text << file.rdbuf();
        // A fresh score for each tune, because Score_Parse adds bars and song entries to what the
        // score already holds.
        SScore score;
        std::string error;
        // The stream is tested first, so an unreadable file is reported as such and not as a parse
        // error.
        if (!file || !Score_Parse(text.str(), score, error)) {
            std::fprintf(stderr, "musicgen: %s: %s\n", notes.c_str(),
                         file ? error.c_str() : "cannot read it");
            return 1;
        }
        if (!WriteOgg(std::string(argv[2]) + "/" + name, Score_Render(score, kRate))) {
            std::fprintf(stderr, "musicgen: cannot write %s\n", name.c_str());
            return 1;
        }
        ++written;
    }
    // A manifest that names no music counts as a failure, so a wrong file does not pass unnoticed.
    return written > 0 ? 0 : 1;
}
