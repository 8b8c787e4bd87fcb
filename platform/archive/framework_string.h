#pragma once
// The framework string: the application framework's archive form of a text,
// a length prefix and the characters without a terminating NUL. The prefix is
// one byte for a length below 0xFF; else 0xFF and a uint16 length below
// 0xFFFE; else 0xFF, the uint16 0xFFFF and a uint32 length. The prefix
// 0xFF 0xFFFE announces 16-bit characters, whose own prefix follows in the
// same scheme.
//
// Texts are UTF-8 in the program; 8-bit strings are Windows-1252 in the file
// (as with counted strings), 16-bit ones UTF-16LE. The writer writes 8-bit
// strings only.
#include <string>
#include <string_view>

class Archive;

void WriteFrameworkString(Archive& archive, std::string_view text);

// Throws ArchiveException: EndOfFile when the stated length runs past the end
// of the data (nothing is allocated for it), BadFormat for a 16-bit string
// that is not UTF-16.
std::string ReadFrameworkString(Archive& archive);
