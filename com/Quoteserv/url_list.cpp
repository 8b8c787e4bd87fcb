/*
 * Turns the ini sections of a fetch list into pages and scripts, and turns an edited list back
 * into sections. Editors read with ReadUrlList and save with WriteUrlList, which rebuilds the file
 * from what the first one kept. A fetch uses ReadFetchList instead, which is stricter: it checks
 * method and file name, reports the URL sections it skips and sorts the pages. Both readers share
 * the section tests and Method, so the two agree on defaults.
 */
#include "url_list.h"

#include "import_ini.h"
#include "quote_texts.h"
#include "safe_save.h"
#include "text_format.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace quoteserv {
namespace {

// The length compared is the prefix's, so "URL12" matches "url"; a shorter name such as "ur"
// differs at its terminating NUL and fails.
bool StartsWithNoCase(const std::string& name, const char* prefix)
{
    return strncasecmp(name.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool IsUrlSection(const std::string& name) { return StartsWithNoCase(name, "url"); }
bool IsScriptSection(const std::string& name) { return StartsWithNoCase(name, "script"); }

// The leading decimal digits after the prefix; 0 when there are none.
std::uint32_t SectionNumber(const std::string& name)
{
    // Skips the three letters of "url", so the name must have passed IsUrlSection first. "URL12"
    // gives 12, "url7b" gives 7.
    return static_cast<std::uint32_t>(std::strtoul(name.c_str() + 3, nullptr, 10));
}

int Method(const ImportIni& ini, const std::string& section, int html)
{
    // Without the key the default follows html: pages kept as HTML are downloaded, others go
    // through the browser. Text that is no number becomes 0, which ReadFetchList refuses.
    const std::string text = ini.ReadKey(section, "DownloadMethod");
    if (text.empty())
        return html ? kMethodDownload : kMethodBrowser;
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

ImportIni Load(const std::string& path)
{
    ImportIni ini(path);
    ini.Load();
    return ini;
}

std::string Format(unsigned id, const std::string& a)
{
    return FormatString(QuoteText(id).c_str(), a.c_str());
}

} // namespace

bool HtmlValueMeansYes(const std::string& value)
{
    return strcasecmp(value.c_str(), "No") != 0;
}

std::string PageFileName(const std::string& url, const std::string& fileSaveAsName)
{
    if (!fileSaveAsName.empty())
        return fileSaveAsName;
    const auto slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

ZUrlListFile ReadUrlList(const std::string& path)
{
    const ImportIni ini = Load(path);
    ZUrlListFile list;
    for (const std::string& section : ini.SectionNames()) {
        if (IsUrlSection(section)) {
            ZUrlDef def;
            def.url = ini.ReadKey(section, "URL");
            if (def.url.empty())
                continue;
            const std::string html = ini.ReadKey(section, "HTML");
            def.html = html.empty() || HtmlValueMeansYes(html) ? 1 : 0;
            def.fileName = ini.ReadKey(section, "FileSaveAsName");
            // Needs def.html set first, because the default method depends on it. The value is not
            // range-checked here, so an unknown method survives an edit and is written back.
            def.method = Method(ini, section, def.html);
            def.number = SectionNumber(section);
            list.urls.push_back(std::move(def));
        } else if (IsScriptSection(section)) {
            // Kept as the bare source, without the folder ReadFetchList adds, so that WriteUrlList
            // can store it unchanged.
            list.scripts.push_back(ini.ReadKey(section, "source"));
        }
    }
    return list;
}

SafeSaveResult WriteUrlList(const std::string& path, const ZUrlListFile& list)
{
    std::vector<ImportIni::Entry> entries;
    for (const ZUrlDef& def : list.urls) {
        // The name is rebuilt from the number, so "url007" comes back as "URL7".
        ImportIni::Entry entry{"URL" + std::to_string(def.number), {}};
        entry.keys.emplace_back("URL", def.url);
        entry.keys.emplace_back("HTML", def.html ? "Yes" : "No");
        if (!def.fileName.empty())
            entry.keys.emplace_back("FileSaveAsName", def.fileName);
        // Written even when the section had no such key, so a default becomes explicit with the
        // first save.
        entry.keys.emplace_back("DownloadMethod", std::to_string(def.method));
        entries.push_back(std::move(entry));
    }
    // Scripts are renumbered from 0 and placed after the pages; their own order stays, their
    // former section names do not.
    for (std::size_t i = 0; i < list.scripts.size(); ++i)
        entries.push_back({"script" + std::to_string(i), {{"source", list.scripts[i]}}});
    ImportIni ini(path);
    ini.Load(); // keeps the encoding the file had
    return ini.ReplaceAll(entries);
}

ZFetchList ReadFetchList(const std::string& path, const std::string& outputFolder)
{
    const ImportIni ini = Load(path);
    const std::string scriptFolder = std::filesystem::path(path).parent_path().string() + "/";
    ZFetchList list;
    for (const std::string& section : ini.SectionNames()) {
        if (IsUrlSection(section)) {
            ZUrlEntry entry;
            entry.url = ini.ReadKey(section, "URL");
            if (entry.url.empty()) {
                list.problems.push_back(Format(IdsNoUrl, section));
                continue;
            }
            entry.html = HtmlValueMeansYes(ini.ReadKey(section, "HTML")) ? 1 : 0;
            entry.method = Method(ini, section, entry.html);
            if (entry.method != kMethodDownload && entry.method != kMethodBrowser) {
                list.problems.push_back(
                    FormatString(QuoteText(IdsBadMethod).c_str(), section.c_str(), entry.method));
                continue;
            }
            const std::string name = PageFileName(entry.url, ini.ReadKey(section, "FileSaveAsName"));
            // Any of these names would make targetPath a folder instead of a file.
            if (name.empty() || name == "." || name == "..") {
                list.problems.push_back(Format(IdsNoUrl, section));
                continue;
            }
            entry.targetPath = outputFolder + name;
            // Before the first entry that is not less than it.
            const auto at = std::lower_bound(list.pages.begin(), list.pages.end(), entry);
            list.pages.insert(at, std::move(entry));
        } else if (IsScriptSection(section)) {
            list.scripts.push_back(scriptFolder + ini.ReadKey(section, "source"));
        }
    }
    return list;
}

std::vector<std::string> ReadAllUrls(const std::string& path)
{
    const ImportIni ini = Load(path);
    std::vector<std::string> urls;
    // Section names are not tested, so a URL key under "script1" is listed too, and repeated urls
    // stay.
    for (const std::string& section : ini.SectionNames()) {
        std::string url = ini.ReadKey(section, "URL");
        if (!url.empty())
            urls.push_back(std::move(url));
    }
    return urls;
}

std::string DisplayUrl(const std::string& url)
{
    // 35 + 3 + 35 is 73, so a shortened url is as long as the longest one shown whole.
    if (url.size() <= 73)
        return url;
    return url.substr(0, 35) + "..." + url.substr(url.size() - 35);
}

std::uint32_t NextNumber(const std::vector<ZUrlDef>& urls)
{
    // Starting at 0 makes an empty list give 1. Gaps are not reused: numbers 1 and 5 give 6.
    std::uint32_t highest = 0;
    for (const ZUrlDef& def : urls)
        highest = std::max(highest, def.number);
    return highest + 1;
}

} // namespace quoteserv
