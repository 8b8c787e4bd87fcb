// The application's program-wide services: the data directory and its move,
// closing portfolios before they are rewritten, the lists offered to the
// settings component, and File Open.
#include "quorin_app.h"

#include "file_dialogs.h"
#include "file_utils.h"
#include "import_ini.h"
#include "message_box.h"
#include "open_portfolios.h"
#include "profile.h"
#include "resource_module.h"
#include "strings_new_user.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

// Equal text counts as the same folder even if it does not exist. Otherwise the file system
// decides, so two spellings or a link to one folder match. An error, such as a missing folder,
// counts as different and does not throw.
bool sameFolder(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

// Each text is a clause that ChangeDataDirectory places after a colon and closes with a full stop,
// so it has no capital or full stop of its own.
std::string copyFailureText(int result)
{
    switch (result) {
    case kCopyOntoItself:
        return "de nieuwe map ligt in de oude map, of andersom";
    case kCopyFolderLoop:
        return "een koppeling in de oude map wijst terug naar de mappen die gekopieerd worden";
    case kCopySourceNotOpened:
        return "de oude map kan niet gelezen worden";
    case kCopyTargetNotCreated:
        return "de nieuwe map of een bestand daarin kan niet gemaakt worden";
    default:
        return "lezen of schrijven is halverwege mislukt";
    }
}

// The section names of an ini file, in file order.
std::string iniSectionNames(const std::string& path)
{
    // The import types as the import wizard lists them.
    std::string names;
    for (const std::string& name : ImportIni(path).SectionNames()) {
        // The separator goes between names only: sections A and B give "A|B", and a file without
        // sections gives an empty string.
        if (!names.empty())
            names += '|';
        names += name;
    }
    return names;
}

// Needs a size of at least 1, which GetInfoList checks. Longer text is cut to leave room for the
// closing zero: a size of 10 holds 9 bytes of text.
void copyToBuffer(const std::string& text, char* buffer, int size)
{
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

bool hasKnownExtension(const std::string& path)
{
    // Five characters are the dot, three letters and at least one character before them, so ".qrd"
    // alone is refused.
    if (path.size() < 5)
        return false;
    std::string extension = path.substr(path.size() - 4);
    // The conversion to unsigned char is needed because toupper is undefined for negative values,
    // which bytes of accented letters can have.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".QRD" || extension == ".PFD" || extension == ".MDL" || extension == ".ASR";
}

}  // namespace

// Returns false only when a copy was started and failed. Answering no to the question still moves
// the setting, and the files then stay in the old folder.
bool CQuorinApp::ChangeDataDirectory(const std::string& newDirectory)
{
    const std::string old = GetProfileString("Data", "Directory", "");
    std::error_code ec;
    // A folder that is gone has nothing to copy.
    if (!old.empty() && std::filesystem::is_directory(old, ec)) {
        if (sameFolder(old, newDirectory))
            return true;
        if (AskYesNo("Wilt u de bestanden van\n\n%s\n\nnaar\n\n%s\n\nkopiëren?", old.c_str(), newDirectory.c_str())) {
            // A failed copy leaves the setting alone: the files are still where it points.
            const int result = CopyDirectoryTree(old, newDirectory);
            if (result != kCopyDone) {
                Alert("De bestanden van\n\n%s\n\nkunnen niet naar\n\n%s\n\ngekopieerd worden: %s.\n\nDe gegevensmap "
                      "blijft %s.",
                      old.c_str(), newDirectory.c_str(), copyFailureText(result).c_str(), old.c_str());
                return false;
            }
        }
    }
    // Reached when there was no old folder, when the user declined the copy, or when the copy is
    // complete. The setting never changes before a copy has succeeded.
    WriteProfileString("Data", "Directory", newDirectory.c_str());
    return true;
}

int CQuorinApp::ClosePortfolios(const std::vector<std::string>& paths)
{
    return ClosePortfolioDocuments(paths) ? 1 : 0;
}

void CQuorinApp::GetInfoList(int code, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    // Stays empty for an unknown code or a missing import.ini, so the caller then receives an
    // empty, terminated string.
    std::string list;
    if (code == 615) {
        const std::string path = GetDataPath("import.ini");
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            list = iniSectionNames(path);
    } else if (code == 706) {
        list = priceStockNames();
    }
    copyToBuffer(list, buffer, size);
}

void CQuorinApp::OnFileOpen()
{
    using namespace res_ids;
    std::vector<std::string> filters;
    // Portfolio, module and sector files are offered only while a price document is open. The list
    // alternates between a description and its pattern, so entries must be added in pairs.
    if (FirstPriceDocument())
        filters = {LoadResString(IDS_FILTER_PORTFOLIO), "*.pfd", LoadResString(IDS_FILTER_PRICES), "*.qrd",
                   LoadResString(IDS_FILTER_MODULE),    "*.mdl", LoadResString(IDS_FILTER_SECTOR), "*.asr"};
    else
        filters = {LoadResString(IDS_FILTER_PRICES), "*.qrd"};
    const std::string path = ChooseFile(LoadResString(IDS_OPEN_FILE), &filters, DataDirectory(), true);
    if (path.empty())
        return;
    // The filters do not guarantee the kind of file chosen, so the extension is checked again,
    // regardless of case.
    if (hasKnownExtension(path))
        OpenDocumentFile(path);
    else
        Alert("%s", LoadResString(IDS_UNKNOWN_FILE_KIND).c_str());
}
