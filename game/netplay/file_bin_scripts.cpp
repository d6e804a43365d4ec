// The replay file's byte scripts over the one-byte file builtins: big-endian integers of 1, 2
// and 4 bytes, zero-terminated strings, and an open for appending.
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

// A string field holds at most this many text bytes before its zero byte.
constexpr size_t kStringBytes = 1023;

void WriteBytes(CObjectInstance* self, const gm::Value& file, int64_t v, int count) {
    for (int k = count - 1; k >= 0; --k)
        gm::Call(self, self, "file_bin_write_byte", {file, double((v >> (8 * k)) & 255)});
}

int64_t ReadBytes(CObjectInstance* self, const gm::Value& file, int count) {
    int64_t r = 0;
    for (int k = 0; k < count; ++k)
        r = r * 256 + gm::Call(self, self, "file_bin_read_byte", {file}).Int();
    return r;
}

template <int kBytes>
VMValue* WriteInt(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                  VMValue** args) {
    WriteBytes(self, gm::Arg(argc, args, 0), Real_ToInt64(gm::ArgReal(argc, args, 1)), kBytes);
    return result;
}

// Signed readers take the upper half of the range as negative.
template <int kBytes, bool kSigned>
VMValue* ReadInt(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                 VMValue** args) {
    const int64_t r = ReadBytes(self, gm::Arg(argc, args, 0), kBytes);
    const int64_t half = int64_t(1) << (8 * kBytes - 1);
    return gm::Return(result, double(kSigned && r >= half ? r - 2 * half : r));
}

// The text's bytes and a zero byte; a longer text is cut so its field stays readable.
VMValue* WriteString(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                     VMValue** args) {
    const gm::Value file = gm::Arg(argc, args, 0);
    const std::string text = gm::Arg(argc, args, 1).Str();
    for (size_t k = 0; k < text.size() && k < kStringBytes; ++k)
        WriteBytes(self, file, static_cast<unsigned char>(text[k]), 1);
    WriteBytes(self, file, 0, 1);
    return result;
}

// Bytes up to and including a zero byte (the end of the file reads as one).
VMValue* ReadString(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const gm::Value file = gm::Arg(argc, args, 0);
    std::string text;
    for (int64_t b; (b = ReadBytes(self, file, 1)) != 0;)
        if (text.size() <= kStringBytes) text += char(b);
    return gm::Return(result, text);
}

VMValue* OpenAppend(CObjectInstance* self, CObjectInstance*, VMValue* result, int argc,
                    VMValue** args) {
    const gm::Value handle = gm::Call(self, self, "file_bin_open", {gm::Arg(argc, args, 0), 2});
    gm::Call(self, self, "file_bin_seek",
             {handle, gm::Call(self, self, "file_bin_size", {handle})});
    return gm::Return(result, handle);
}

}  // namespace

void Netplay_RegisterFileBin(CGameCodeTable& table) {
    table.AddScript("qvs_Script_file_bin_open_append", OpenAppend);
    table.AddScript("qvs_Script_file_bin_read_s8", ReadInt<1, true>);
    table.AddScript("qvs_Script_file_bin_read_s16", ReadInt<2, true>);
    table.AddScript("qvs_Script_file_bin_read_u16", ReadInt<2, false>);
    table.AddScript("qvs_Script_file_bin_read_u32", ReadInt<4, false>);
    table.AddScript("qvs_Script_file_bin_read_string", ReadString);
    table.AddScript("qvs_Script_file_bin_write_s8", WriteInt<1>);
    table.AddScript("qvs_Script_file_bin_write_s16", WriteInt<2>);
    table.AddScript("qvs_Script_file_bin_write_u16", WriteInt<2>);
    table.AddScript("qvs_Script_file_bin_write_u32", WriteInt<4>);
    table.AddScript("qvs_Script_file_bin_write_string", WriteString);
}
