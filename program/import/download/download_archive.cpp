/*
 * Unpacks the first entry of a downloaded price archive into a folder and reports the outcome as a
 * ZUnpackResult. The entry is written only if its name equals the one derived from the archive's
 * own name and its size stays within the limit. ZDownloadFolder provides a temporary folder that
 * is removed with the object.
 */
#include "download_archive.h"

#include "izipfile.h"
#include "log_file.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

ZDownloadFolder::ZDownloadFolder()
{
    std::string pattern = QDir::tempPath().toStdString() + "/quorin-download-XXXXXX";
    // mkdtemp fills in the X's in place, hence data(). On failure m_path stays empty, which the
    // destructor takes as nothing to remove.
    if (::mkdtemp(pattern.data()))  // mode 0700
        m_path = pattern;
    else
        Log("price download: cannot create a folder under %s", QDir::tempPath().toUtf8().constData());
}

ZDownloadFolder::~ZDownloadFolder()
{
    if (m_path.empty())
        return;
    std::error_code error;
    // The overload with an error code reports a failure without throwing, which a destructor must
    // not do.
    fs::remove_all(m_path, error);
    if (error)
        Log("price download: cannot remove %s: %s", m_path.c_str(), error.message().c_str());
}

namespace {

// Turns "/tmp/prices.zip" into "prices.qrd".
std::string PriceFileName(const std::string& archivePath)
{
    return fs::path(archivePath).replace_extension(".qrd").filename().string();
}

}  // namespace

ZUnpacked UnpackPriceArchive(IZipfile& zip, const std::string& archivePath, const std::string& folder,
                             std::uint64_t limit)
{
    ZUnpacked out;
    out.expectedName = PriceFileName(archivePath);
    std::error_code error;
    const std::uintmax_t archiveSize = fs::file_size(archivePath, error);
    if (error) {
        out.result = ZUnpackResult::CannotOpen;
        return out;
    }
    // The limit holds twice: here for the archive itself, below for the size its entry declares.
    if (archiveSize > limit) {
        out.result = ZUnpackResult::TooLarge;
        return out;
    }
    ZZipHandle* handle = nullptr;
    if (FAILED(zip.OpenArchive(archivePath.c_str(), &handle))) {
        out.result = ZUnpackResult::CannotOpen;
        return out;
    }
    int size = 0;
    if (FAILED(zip.GetName(handle, 0, &out.entryName))) {
        out.result = ZUnpackResult::ExtractFailed;
    } else if (out.entryName != out.expectedName) {
        // A folder, "..", an absolute name or simply another file: the
        // archive does not choose what is written.
        out.result = ZUnpackResult::UnexpectedEntry;
    } else if (FAILED(zip.GetSize(handle, 0, &size)) || size < 0) {
        out.result = ZUnpackResult::ExtractFailed;
    } else if (static_cast<std::uint64_t>(size) > limit) {
        out.result = ZUnpackResult::TooLarge;
    } else {
        out.file = folder + "/" + out.expectedName;
        out.result = SUCCEEDED(zip.Extract(handle, 0, out.file.c_str())) ? ZUnpackResult::Unpacked
                                                                           : ZUnpackResult::ExtractFailed;
        // A failed extraction can leave part of a file behind; out.file keeps a path only on
        // success.
        if (out.result != ZUnpackResult::Unpacked) {
            fs::remove(out.file, error);
            out.file.clear();
        }
    }
    // Every outcome after a successful open passes here, so a return higher up would leave the
    // handle open.
    zip.CloseArchive(handle);
    return out;
}
