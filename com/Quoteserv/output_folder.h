#pragma once
// Where a fetch puts its files.
#include <ctime>
#include <string>

namespace quoteserv {

// The dated subfolders "YYYY/YYMM/MMDD/" of the trading day at now (local
// time): before 06:00 the day before, and a Saturday or Sunday the Friday
// before.
std::string ArchiveDateFolder(std::time_t now);
// base (a '/' appended when missing), with the dated subfolders when
// dateArchive is set; every level is created.
std::string BuildOutputFolder(const std::string& base, bool dateArchive, std::time_t now);
// When target exists: the local time at now formatted by pattern (strftime)
// inserted before the file name's extension; else target unchanged.
std::string MakeUniqueName(const std::string& target, const std::string& pattern, std::time_t now);
// The position of the '.' of the file name's extension in path; npos when
// the file name has none.
std::size_t ExtensionDot(const std::string& path);

} // namespace quoteserv
