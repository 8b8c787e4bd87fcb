#pragma once
// The folder that entries are extracted into by their stored names. Paths are
// walked one level at a time from the folder's own descriptor and no level may
// be a link, so whatever an archive holds, nothing lands outside the folder.
#include "unique_fd.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ExtractFolder {
public:
    // The process's current folder at this moment; isOpen() false when it is gone.
    static ExtractFolder current();

    bool isOpen() const { return m_fd.valid(); }

    // Splits a stored name into its levels at '/' and '\\', dropping empty and
    // "." levels; nullopt for names that would leave the folder: absolute
    // names, names with a drive ("C:"), ".." levels and embedded NULs.
    static std::optional<std::vector<std::string>> splitStoredName(std::string_view name);

    // Creates the folders level by level (existing ones are fine) and returns a
    // descriptor of the innermost one; invalid when a level cannot be made or is a link.
    UniqueFd ensureFolders(std::span<const std::string> levels) const;

private:
    explicit ExtractFolder(UniqueFd fd) : m_fd(std::move(fd)) {}
    UniqueFd m_fd;
};
