/*
 * Swaps the current resource module and builds library paths as text, without touching the disk.
 */
#include "com_resources.h"

HINSTANCE GetResourceHandle()
{
    return GetResourceModule();
}

HINSTANCE SetResourceHandle(HINSTANCE handle)
{
    HINSTANCE previous = GetResourceModule();
    SetResourceModule(handle);
    return previous;
}

std::filesystem::path EnglishLibraryFor(const std::filesystem::path& library)
{
    std::string path = library.string();
    // libAbc.so becomes libAbcEnglish.so; a path without the ending is simply extended.
    if (path.ends_with(".so"))
        path.resize(path.size() - 3);
    return path + "English.so";
}
