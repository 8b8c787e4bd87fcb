#include "file_utils.h"

#include "module_path.h"
#include "safe_save.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <vector>


namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCopyBlock = 10000;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// True when inner is outer or lies below it; both absolute and normal.
bool isSameOrInside(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (const fs::path& part : outer)
        if (i == inner.end() || *i++ != part)
            return false;
    return true;
}

// The absolute, link-free form of path as far as it exists, without a trailing '/'.
fs::path resolved(const fs::path& path, std::error_code& ec)
{
    fs::path out = fs::weakly_canonical(fs::absolute(path, ec), ec).lexically_normal();
    return out.has_filename() ? out : out.parent_path();
}

struct TreeCopy {
    fs::path targetRoot;           // resolved before anything was created
    std::vector<fs::path> chain;   // resolved folders being copied, outermost first

    int copy(const fs::path& source, const fs::path& target)
    {
        std::error_code ec;
        const fs::file_status status = fs::status(source, ec);
        const bool exists = fs::exists(status);
        if (exists) {
            if (!fs::is_directory(status))
                return kCopySourceNotOpened;
            const fs::path real = resolved(source, ec);
            if (ec)
                return kCopySourceNotOpened;
            if (std::find(chain.begin(), chain.end(), real) != chain.end())
                return kCopyFolderLoop;
            // Copying a folder into itself, or one that holds the target, would never end.
            if (isSameOrInside(targetRoot, real) || isSameOrInside(real, targetRoot))
                return kCopyOntoItself;
            chain.push_back(real);
        }
        const int result = exists ? copyEntries(source, target) : createFolder(target);
        if (exists)
            chain.pop_back();
        return result;
    }

    static int createFolder(const fs::path& target)
    {
        std::error_code ec;
        fs::create_directories(target, ec);
        return !ec && fs::is_directory(target, ec) ? kCopyDone : kCopyTargetNotCreated;
    }

    int copyEntries(const fs::path& source, const fs::path& target)
    {
        if (const int created = createFolder(target); created != kCopyDone)
            return created;
        std::error_code ec;
        std::vector<fs::path> names;
        fs::directory_iterator it(source, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            fs::path name = it->path().filename();
            if (name.string().front() != '.')
                names.push_back(std::move(name));
        }
        if (ec)
            return kCopySourceNotOpened;
        std::sort(names.begin(), names.end());

        for (const fs::path& name : names) {
            const fs::path from = source / name;
            const fs::path to = target / name;
            int result = fs::is_directory(from, ec) ? copy(from, to) : FileCopy(from.string(), to.string());
            if (result == kCopyDone && !fs::exists(from, ec))
                result = kCopySourceNotOpened; // a dangling link: nothing was copied
            if (result != kCopyDone)
                return result;
        }
        return kCopyDone;
    }
};

// The full path of the module that holds this code: the shared library it is
// linked into, or the program file.
std::string modulePath()
{
    static const int anchor = 0;
    std::error_code ec;
    const fs::path path = LibraryPathOfAddress(&anchor);
    const fs::path canonical = fs::canonical(path, ec);
    return (ec ? path : canonical).string();
}

} // namespace

int FileCopy(const std::string& source, const std::string& target)
{
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (!fs::exists(status))
        return kCopyDone;
    if (!fs::is_regular_file(status))
        return kCopySourceNotOpened;
    if (fs::equivalent(source, target, ec))
        return kCopyOntoItself;
    // Only a plain file is replaced.
    const fs::file_status targetStatus = fs::status(target, ec);
    if (fs::exists(targetStatus) && !fs::is_regular_file(targetStatus))
        return kCopyTargetNotCreated;

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyBlock]);
    if (!buffer)
        return kCopyNoBuffer;
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in)
        return kCopySourceNotOpened;
    // The copy goes along the safe-save road: a failed copy leaves the old target.
    SafeSaveFile out(target);
    if (!out.isOpen())
        return kCopyTargetNotCreated;

    for (;;) {
        const std::size_t n = std::fread(buffer.get(), 1, kCopyBlock, in.get());
        if (n && !out.write(buffer.get(), n))
            return kCopyIncomplete;
        if (n < kCopyBlock) {
            if (std::ferror(in.get()))
                return kCopyIncomplete;
            break;
        }
    }
    return out.commit() ? kCopyDone : kCopyIncomplete;
}

int CopyDirectoryTree(const std::string& source, const std::string& target)
{
    std::error_code ec;
    TreeCopy tree{resolved(target, ec), {}};
    if (ec)
        return kCopyTargetNotCreated;
    return tree.copy(source, target);
}

void ReplaceExtension(std::string* path, const std::string& extension)
{
    const std::size_t dot = path->rfind('.');
    const std::size_t slash = path->find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        path->push_back('.');
    else
        path->resize(dot + 1);
    path->append(extension);
}

std::string PathInModuleDir(const std::string& name)
{
    const std::string path = modulePath();
    return path.substr(0, path.rfind('/') + 1) + name;
}

std::string ModulePathWithSuffix(const std::string& suffix)
{
    const std::string path = modulePath();
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A program file without an extension gets the dot before the suffix.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "." + suffix;
    return path.substr(0, dot + 1) + suffix;
}

std::string LastErrorText()
{
    const int error = errno;
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}
