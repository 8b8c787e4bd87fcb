#include "strategy_files.h"

#include "archive.h"
#include "strategy_host.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

std::string StrategyDataPath(const std::string& name)
{
    return GetStrategyHost().GetDataPath(name);
}

bool SaveStrategyFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    if (!writeFileAtomically(path, bytes))
        return false;
    // The rename is durable only once the folder itself is on disk.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool BackupStrategyFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return !error;
    try {
        const Archive source = Archive::fromFile(path);
        return SaveStrategyFile(path + ".backup", source.bytes());
    } catch (const ArchiveException&) {
        return false;
    }
}
