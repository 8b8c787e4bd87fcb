#pragma once
// The tests that tell what an unknown import file is: binary, delimited text
// (and by which separator), an HTML page, or columns separated by spaces;
// and the guess of a date column's pattern. Plain file reading, no widgets.
#include <string>

// True when the file holds a control character other than tab, line feed,
// carriage return and DEL (the high bit ignored), or cannot be read
// (*unreadable is then set).
bool IsBinaryFile(const std::string& path, bool* unreadable = nullptr);
// The field separator of a delimited text file, 0 when there is none. A '-'
// between digits (a date's), a character inside quotes and, on equal counts,
// the comma (a decimal mark) do not make the separator.
char DetectSeparator(const std::string& path);
// True for a file named .htm, .html or .txt whose first 9999 bytes hold "<html".
bool IsHtmlFile(const std::string& path);
// The number of space-separated columns, 0 when the lines do not agree.
int CountColumns(const std::string& path);
// The date pattern ("dd-mm-jjjj", "jjjjmmdd", ...) of a sample date text;
// empty when the sample is no date of three parts.
std::string GuessDateFormat(const std::string& sample);
