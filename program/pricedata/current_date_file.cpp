/*
 * Finds today's import file by replacing the previous trading day's date in the last file's name.
 * The full date is tried first, then its shorter forms.
 */
#include "current_date_file.h"

#include <filesystem>

namespace {

void ReplaceFirst(std::string& text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
}

} // namespace

std::string CurrentDateFile(const std::string& lastFile, const ZDate& today)
{
    const std::string now = today.Format();
    if (lastFile.find(now) != std::string::npos)
        return lastFile;

    // Stepping back comes before the test, so today itself never counts: Monday 2004-01-12 gives
    // Friday 20040109, and p20040109.txt becomes p20040112.txt.
    ZDate previous = today;
    do {
        if (previous.PrevDay())  // at the first day of the calendar
            return lastFile;
    } while (!previous.IsTradingDay());

    const std::string before = previous.Format();
    const std::size_t at = lastFile.find(before);
    if (at != std::string::npos)
        return std::string(lastFile).replace(at, before.size(), now);

    // yyyy, yymm, mmdd, yyyymmdd and yymmdd, in this order.
    const std::pair<std::size_t, std::size_t> parts[] = {{0, 4}, {2, 4}, {4, 4}, {0, 8}, {2, 6}};
    std::string candidate = lastFile;
    for (const auto& [from, length] : parts)
        ReplaceFirst(candidate, before.substr(from, length), now.substr(from, length));
    std::error_code error;
    // With the error code, a failed lookup counts as a missing file instead of throwing.
    if (candidate != lastFile && std::filesystem::exists(candidate, error))
        return candidate;
    return lastFile;
}
