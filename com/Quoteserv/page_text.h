#pragma once
// The text version of a page whose list entry says HTML=No: its visible text
// in a ".txt" file beside it, for the import.
#include <string>
#include <string_view>

namespace quoteserv {

struct ZUrlEntry;

// Line breaks: a run of CR and LF becomes one CR LF before the next
// character (none at the end); "&nbsp;" becomes a blank and "Pagina "
// becomes "Pagina: ".
std::string CleanPageText(std::string_view text);
// The link texts, text runs and title of an HTML page in document order.
std::string PageText(std::string html);
// Looks incomplete: no third line of ten stars (at characters 1 to 10), or
// three lines of sixteen blanks in a row after it before three filled lines.
// A file that cannot be read looks incomplete.
bool IsPageIncomplete(const std::string& path);
// The text path of a page: its file name's extension replaced by "txt", or
// ".txt" appended when it has none.
std::string TextPathOf(const std::string& targetPath);

enum class ZConvertResult { Done, PageMissing, Incomplete, NotWritten };
// Makes entry's text file (setting its text path) and removes the page once
// the text is safely written; *error says why a write failed.
ZConvertResult ConvertPage(ZUrlEntry& entry, std::string* error);

} // namespace quoteserv
