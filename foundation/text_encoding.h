#pragma once
// The text of an import file as the program reads it: UTF-8 (a byte-order
// mark dropped) when it is valid UTF-8, else Windows-1252 turned into UTF-8.
#include <string>
#include <string_view>
#include <vector>

bool IsUtf8(std::string_view bytes);
// The whole text in UTF-8; *wasWindows1252 tells which encoding it had.
std::string DecodeImportText(std::string_view bytes, bool* wasWindows1252 = nullptr);
// The lines of a text ended by LF, CR LF or CR; the line ends are dropped.
// offsets, when given, receives the position where each line starts.
std::vector<std::string_view> SplitLines(std::string_view text, std::vector<std::size_t>* offsets = nullptr);
// Reads a whole regular file; false when it cannot be opened or is no file.
bool ReadWholeFile(const std::string& path, std::string* bytes);
