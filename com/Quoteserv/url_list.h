#pragma once
// "quotefetch.txt": the pages to fetch and the scripts to run, in ini
// syntax. Sections whose name begins with "url" (any case; the rest is the
// page's number) hold URL, HTML, FileSaveAsName and DownloadMethod; sections
// whose name begins with "script" hold source, a script file's name in the
// list's folder. Other sections and keys are not used and are dropped when
// an editor writes the list back.
#include <cstdint>
#include <string>
#include <vector>

struct SafeSaveResult;

namespace quoteserv {

inline constexpr int kMethodDownload = 1; // background download
inline constexpr int kMethodBrowser = 2;  // hidden browser

// One URL section as the editors keep it.
struct ZUrlDef {
    std::string url;
    std::string fileName; // FileSaveAsName; empty when absent
    int html = 1;         // non-zero: keep the page as HTML
    int method = kMethodDownload;
    std::uint32_t number = 0; // the section's number, written back as such

    bool operator==(const ZUrlDef&) const = default;
};

// One page of a fetch.
struct ZUrlEntry {
    std::string url;
    std::string targetPath; // output folder + file name
    std::string textPath;   // of its text version, once made
    int html = 1;
    int method = kMethodDownload;

    // Byte order of the url, case counting: the fetch's order.
    bool operator<(const ZUrlEntry& other) const { return url < other.url; }
};

// What the editors read and write.
struct ZUrlListFile {
    std::vector<ZUrlDef> urls;
    std::vector<std::string> scripts; // sources in file order
};

// What a fetch reads: pages in ascending url order (equal urls in file
// order), scripts in file order, and one line for each section it skips.
struct ZFetchList {
    std::vector<ZUrlEntry> pages;
    std::vector<std::string> scripts; // full paths
    std::vector<std::string> problems;
};

// HTML values: "No" in any case means no; anything else, a missing value
// included, means yes.
bool HtmlValueMeansYes(const std::string& value);

// Reads the list for an editor; a missing or unreadable file is an empty list.
// Sections without URL are left out.
ZUrlListFile ReadUrlList(const std::string& path);
// Writes the list whole along the safe-save road, the previous one kept as
// "<path>.backup".
SafeSaveResult WriteUrlList(const std::string& path, const ZUrlListFile& list);

// Reads the list for a fetch into outputFolder (ending in '/'); script
// sources are taken from the list's own folder.
ZFetchList ReadFetchList(const std::string& path, const std::string& outputFolder);

// The sections the test mode lists: every URL value of every section.
std::vector<std::string> ReadAllUrls(const std::string& path);

// How the page editor lists a url: whole up to 73 characters, else its
// first 35, "..." and its last 35.
std::string DisplayUrl(const std::string& url);
// One more than the highest number (compared unsigned); 1 for none.
std::uint32_t NextNumber(const std::vector<ZUrlDef>& urls);
// The file name of a page: FileSaveAsName, else the url after its last '/'.
std::string PageFileName(const std::string& url, const std::string& fileSaveAsName);

} // namespace quoteserv
