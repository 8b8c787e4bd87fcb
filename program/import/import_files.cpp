/*
 * Finds out which import types fit a file, lists folders, marks files in such a list and rewrites
 * dated paths. RecognizeFile tests a file against each section of import.ini. ListFolderFiles
 * gives every file the unknown type, so a caller has to fill in the types before the selections
 * that look at them make sense. The selections work on the list in place. DatedFolder supplies the
 * folder names that MoveToWorkingDate looks for and puts in.
 */
#include "import_files.h"

#include "html_table_reader.h"
#include "import_ini.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool AllDigits(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Adds the files of one folder and calls itself for the dated folders in it. The shared visited
// set holds resolved paths, so a link back to a parent folder is seen as already done. A folder
// that cannot be resolved adds nothing.
void ListInto(const fs::path& folder, const fs::path& root, bool historic, std::set<fs::path>& visited,
              std::vector<FolderFile>& out)
{
    std::error_code ec;
    const fs::path real = fs::canonical(folder, ec);
    if (ec || !visited.insert(real).second)
        return;
    std::vector<fs::directory_entry> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(*it);
    // The directory iterator promises no order, so the entries are collected and sorted before
    // use.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.'))
            continue;
        std::error_code typeError;
        if (entry.is_directory(typeError)) {
            if (historic && AllDigits(name))
                ListInto(entry.path(), root, historic, visited, out);
            continue;
        }
        if (!entry.is_regular_file(typeError))
            continue;
        // The path is relative to the root of the listing, not to this sub-folder, so the folder
        // and this path together find the file again.
        out.push_back({entry.path().lexically_relative(root).generic_string(), kUnknownType, false});
    }
}

bool IsKnown(const FolderFile& file)
{
    return file.type != kUnknownType;
}

}  // namespace

std::string WithSlash(std::string folder)
{
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

std::vector<std::string> RecognizeFile(const ImportIni& ini, const std::string& path, bool* readable)
{
    std::vector<std::string> result;
    std::ifstream in(path, std::ios::binary);
    // Opening a directory as a stream can succeed on Linux, hence the separate test.
    if (readable)
        *readable = static_cast<bool>(in) && !fs::is_directory(path);
    if (!in || fs::is_directory(path))
        return result;
    std::string head(2000, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    // The text to search ends at the first zero byte within the 2000 bytes read.
    if (const auto nul = head.find('\0'); nul != std::string::npos)
        head.resize(nul);
    head = Upper(head);

    const auto dot = path.rfind('.');
    const std::string extension = Upper(dot == std::string::npos ? path : path.substr(dot + 1));
    std::string baseName = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // The base name ends at the first dot but the extension starts after the last:
    // "koersen.2024.txt" gives KOERSEN and TXT.
    baseName = Upper(baseName.substr(0, baseName.find('.')));

    // The page is parsed when a title rule first needs it, and then kept for the later types.
    std::optional<ZHtmlTableReader> html;
    auto page = [&]() -> const ZHtmlTableReader& {
        if (!html)
            html.emplace(path);
        return *html;
    };
    for (const std::string& type : ini.SectionNames()) {
        const std::string method = ini.ReadKey(type, "Method");
        const std::string rule = ini.ReadKey(type, "RecognizeBy");
        if (rule == "Content") {
            if (head.find(Upper(ini.ReadKey(type, "Content"))) != std::string::npos) {
                result.push_back(type);
                // Types found earlier in the loop stay in the result; only the sections after this
                // one are skipped.
                break;
            }
        } else if (rule == "Extension") {
            if (Upper(ini.ReadKey(type, "Extension")) == extension)
                result.push_back(type);
        } else if (rule == "Filename") {
            if (Upper(ini.ReadKey(type, "Filename")) == baseName)
                result.push_back(type);
        } else if (rule == "Title") {
            // The method is tested first, so the page is not parsed for other types. The title
            // must match exactly, case included, unlike the other rules.
            if (method == "HTML" && page().IsHtml() && page().GetTitle() == ini.ReadKey(type, "Title"))
                result.push_back(type);
        } else if (rule == "FilenameTitle") {
            if (method == "HTML" && Upper(ini.ReadKey(type, "Filename")) == baseName && page().IsHtml() &&
                page().GetTitle() == ini.ReadKey(type, "Title"))
                result.push_back(type);
        }
    }
    return result;
}

std::vector<FolderFile> ListFolderFiles(const std::string& folder, bool historic)
{
    std::vector<FolderFile> files;
    std::set<fs::path> visited;
    ListInto(fs::path(folder), fs::path(folder), historic, visited, files);
    return files;
}

void SelectAllKnown(std::vector<FolderFile>& files)
{
    for (FolderFile& file : files)
        file.selected = IsKnown(file);
}

void SelectTeletext(std::vector<FolderFile>& files)
{
    for (FolderFile& file : files)
        file.selected = file.type == kTeletextType;
}

void InvertSelection(std::vector<FolderFile>& files)
{
    for (FolderFile& file : files)
        file.selected = !file.selected;
}

// Compares whole items with case: in "A,B" the second round starts at 2 and compares "B". After a
// closing comma the start equals the length, which compare allows and treats as an empty item.
bool IsInList(const std::string& list, const std::string& name)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        if (list.compare(start, comma == std::string::npos ? std::string::npos : comma - start, name) == 0)
            return true;
        if (comma == std::string::npos)
            return false;
        start = comma + 1;
    }
}

void SelectListed(std::vector<FolderFile>& files, const std::string& list)
{
    for (FolderFile& file : files)
        file.selected = IsInList(list, file.type);
}

// Only adds to the selection; files already marked stay marked.
void SelectWorkdate(std::vector<FolderFile>& files, const ZDate& workingDate)
{
    // The eight digits must stand together: "2024/2403/0305/a.txt" does not match 5 March 2024,
    // "20240305.txt" does.
    const std::string digits = workingDate.Format();
    for (FolderFile& file : files)
        if (IsKnown(file) && file.relativePath.find(digits) != std::string::npos)
            file.selected = true;
}

void SelectRecent(std::vector<FolderFile>& files, const std::string& folder, std::time_t now)
{
    for (FolderFile& file : files) {
        file.selected = false;
        if (!IsKnown(file))
            continue;
        std::error_code ec;
        const auto written = fs::last_write_time(WithSlash(folder) + file.relativePath, ec);
        if (ec)
            continue;
        // The file clock may count from another starting point than time_t, so the time is
        // converted before it is compared.
        const auto system = std::chrono::file_clock::to_sys(written);
        const std::time_t when = std::chrono::system_clock::to_time_t(system);
        // Exactly 3600 seconds old is too old; a time later than now also counts as recent.
        file.selected = now - when < 3600;
    }
}

std::string DatedFolder(const ZDate& date)
{
    char text[32];
    // 5 March 2024 gives "2024/2403/0305".
    std::snprintf(text, sizeof text, "%04d/%02d%02d/%02d%02d", date.Year(), date.Year() % 100, date.Month(),
                  date.Month(), date.Day());
    return text;
}

// Looks for the dated folder of the working date and then of the four trading days before it. With
// 5 March 2024 as working date, "2024/2403/0304/k240304.txt" becomes "2024/2403/0305/k240305.txt".
std::string MoveToWorkingDate(const std::string& path, const ZDate& workingDate)
{
    const std::string target = DatedFolder(workingDate);
    const std::string targetDigits = workingDate.Format();
    ZDate candidate = workingDate;
    for (int n = 0; n < 5; ++n) {
        const std::string folder = DatedFolder(candidate);
        const auto at = path.find(folder);
        if (at != std::string::npos) {
            if (candidate == workingDate)
                return path;
            std::string moved = path;
            moved.replace(at, folder.size(), target);
            // Both folder names have the same length for years of four digits, so this position
            // also holds in the changed copy. Searching from here leaves the folder part alone.
            const std::size_t rest = at + folder.size();
            const std::string digits = candidate.Format();
            if (const auto d = moved.find(digits, rest); d != std::string::npos)
                return moved.replace(d, digits.size(), targetDigits);
            // A folder alone is not enough: when the rest of the path holds the date in neither
            // form, the changed copy is dropped and the search goes on.
            if (const auto d = moved.find(digits.substr(2), rest); d != std::string::npos)
                return moved.replace(d, 6, targetDigits.substr(2));
        }
        // Steps back at least one day and past days without trading; a nonzero result of PrevDay
        // ends the search with the path unchanged.
        do {
            if (candidate.PrevDay() != 0)
                return path;
        } while (!candidate.IsTradingDay());
    }
    return path;
}
