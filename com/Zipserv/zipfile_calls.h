#pragma once
// The work behind each IZipfile method, on handles, free of the component
// plumbing so the interface object only forwards to it. Results are S_OK or
// E_FAIL as the interface gives them.
#include "com_types.h"
#include "zip_error.h"

#include <cstdint>
#include <string>

struct ZZipHandle;

namespace zipfile {

inline constexpr std::size_t kMaxSourcePath = 495;

// expansionLimit: what all entries extracted from the archive may declare in all.
HRESULT OpenArchive(const char* path, ZZipHandle** handle, std::uint64_t expansionLimit = kDefaultExpansionLimit);
HRESULT CreateArchive(const char* path, ZZipHandle** handle);
HRESULT AddFile(ZZipHandle* handle, const char* path, int nameMode);
HRESULT AddMemory(ZZipHandle* handle, const char* entryName, const char* data, int size);
HRESULT CloseArchive(ZZipHandle* handle);
HRESULT GetCount(ZZipHandle* handle, int* count);
HRESULT GetName(ZZipHandle* handle, int index, std::string* name);
HRESULT Extract(ZZipHandle* handle, int index, const char* path);
HRESULT ExtractToMemory(ZZipHandle* handle, int index, char** data);
HRESULT GetSize(ZZipHandle* handle, int index, int* size);

// The entry name AddFile gives a path in a name mode; false for an unknown mode.
bool EntryNameForPath(const std::string& path, int nameMode, std::string& name);

} // namespace zipfile
