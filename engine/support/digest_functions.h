// The string digest builtins of the maker group: MD5 and SHA-1 of a string's UTF-8 bytes or
// of its characters as 16-bit little-endian units.
#pragma once

// md5_string_utf8, md5_string_unicode, sha1_string_utf8, sha1_string_unicode.
void Digest_RegisterStringFunctions();
