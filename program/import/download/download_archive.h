#pragma once
// The archives of one price download: a private folder that holds them while
// they are fetched and unpacked, and the unpacking of the one price file an
// archive may hold. Nothing of an archive decides which file is written.
#include <cstdint>
#include <string>

struct IZipfile;

// A folder only this user can enter, made in the system's temporary folder
// and removed with everything in it when the object goes.
class ZDownloadFolder {
public:
    ZDownloadFolder();
    ~ZDownloadFolder();
    ZDownloadFolder(const ZDownloadFolder&) = delete;
    ZDownloadFolder& operator=(const ZDownloadFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A real price archive holds a file of a few MB; this leaves ample room and
// stops a hostile one long before the disk fills.
inline constexpr std::uint64_t kMaxPriceArchiveBytes = 64ull << 20;

enum class ZUnpackResult { Unpacked, CannotOpen, TooLarge, UnexpectedEntry, ExtractFailed };

struct ZUnpacked {
    ZUnpackResult result = ZUnpackResult::CannotOpen;
    std::string expectedName;  // "<archive name>.qrd"
    std::string entryName;     // the name entry 0 carries
    std::string file;          // the extracted file, when unpacked
};

// Unpacks entry 0 of the archive at archivePath into folder, under the name
// the archive's own name gives ("ko2006.zip" holds "ko2006.qrd"), refusing
// an archive or entry above limit and an entry of any other name.
ZUnpacked UnpackPriceArchive(IZipfile& zip, const std::string& archivePath, const std::string& folder,
                             std::uint64_t limit = kMaxPriceArchiveBytes);
