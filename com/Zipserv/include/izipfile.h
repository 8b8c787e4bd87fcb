#pragma once
// The ZIP archive component's interface, as its callers see it. Archives are
// reached through opaque handles that OpenArchive and CreateArchive make and
// CloseArchive frees; any object of the class accepts any handle. Strings are
// UTF-8; every failure is E_FAIL.
#include "com_interfaces.h"

#include <string>

struct ZZipHandle;

inline constexpr CLSID CLSID_Zipserv = MakeGuid("3de00d2a-447b-4958-bc58-578a6221d96e");
inline constexpr IID IID_IZipfile = MakeGuid("3abd74f3-6b3c-472d-9a92-673b59f0e94d");
inline constexpr char kZipservProgId[] = "Vendrel.Zipserv";

struct IZipfile : IUnknown {
    // Opens an archive for reading.
    virtual HRESULT OpenArchive(const char* path, ZZipHandle** handle) = 0;
    // Creates an archive (replacing an existing file once it is closed).
    virtual HRESULT CreateArchive(const char* path, ZZipHandle** handle) = 0;
    // Adds a disk file of fewer than 496 characters. nameMode 0: the entry is
    // named after the file alone; 1: after the path without its drive and
    // leading separators; 2: after the path as given.
    virtual HRESULT AddFile(ZZipHandle* handle, const char* path, int nameMode) = 0;
    virtual HRESULT AddMemory(ZZipHandle* handle, const char* entryName, const char* data, int size) = 0;
    // Frees the handle; a new archive is written out completely first.
    virtual HRESULT CloseArchive(ZZipHandle* handle) = 0;
    virtual HRESULT GetCount(ZZipHandle* handle, int* count) = 0;
    // Index -1 gives an empty name.
    virtual HRESULT GetName(ZZipHandle* handle, int index, std::string* name) = 0;
    // Writes entry index to path, or with a null path under its stored name
    // inside the folder that was current when the archive was opened; names
    // that would leave that folder, and links, are refused.
    virtual HRESULT Extract(ZZipHandle* handle, int index, const char* path) = 0;
    // The whole entry in a new buffer (free it with delete[]), followed by a
    // NUL byte; GetSize gives its length.
    virtual HRESULT ExtractToMemory(ZZipHandle* handle, int index, char** data) = 0;
    virtual HRESULT GetSize(ZZipHandle* handle, int index, int* size) = 0;

protected:
    ~IZipfile() = default;
};
