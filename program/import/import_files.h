#pragma once
// The files of an import: work items, recognition of a file's import type by
// the rules of import.ini, the listing of a folder (with dated sub-folders)
// and the preselection of its files, and the move of a remembered path to
// the working date's dated folder.
#include "date.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class ImportIni;

// The type name of a file whose type was not recognised.
inline constexpr const char* kUnknownType = "Onbekend";
inline constexpr const char* kTeletextType = "Teletekst";

// One file to import and its import type. Path and type stay apart: a Linux
// file name may hold any character.
struct WorkItem {
    std::string path;
    std::string type;  // a section of import.ini, kUnknownType, or empty (a bare path for analysis)
    bool operator==(const WorkItem&) const = default;
};

// The names of the import types that recognise the file, in the order of
// import.ini; a Content type ends the search. An unreadable file gives none
// and *readable false.
std::vector<std::string> RecognizeFile(const ImportIni& ini, const std::string& path, bool* readable = nullptr);

// One row of a folder listing: the file's path relative to the folder.
struct FolderFile {
    std::string relativePath;
    std::string type;
    bool selected = false;
};

// The visible files of the folder (names beginning with '.' are hidden), in
// name order; with historic, the files of sub-folders whose names are all
// digits first, recursively. Each real folder is visited once, so links
// cannot make it loop.
std::vector<FolderFile> ListFolderFiles(const std::string& folder, bool historic);

// Preselections of the folder page.
void SelectAllKnown(std::vector<FolderFile>& files);
void SelectTeletext(std::vector<FolderFile>& files);
void InvertSelection(std::vector<FolderFile>& files);
// The types named in a comma-separated list (blanks belong to the names).
void SelectListed(std::vector<FolderFile>& files, const std::string& list);
bool IsInList(const std::string& list, const std::string& name);
// Adds the known files whose path holds the date as yyyymmdd.
void SelectWorkdate(std::vector<FolderFile>& files, const ZDate& workingDate);
// Exactly the known files modified less than an hour before now.
void SelectRecent(std::vector<FolderFile>& files, const std::string& folder, std::time_t now);

// "yyyy/yymm/mmdd", the dated folders of a day's files.
std::string DatedFolder(const ZDate& date);
// The path moved from a recent trading day's dated folder and file name to
// the working date's; unchanged when it names no such day.
std::string MoveToWorkingDate(const std::string& path, const ZDate& workingDate);

// The folder with a '/' at its end.
std::string WithSlash(std::string folder);
