#pragma once
// Text inside the program is UTF-8; the binary files hold Windows-1252. The
// conversion is lossless for every byte: the five bytes that Windows-1252
// leaves undefined map to the C1 code points of the same value and back, so a
// file written by the Windows program reads and writes back byte for byte.
#include <string>
#include <string_view>

// Every byte becomes one code point.
std::string cp1252ToUtf8(std::string_view bytes);

// Code points that Windows-1252 cannot hold become '?'; malformed UTF-8 bytes
// are taken as Windows-1252 bytes, so no input is dropped.
std::string utf8ToCp1252(std::string_view text);
