/*
 * Walks a data directory tree and returns the paths of the regular, writable portfolio files in
 * it. Each entry passes a name test first, then a test of its type and permission bits, and the
 * survivors are sorted at the end so the result does not depend on the order of the walk.
 */
#include "pfd_scan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool EndsInPfd(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return tail == ".PFD";
}

bool AllowsWriting(fs::perms permissions)
{
    // One write bit of the three is enough; the bits are read, not the rights of the current user.
    return (permissions & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) != fs::perms::none;
}

}  // namespace

std::vector<std::string> ScanPortfolioFiles(const std::string& dataDirectory)
{
    std::vector<std::string> files;
    if (dataDirectory.empty())
        return files;
    std::error_code error;
    // A recursive walk does not follow links to folders unless asked to.
    fs::recursive_directory_iterator it(dataDirectory, fs::directory_options::skip_permission_denied, error);
    // A directory that cannot be opened leaves error set, so the loop never starts; a failing step
    // ends the walk with the files found so far.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') {
            // Must come before the next increment, which would otherwise enter the hidden folder.
            // That increment also overwrites error, so a failed query here does not end the walk.
            if (entry.is_directory(error) && !entry.is_symlink(error))
                it.disable_recursion_pending();
            continue;
        }
        std::error_code statusError;
        const fs::file_status status = entry.status(statusError);
        if (statusError || !fs::is_regular_file(status) || !EndsInPfd(name) || !AllowsWriting(status.permissions()))
            continue;
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}
