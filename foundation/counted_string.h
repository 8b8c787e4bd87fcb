#pragma once
// The counted string, the one way a text is stored in the program's binary
// files: an int16 length L that counts the terminating NUL, then L bytes (the
// text and its NUL). A null text is L = 0 alone; "" is L = 1 and one NUL; any
// L <= 0 reads back as an empty text.
//
// Texts are UTF-8 in the program and Windows-1252 in the files; these
// functions convert at that boundary (losslessly for every stored byte). A
// text reads up to its first stored NUL. Writers cut a text whose stored form
// would not fit the int16 length to its first 32766 bytes.
#include <cstdio>
#include <string>

class Archive;

void WriteCountedString(Archive& archive, const char* text);
void WriteCountedString(Archive& archive, const std::string& text);
// False when the stream did not take every byte.
bool WriteCountedString(std::FILE* file, const char* text);
bool WriteCountedString(std::FILE* file, const std::string& text);

// Archive readers: 0 success, 1 no string. Result 1 comes when the data ends
// before or inside the length (this ends lists that carry no count) and when
// the length runs past the end of the data; in that case nothing of the text
// is read and the position stays just after the length.
//
// out receives the text in new storage that the caller frees with delete[],
// or null for L <= 0 and on failure.
int ReadCountedString(Archive& archive, char** out);
// out is set to "" first and receives the text on success.
int ReadCountedString(Archive& archive, std::string* out);

// File-stream readers: as above, except that a stream already at its end gives
// an empty text and result 0 (callers test the end of the file themselves); a
// length whose text runs short gives result 1.
int ReadCountedString(std::FILE* file, char** out);
int ReadCountedString(std::FILE* file, std::string* out);
