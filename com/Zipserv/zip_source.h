#pragma once
// Where the data of a new archive entry come from, a disk file or a block of
// memory, with the attributes and times its headers carry. Reading runs the
// data through the CRC-32 and counts the bytes.
#include "unique_fd.h"
#include "zip_error.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class ZZipSource {
public:
    // A regular file, opened for reading (ZipCannotOpen when it cannot be).
    static ZZipError FromFile(const char* path, std::unique_ptr<ZZipSource>& source);
    // A block of memory stamped with the current time (ZipBadArgument for no data).
    static ZZipError FromMemory(const char* data, std::int64_t length, std::unique_ptr<ZZipSource>& source);

    // Up to size bytes; 0 at the end, -1 on a read error.
    std::int64_t Read(char* buffer, std::size_t size);

    std::uint32_t externalAttributes() const { return m_externalAttributes; }
    std::uint32_t dosDateTime() const { return m_dosDateTime; }
    std::int32_t accessTime() const { return m_accessTime; }
    std::int32_t modificationTime() const { return m_modificationTime; }
    std::int32_t creationTime() const { return m_creationTime; }
    std::int64_t declaredSize() const { return m_declaredSize; }
    std::uint32_t crc() const { return m_crc; }
    std::int64_t bytesRead() const { return m_bytesRead; }

private:
    ZZipSource() = default;

    UniqueFd m_fd;
    const char* m_data = nullptr;
    std::uint32_t m_externalAttributes = 0;
    std::uint32_t m_dosDateTime = 0;
    std::int32_t m_accessTime = 0;
    std::int32_t m_modificationTime = 0;
    std::int32_t m_creationTime = 0;
    std::int64_t m_declaredSize = 0;
    std::uint32_t m_crc = 0;
    std::int64_t m_bytesRead = 0;
};

// Whether the start of a file marks a Windows executable: "MZ", and at the
// new-header offset (4 bytes at 60) one of the known signatures.
bool isWindowsExecutable(int fd, std::int64_t size);
