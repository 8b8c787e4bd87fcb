#pragma once
// The module file (.mdl): a uint16 version (2), then the root's node record:
//   int32 property count, (counted name, counted value, int32 flag) each;
//   for a stock module int32 parameter count, (counted name, int32 value) each;
//   int32 child count, (int32 type 2..7, node record) each.
// The file has no magic number, so every count is checked against the bytes
// that remain, the nesting is bounded and an unknown child type fails the
// read: a damaged file never yields a half-read tree.
#include "module_tree.h"

#include <functional>
#include <memory>
#include <string>

class Archive;

namespace module_file {

inline constexpr std::uint16_t kVersion = 2;
inline constexpr int kMaxDepth = 64;

// "Bestand" values inside the data directory are stored relative to it.
// Stored names may use '\' as the separator (files written on Windows).
std::string StoredFileName(const std::string& path, const std::string& dataDirectory);
std::string LoadedFileName(const std::string& stored, const std::string& dataDirectory);

struct ReadOptions {
    std::string dataDirectory;
    // The stock check of a node just read (only its own "Fonds" counts):
    // 1 fine, 0 left unknown, -1 repaired (the document must be saved).
    std::function<int(ZModule& node)> checkStock;
};

// Writes the version and the tree.
void Write(Archive& ar, const ZMainModule& root, const std::string& dataDirectory);

// Reads a whole file into a new root, or throws ArchiveException with a text
// for the user; *repaired tells whether a node was repaired.
std::unique_ptr<ZMainModule> Read(Archive& ar, const ReadOptions& options, bool* repaired);

}  // namespace module_file
