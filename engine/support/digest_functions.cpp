// Base64 text and string and file digests as lower-case hex text; a refused call gives the
// empty string.
#include "engine/support/digest_functions.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/code/code_function.h"
#include "engine/code/utf8.h"
#include "engine/support/base64.h"
#include "engine/support/digest.h"
#include "engine/support/load_save_files.h"

namespace {

// The string argument's bytes, or false (no text, not a string, wrong count).
bool StringBytes(int argc, const VMValue* args, std::string_view* out) {
    // Exactly one argument is accepted. The null check matters because a string_view cannot be
    // built from a null pointer. The view borrows the argument's own characters and ends at their
    // first zero byte, so it must not outlive the argument. When the answer is false, out is left
    // untouched.
    if (argc != 1 || args[0].Kind() != KIND_STRING || !args[0].str) return false;
    *out = args[0].str;
    return true;
}

// Each character as one 16-bit little-endian unit.
std::vector<uint8_t> Units(std::string_view text) {
    std::vector<uint8_t> units;
    // The loop has no step of its own: UTF8_DecodeChar moves pos past the character it reads.
    for (size_t pos = 0; pos < text.size();) {
        const uint16_t unit = UTF8_DecodeChar(text, pos);
        // Low byte first whatever the host's byte order, so the digest is the same on each
        // machine: U+0041 gives 41 00 and U+20AC gives AC 20.
        units.push_back(static_cast<uint8_t>(unit));
        units.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return units;
}

// Start, Add and Finish must run in this order, and the digest bytes are read only after Finish.
std::string Md5Hex(const void* bytes, size_t length) {
    SMd5Digest state;
    Md5Digest_Start(&state);
    Md5Digest_Add(&state, bytes, length);
    Md5Digest_Finish(&state);
    std::string hex;
    char two[3];
    for (uint8_t b : state.digest) {
        // The two-digit width keeps a leading zero: byte 0x0a gives "0a". With a plain %x the text
        // would lose digits and vary in length.
        std::snprintf(two, sizeof two, "%02x", b);
        hex += two;
    }
    return hex;
}

std::string Sha1Hex(const void* bytes, size_t length) {
    SSha1Digest state;
    Sha1Digest_Start(&state);
    Sha1Digest_Add(&state, bytes, length);
    Sha1Digest_Finish(&state);
    std::string hex;
    // Eight digits and the closing zero.
    char word[9];
    for (uint32_t w : state.hash) {
        // The hash is held as 32-bit words, not bytes. Printing the whole word puts its highest
        // digit first on any host: 0x00001234 gives "00001234".
        std::snprintf(word, sizeof word, "%08x", w);
        hex += word;
    }
    return hex;
}

// One body for the four string builtins; the digest and the choice between raw bytes and 16-bit
// units are fixed at compile time. An empty string that is not null is still hashed, so its result
// differs from that of a refused call.
template <std::string (*Hex)(const void*, size_t), bool kUnits>
void StringDigest(VMValue* result, int argc, VMValue* args) {
    std::string_view text;
    std::string hex;
    if (StringBytes(argc, args, &text)) {
        if (kUnits) {
            const std::vector<uint8_t> units = Units(text);
            hex = Hex(units.data(), units.size());
        } else {
            hex = Hex(text.data(), text.size());
        }
    }
    VMValue_SetString(result, hex.c_str());
}

CODE_BUILTIN(F_Md5StringUtf8) {
    StringDigest<Md5Hex, false>(result, argc, args);
}
CODE_BUILTIN(F_Md5StringUnicode) {
    StringDigest<Md5Hex, true>(result, argc, args);
}
CODE_BUILTIN(F_Sha1StringUtf8) {
    StringDigest<Sha1Hex, false>(result, argc, args);
}
CODE_BUILTIN(F_Sha1StringUnicode) {
    StringDigest<Sha1Hex, true>(result, argc, args);
}

// The file's bytes from the save area, else from the program folder.
template <std::string (*Hex)(const void*, size_t)>
void FileDigest(VMValue* result, int argc, VMValue* args) {
    std::string_view name;
    std::string hex;
    if (StringBytes(argc, args, &name)) {
        // The file reader takes a zero-terminated name, which a string_view does not promise, so
        // the name is copied first.
        const std::string text(name);
        // A file that gives no bytes object leaves hex empty, the same answer as a wrong argument.
        if (auto bytes = LoadSave_ReadSaveOrProgramFile(text.c_str()))
            hex = Hex(bytes->data(), bytes->size());
    }
    VMValue_SetString(result, hex.c_str());
}

CODE_BUILTIN(F_Md5File) {
    FileDigest<Md5Hex>(result, argc, args);
}
CODE_BUILTIN(F_Sha1File) {
    FileDigest<Sha1Hex>(result, argc, args);
}

CODE_BUILTIN(F_Base64Encode) {
    std::string_view text;
    const std::string encoded =
        StringBytes(argc, args, &text) ? Base64_Encode(text.data(), text.size()) : std::string();
    VMValue_SetString(result, encoded.c_str());
}

// Decoded data is a text up to its first zero byte.
CODE_BUILTIN(F_Base64Decode) {
    std::string_view text;
    std::string decoded;
    if (StringBytes(argc, args, &text)) {
        const std::vector<uint8_t> bytes = Base64_Decode(text);
        // The vector has no closing zero, so the bytes go through a std::string before strlen
        // measures them.
        decoded.assign(bytes.begin(), bytes.end());
        // Decoded bytes 41 00 42 become the text "A".
        decoded.resize(std::strlen(decoded.c_str()));
    }
    VMValue_SetString(result, decoded.c_str());
}

}  // namespace

// The count 1 given for each name matches the single argument StringBytes demands.
void Digest_RegisterFunctions() {
    Code_Function_Register("base64_encode", F_Base64Encode, 1);
    Code_Function_Register("base64_decode", F_Base64Decode, 1);
    Code_Function_Register("md5_string_utf8", F_Md5StringUtf8, 1);
    Code_Function_Register("md5_string_unicode", F_Md5StringUnicode, 1);
    Code_Function_Register("md5_file", F_Md5File, 1);
    Code_Function_Register("sha1_string_utf8", F_Sha1StringUtf8, 1);
    Code_Function_Register("sha1_string_unicode", F_Sha1StringUnicode, 1);
    Code_Function_Register("sha1_file", F_Sha1File, 1);
}
