#pragma once
// String ids of the document/view layer's own messages. Their Dutch texts are
// built in here; a language module replaces them under the same ids.
namespace framework_strings {

inline constexpr unsigned kUntitled = 61440;          // "Naamloos"
inline constexpr unsigned kAskToSave = 61441;         // %1: document name
inline constexpr unsigned kFailedToOpen = 61442;      // %1: path, %2: cause
inline constexpr unsigned kFailedToSave = 61443;      // %1: path, %2: cause
inline constexpr unsigned kUnknownFileType = 61444;   // %1: path
inline constexpr unsigned kFailedToCreate = 61445;    // %1: path (no window could be made)
inline constexpr unsigned kSaveAsTitle = 61446;
inline constexpr unsigned kOpenTitle = 61447;
inline constexpr unsigned kNewTitle = 61448;
inline constexpr unsigned kAllFilesFilter = 61449;
inline constexpr unsigned kCopyMenuText = 61450;
inline constexpr unsigned kPrintMenuText = 61451;
inline constexpr unsigned kNotAFile = 61452;         // the cause when a folder, pipe or device is opened
inline constexpr unsigned kWrongFileType = 61453;     // the cause when a file's first bytes are of another kind
inline constexpr unsigned kOversizedFile = 21004000;  // the cause when a file is far larger than its content
inline constexpr unsigned kFileInUse = 21004003;      // %1: path, %2: process id, %3: host, %4: since
inline constexpr unsigned kChangedOnDisk = 21004004;  // %1: path
inline constexpr unsigned kRecentFileStatus = 57616;  // status text of the recent-file commands

inline constexpr const char* kUntitledText = "Naamloos";
inline constexpr const char* kAskToSaveText = "Wijzigingen in %1 opslaan?";
inline constexpr const char* kFailedToOpenText = "Kan %1 niet openen.\n\n%2";
inline constexpr const char* kFailedToSaveText = "Kan %1 niet opslaan.\n\n%2";
inline constexpr const char* kUnknownFileTypeText = "Onbekend bestandstype: %1";
inline constexpr const char* kFailedToCreateText = "Kan geen venster voor %1 maken.";
inline constexpr const char* kSaveAsTitleText = "Bewaar als";
inline constexpr const char* kOpenTitleText = "Open";
inline constexpr const char* kNewTitleText = "Nieuw";
inline constexpr const char* kAllFilesFilterText = "Alle bestanden (*)";
inline constexpr const char* kCopyMenuTextText = "&Kopieer";
inline constexpr const char* kPrintMenuTextText = "&Afdrukken...";
inline constexpr const char* kNotAFileText = "Dit is geen gewoon bestand, maar bijvoorbeeld een map of een pijp.";
inline constexpr const char* kWrongFileTypeText = "Dit bestand is van een ander soort dan dit venster opent.";
inline constexpr const char* kOversizedFileText =
    "Dit bestand is veel groter dan zijn inhoud verklaart; het is beschadigd of niet door dit programma geschreven.";
inline constexpr const char* kFileInUseText =
    "%1 is in gebruik door een ander programma (proces %2 op %3) sinds %4.\n\nAlleen-lezen openen?";
inline constexpr const char* kChangedOnDiskText =
    "%1 is op schijf gewijzigd sinds het geopend werd.\n\n"
    "Ja: overschrijven\nNee: onder een andere naam opslaan\nAnnuleren: niet opslaan";
inline constexpr const char* kRecentFileStatusText = "Open dit document";

struct BuiltInString {
    unsigned id;
    const char* text;
};

inline constexpr BuiltInString kBuiltIn[] = {
    {kUntitled, kUntitledText},           {kAskToSave, kAskToSaveText},
    {kFailedToOpen, kFailedToOpenText},   {kFailedToSave, kFailedToSaveText},
    {kUnknownFileType, kUnknownFileTypeText}, {kFailedToCreate, kFailedToCreateText},
    {kSaveAsTitle, kSaveAsTitleText},     {kOpenTitle, kOpenTitleText},
    {kNewTitle, kNewTitleText},           {kAllFilesFilter, kAllFilesFilterText},
    {kCopyMenuText, kCopyMenuTextText},   {kPrintMenuText, kPrintMenuTextText},
    {kNotAFile, kNotAFileText},           {kWrongFileType, kWrongFileTypeText},
    {kOversizedFile, kOversizedFileText},   {kRecentFileStatus, kRecentFileStatusText},
    {kFileInUse, kFileInUseText},           {kChangedOnDisk, kChangedOnDiskText},
};

// The layer's own Dutch text of id, for deliverables whose resources lack it; null for other ids.
constexpr const char* BuiltInText(unsigned id)
{
    for (const BuiltInString& entry : kBuiltIn) {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

}  // namespace framework_strings
