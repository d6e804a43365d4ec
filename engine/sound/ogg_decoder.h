// Ogg Vorbis decoding through the integer decoder: a stream opened from a file or from memory,
// 16-bit block decoding with looping, a sound's length and format, and whole-sound decoding
// into one OpenAL buffer.
#pragma once

#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <string>

struct SAudioSound;

struct SOggStream {
    OggVorbis_File file{};
    bool open = false;
    // The memory source of a compressed sound.
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
    int channels = 0;
    int rate = 0;
    int64_t totalFrames = 0;  // -1 when the decoder cannot tell
    int openError = 0;        // the decoder's code when it refused to open the stream
};

// Opens a streamed sound from its resolved path, any other from its Ogg data. False with the
// message text in *error; streams of other than one or two channels are refused.
bool Ogg_Open(SOggStream& stream, const SAudioSound& sound, std::string* error);
void Ogg_Close(SOggStream& stream);
// How many streams were opened and closed so far, on every thread.
void Ogg_StreamCounts(int64_t* opened, int64_t* closed);
// Fills up to capacity bytes of 16-bit samples; at the end of the stream a looping one
// restarts from its beginning. Errors are appended to *log. Returns the bytes decoded.
size_t Ogg_DecodeBlock(SOggStream& stream, uint8_t* buffer, size_t capacity, bool loop,
                       std::string* log);
// Seeks to a time in milliseconds; false when the decoder refuses.
bool Ogg_SeekMs(SOggStream& stream, int64_t milliseconds);
ALenum Ogg_Format(const SOggStream& stream);
// Length, rate, channels and total frames of the sound; nothing changes when it cannot open.
void Ogg_ReadSoundInfo(SAudioSound* sound);
// The whole sound decoded into one OpenAL buffer; 0 when that fails.
ALuint Ogg_Decompress(SAudioSound* sound);

// The memory callbacks, exposed for their own tests.
size_t Ogg_MemRead(void* destination, size_t size, size_t count, void* stream);
int Ogg_MemSeek(void* stream, ogg_int64_t offset, int whence);
int Ogg_MemClose(void* stream);
long Ogg_MemTell(void* stream);
