#include "module_path.h"

#include <dlfcn.h>

std::filesystem::path LibraryPathOfAddress(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) && info.dli_fname && info.dli_fname[0] == '/')
        return info.dli_fname;
    // The program itself may be known only by the relative name it was started with.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}
