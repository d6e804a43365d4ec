// The Base64 and digest builtins of the maker group: Base64 text of a string, MD5 and SHA-1
// of a string's UTF-8 bytes, of its characters as 16-bit little-endian units, or of a file.
#pragma once

// base64_encode, base64_decode, md5_string_utf8, md5_string_unicode, md5_file,
// sha1_string_utf8, sha1_string_unicode, sha1_file.
void Digest_RegisterFunctions();
