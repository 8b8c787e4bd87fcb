/*
 * Finds the data path of a strategy's files through the host, and writes and backs them up through
 * the safe save.
 */
#include "strategy_files.h"

#include "archive.h"
#include "safe_save.h"
#include "strategy_host.h"

#include <filesystem>

std::string StrategyDataPath(const std::string& name)
{
    return GetStrategyHost().GetDataPath(name);
}

bool SaveStrategyFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return SaveFileSafely(path, bytes).ok;
}

bool BackupStrategyFile(const std::string& path)
{
    std::error_code error;
    // No file means nothing to back up, which counts as success; a failed check counts as failure.
    if (!std::filesystem::exists(path, error))
        return !error;
    try {
        const Archive source = Archive::fromFile(path);
        return SaveStrategyFile(path + ".backup", source.bytes());
    } catch (const ArchiveException&) {
        return false;
    }
}
