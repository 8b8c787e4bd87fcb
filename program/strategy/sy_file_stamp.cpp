/*
 * Builds the stamp from one stat call, which follows links, so a link gets its target's stamp.
 */
#include "sy_file_stamp.h"

#include <sys/stat.h>

std::optional<SyFileStamp> SyFileStamp::Of(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return SyFileStamp{info.st_dev, info.st_ino, info.st_size,
                       std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}
