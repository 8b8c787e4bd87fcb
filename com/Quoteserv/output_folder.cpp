/*
 * Works out the folder and the file names of a fetch from the settings and a given time. The time
 * is a parameter throughout, so one clock can decide all names.
 */
#include "output_folder.h"

#include "text_format.h"

#include <filesystem>

namespace quoteserv {

// Monday the 4th at 05:30 counts as Sunday the 3rd, and the loop then goes back over Saturday to
// Friday the 1st. With tm_year 124 and tm_mon 2 the result is 2024/2403/0301/.
std::string ArchiveDateFolder(std::time_t now)
{
    std::tm day{};
    localtime_r(&now, &day);
    if (day.tm_hour < 6)
        --day.tm_mday;
    day.tm_hour = 12; // away from daylight-saving edges while days are counted back
    // mktime turns day 0 into the last day of the month before and recomputes tm_wday, which the
    // loop tests.
    std::mktime(&day);
    while (day.tm_wday == 0 || day.tm_wday == 6) {
        --day.tm_mday;
        std::mktime(&day);
    }
    return FormatString("%04d/%02d%02d/%02d%02d/", day.tm_year + 1900, day.tm_year % 100, day.tm_mon + 1,
                        day.tm_mon + 1, day.tm_mday);
}

std::string BuildOutputFolder(const std::string& base, bool dateArchive, std::time_t now)
{
    std::string folder = base;
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    if (dateArchive)
        folder += ArchiveDateFolder(now);
    std::error_code ec; // a folder that cannot be made shows as failed downloads
    std::filesystem::create_directories(folder, ec);
    return folder;
}

std::size_t ExtensionDot(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: /data.d/page has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

// With the pattern _%H%M at 09:05, an existing /q/a.htm gives /q/a_0905.htm. An empty pattern
// turns the renaming off.
std::string MakeUniqueName(const std::string& target, const std::string& pattern, std::time_t now)
{
    std::error_code ec;
    if (pattern.empty() || !std::filesystem::exists(target, ec))
        return target;
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[256];
    // strftime returns 0 when the text does not fit, and the buffer is then undefined. Using the
    // length makes the stamp empty, and target comes back unchanged.
    const std::size_t length = std::strftime(stamp, sizeof stamp, pattern.c_str(), &local);
    const std::size_t dot = ExtensionDot(target);
    if (dot == std::string::npos)
        return target + std::string(stamp, length);
    return target.substr(0, dot) + std::string(stamp, length) + target.substr(dot);
}

} // namespace quoteserv
