/*
 * Turns calls on an archive handle into calls on the reader or writer it owns and reduces their
 * error codes to S_OK or E_FAIL. A handle starts with OpenArchive or CreateArchive, serves calls
 * of its own kind, and ends with CloseArchive, which deletes it. Null arguments and handles of the
 * wrong kind are mostly caught here; checks of names, data and indexes are largely left to the
 * reader and writer.
 */
#include "zipfile_calls.h"

#include "zip_handle.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace zipfile {
namespace {
// Caps the first allocation at 1 MiB, whatever size the directory claims.
constexpr std::size_t kFirstBufferLimit = 1 << 20;

HRESULT result(ZZipError error)
{
    return error == ZipOk ? S_OK : E_FAIL;
}

// Gives null for a null handle and for a writer's handle, so callers need one test for both.
ZZipReader* readerOf(ZZipHandle* handle)
{
    return handle && handle->kind == ZZipHandle::Reader ? handle->reader.get() : nullptr;
}

ZZipWriter* writerOf(ZZipHandle* handle)
{
    return handle && handle->kind == ZZipHandle::Writer ? handle->writer.get() : nullptr;
}

// Reads the whole entry into buffer, growing it by doubling. The directory's
// size is the first guess, within reason since a damaged one may claim
// anything, with room for the final empty read and the closing NUL.
ZZipError readWholeEntry(ZZipReader& reader, int index, std::unique_ptr<char[]>& buffer, std::size_t& used)
{
    ZZipEntryInfo info;
    if (const ZZipError error = reader.GetEntryInfo(index, info))
        return error;
    // The cast turns a negative size into a huge one, which this test refuses too.
    if (static_cast<std::uint64_t>(info.uncompressedSize) > kMemoryExtractLimit)
        return ZipTooLarge;
    // For 250 bytes the capacity is 252: after the data, one byte is left for the read that finds
    // the end and one for the NUL.
    std::size_t capacity = std::min<std::size_t>(static_cast<std::size_t>(info.uncompressedSize), kFirstBufferLimit) + 2;
    buffer.reset(new (std::nothrow) char[capacity]);
    used = 0;
    for (;;) {
        if (!buffer)
            return ZipBadData;
        // Only the NUL's place is left. An entry of 3,000,000 bytes starts with 1,048,578 and
        // doubles twice, to 2,097,156 and 4,194,312.
        if (used + 1 == capacity) {
            if (capacity > kMemoryExtractLimit)
                return ZipTooLarge;
            std::unique_ptr<char[]> larger(new (std::nothrow) char[capacity * 2]);
            if (larger)
                std::memcpy(larger.get(), buffer.get(), used);
            // After a failed allocation this makes buffer null, which the test at the top of the
            // loop turns into an error.
            buffer = std::move(larger);
            capacity *= 2;
            continue;
        }
        int n = 0;
        const ZZipError code = reader.ExtractChunk(index, buffer.get() + used, static_cast<int>(capacity - 1 - used), n);
        // ZipMoreData alone continues the loop; ZipOk marks the end of the entry, other codes a
        // failure.
        if (code != ZipMoreData)
            return code;
        used += static_cast<std::size_t>(n);
    }
}
} // namespace

// Mode 0 keeps the part after the last slash of either kind, mode 1 drops a drive and leading
// slashes, mode 2 keeps the path as it is. An unknown mode leaves name untouched.
bool EntryNameForPath(const std::string& path, int nameMode, std::string& name)
{
    switch (nameMode) {
    case 0: {
        const std::size_t separator = path.find_last_of("/\\");
        name = separator == std::string::npos ? path : path.substr(separator + 1);
        return true;
    }
    case 1: {
        // In "C:\\dir\f" the search starts after the colon and skips both backslashes, giving
        // "dir\f". If nothing but slashes follows, the min turns npos into the path's length and
        // the name is empty.
        const std::size_t afterDrive = path.size() >= 2 && path[1] == ':' ? 2 : 0;
        // '/' is this system's root as '\\' is Windows'.
        name = path.substr(std::min(path.find_first_not_of("\\/", afterDrive), path.size()));
        return true;
    }
    case 2:
        name = path;
        return true;
    default:
        return false;
    }
}

HRESULT OpenArchive(const char* path, ZZipHandle** handle, std::uint64_t expansionLimit)
{
    if (!handle)
        return E_FAIL;
    *handle = nullptr;
    std::unique_ptr<ZZipReader> reader;
    if (ZZipReader::Open(path, reader) != ZipOk)
        return E_FAIL;
    reader->SetExpansionLimit(expansionLimit);
    *handle = new ZZipHandle{ZZipHandle::Reader, std::move(reader), nullptr};
    return S_OK;
}

// The handle pointer is tested before the writer exists, so a null one creates no file.
HRESULT CreateArchive(const char* path, ZZipHandle** handle)
{
    if (!handle)
        return E_FAIL;
    *handle = nullptr;
    std::unique_ptr<ZZipWriter> writer;
    if (ZZipWriter::Create(path, writer) != ZipOk)
        return E_FAIL;
    *handle = new ZZipHandle{ZZipHandle::Writer, nullptr, std::move(writer)};
    return S_OK;
}

HRESULT AddFile(ZZipHandle* handle, const char* path, int nameMode)
{
    ZZipWriter* writer = writerOf(handle);
    std::string name;
    // The order matters: strlen needs a path that is not null. A path of exactly 495 bytes still
    // passes.
    if (!writer || !path || std::strlen(path) > kMaxSourcePath || !EntryNameForPath(path, nameMode, name))
        return E_FAIL;
    return result(writer->AddFile(name, path));
}

HRESULT AddMemory(ZZipHandle* handle, const char* entryName, const char* data, int size)
{
    ZZipWriter* writer = writerOf(handle);
    // The name must be tested here, since a std::string cannot be made from null; the writer
    // checks data and size.
    if (!writer || !entryName)
        return E_FAIL;
    return result(writer->AddMemory(entryName, data, size));
}

// Deletes a valid handle even when finishing the archive fails, so the caller must not use it
// again after either result.
HRESULT CloseArchive(ZZipHandle* handle)
{
    if (readerOf(handle)) {
        delete handle;
        return S_OK;
    }
    ZZipWriter* writer = writerOf(handle);
    if (!writer)
        return E_FAIL;
    // The result is taken first because the writer dies with the handle.
    const ZZipError error = writer->Close();
    delete handle;
    return result(error);
}

HRESULT GetCount(ZZipHandle* handle, int* count)
{
    ZZipReader* reader = readerOf(handle);
    if (!reader || !count)
        return E_FAIL;
    *count = reader->GetCount();
    return S_OK;
}

HRESULT GetName(ZZipHandle* handle, int index, std::string* name)
{
    ZZipReader* reader = readerOf(handle);
    ZZipEntryInfo info;
    if (!reader || !name || reader->GetEntryInfo(index, info) != ZipOk)
        return E_FAIL;
    *name = info.name;
    return S_OK;
}

HRESULT Extract(ZZipHandle* handle, int index, const char* path)
{
    ZZipReader* reader = readerOf(handle);
    if (!reader)
        return E_FAIL;
    return result(reader->ExtractToFile(index, path));
}

// Clears the caller's pointer before any other test, so it is null after each failure. On success
// the caller owns the array and frees it with delete[].
HRESULT ExtractToMemory(ZZipHandle* handle, int index, char** data)
{
    if (data)
        *data = nullptr;
    ZZipReader* reader = readerOf(handle);
    if (!reader || !data)
        return E_FAIL;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    if (readWholeEntry(*reader, index, buffer, used) != ZipOk)
        return E_FAIL;
    // readWholeEntry always keeps one byte free for this.
    buffer[used] = '\0';
    *data = buffer.release();
    return S_OK;
}

HRESULT GetSize(ZZipHandle* handle, int index, int* size)
{
    ZZipReader* reader = readerOf(handle);
    ZZipEntryInfo info;
    // Index -1 is refused here explicitly, because GetEntryInfo accepts it, as GetName relies on.
    // Sizes beyond an int are refused instead of wrapped.
    if (!reader || !size || index < 0 || reader->GetEntryInfo(index, info) != ZipOk || info.uncompressedSize > INT_MAX)
        return E_FAIL;
    *size = static_cast<int>(info.uncompressedSize);
    return S_OK;
}

} // namespace zipfile
