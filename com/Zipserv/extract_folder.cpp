/*
 * Turns stored names into folder levels and creates those levels below a directory held open by
 * descriptor, so a later change of the current folder has no effect on it.
 */
#include "extract_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

ExtractFolder ExtractFolder::current()
{
    return ExtractFolder(UniqueFd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
}

std::optional<std::vector<std::string>> ExtractFolder::splitStoredName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Any character before the colon counts, so "a:b" is refused as well.
    if (name.size() >= 2 && name[1] == ':')
        return std::nullopt;
    std::vector<std::string> levels;
    std::size_t start = 0;
    // With "<=" a name ending in a separator gets one last, empty level, which is dropped: "a/b/"
    // gives "a" and "b".
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        const std::string_view level = name.substr(start, end - start);
        if (level == "..")
            return std::nullopt;
        if (!level.empty() && level != ".")
            levels.emplace_back(level);
        start = end + 1;
    }
    return levels;
}

UniqueFd ExtractFolder::ensureFolders(std::span<const std::string> levels) const
{
    // Works on a duplicate, so m_fd stays open as the walk replaces folder; with no levels the
    // caller gets its own descriptor of the root.
    UniqueFd folder(::fcntl(m_fd.get(), F_DUPFD_CLOEXEC, 0));
    for (const std::string& level : levels) {
        if (!folder.valid())
            break;
        // EEXIST may also mean a file or a link; the openat below then fails and the result is
        // invalid.
        if (::mkdirat(folder.get(), level.c_str(), 0777) != 0 && errno != EEXIST)
            return UniqueFd();
        folder = UniqueFd(::openat(folder.get(), level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    return folder;
}
