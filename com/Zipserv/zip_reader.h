#pragma once
// Reads an existing ZIP archive through minizip: the entries' information by
// index in directory order, and their data to a file or chunk by chunk into
// memory. At most one entry is open for reading at a time; every call other
// than the next chunk of that entry closes it.
#include "extract_folder.h"
#include "unique_fd.h"
#include "zip_entry_info.h"
#include "zip_error.h"

#include <cstdint>
#include <memory>
#include <string>

class ZZipReader {
public:
    // Opens path for reading (ZipCannotOpen) and reads its directory
    // (ZipBadDirectory); reader is set only on ZipOk. Entries extracted by
    // their stored names go under the current folder of this moment.
    static ZZipError Open(const char* path, std::unique_ptr<ZZipReader>& reader);
    ~ZZipReader();
    ZZipReader(const ZZipReader&) = delete;
    ZZipReader& operator=(const ZZipReader&) = delete;

    int GetCount();

    // The most that all entries extracted from this archive, to files or to
    // memory, may declare in all; an entry beyond it gives ZipTooLarge.
    void SetExpansionLimit(std::uint64_t bytes) { m_expansionLimit = bytes; }

    // Index -1 gives the count as index and nothing else; a repeated index
    // answers from the last information given out.
    ZZipError GetEntryInfo(int index, ZZipEntryInfo& info);

    // Writes entry index to target, a path relative to the current folder; a
    // null target writes it under its stored name inside the open-time folder,
    // refusing names that would leave it (ZipUnsafeName). A folder entry
    // creates its folder instead. The target is replaced only when the whole
    // entry was read and checked. An entry larger than the free space of the
    // target gives ZipNoSpace, one with more data than it declares ZipWriteFailed.
    ZZipError ExtractToFile(int index, const char* target);

    // Reads the next chunk of entry index into buffer: ZipMoreData with
    // bytesRead > 0 while data comes, ZipOk once the entry is complete and its
    // checksum holds, ZipBadData when it cannot be decompressed or fails the check.
    ZZipError ExtractChunk(int index, char* buffer, int length, int& bytesRead);

private:
    struct Stream;
    ZZipReader(UniqueFd fd, std::uint64_t size);

    ZZipError positionOn(int index);
    ZZipError readEntryInfo(int index, ZZipEntryInfo& info);
    ZZipError openEntryData(const ZZipEntryInfo& info);
    void closeOpenEntry();
    ZZipError extractFolderEntry(const ZZipEntryInfo& info);
    ZZipError extractToPath(const ZZipEntryInfo& info, const std::string& target);
    ZZipError copyEntryTo(const ZZipEntryInfo& info, int dirFd, const std::string& target);

    std::unique_ptr<Stream> m_stream;
    void* m_unzip = nullptr;
    int m_count = 0;
    int m_current = -1;      // the library's current entry, -1 when unknown
    int m_openIndex = -1;    // the entry open for chunked reading
    std::int64_t m_openRead = 0;
    std::int64_t m_openSize = 0;
    std::uint64_t m_expansionLimit = kDefaultExpansionLimit;
    std::uint64_t m_expanded = 0;  // declared sizes of the entries extracted so far
    ZZipEntryInfo m_cached;
    ExtractFolder m_root;
};
