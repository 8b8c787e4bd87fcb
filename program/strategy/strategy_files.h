#pragma once
// Where the strategy's own files (strategy.aut, the totals files) live and
// how they are written: through a temporary file that replaces the old one in
// one rename, so a failed write never leaves a half-written or missing file.
#include <cstdint>
#include <span>
#include <string>

// The path of name in the data directory (through the strategy host).
std::string StrategyDataPath(const std::string& name);

// Writes bytes to path safely: temporary file, flushed to disk, renamed over
// the old file, folder flushed. False (old file untouched) on failure.
bool SaveStrategyFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Copies path to path + ".backup" the same safe way; true also when path does
// not exist.
bool BackupStrategyFile(const std::string& path);
