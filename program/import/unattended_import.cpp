#include "unattended_import.h"

#include "import_files.h"
#include "import_ini.h"
#include "import_run.h"
#include "message_text.h"
#include "progress_level.h"
#include "strings_import_choices.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace {

// A relative name is a file in the data folder, as every name of a script is.
std::string InDataFolder(const std::string& path, const std::string& dataFolder)
{
    if (path.empty() || std::filesystem::path(path).is_absolute())
        return path;
    return (std::filesystem::path(dataFolder) / path).lexically_normal().string();
}

// The one type of the file, or the unknown type with the reason in the log.
// Of several types none is taken: the type the wizard offered last may have
// been for another file, and a wrong one stores prices on wrong dates.
std::string TypeOf(const ImportIni& ini, const std::string& file, std::vector<std::string>* log)
{
    bool readable = true;
    const std::vector<std::string> types = RecognizeFile(ini, file, &readable);
    if (!readable)
        log->push_back(MessageText(res_ids::IDS_IW_CANNOT_READ, {file}));
    if (types.size() == 1)
        return types.front();
    if (types.size() > 1) {
        std::string names;
        for (const std::string& type : types)
            names += (names.empty() ? "" : ", ") + type;
        log->push_back(MessageText(res_ids::IDS_IW_SEVERAL_TYPES_NAMED, {file, names}));
    }
    return kUnknownType;
}

std::vector<WorkItem> FolderItems(const ImportIni& ini, const std::string& folder, std::vector<std::string>* log)
{
    std::vector<FolderFile> files = ListFolderFiles(folder, false);
    for (FolderFile& file : files)
        file.type = TypeOf(ini, WithSlash(folder) + file.relativePath, log);
    SelectRecent(files, folder, std::time(nullptr));
    std::vector<WorkItem> items;
    for (const FolderFile& file : files) {
        if (file.selected)
            items.push_back({WithSlash(folder) + file.relativePath, file.type});
    }
    if (items.empty())
        log->push_back(MessageText(res_ids::IDS_IW_NO_FILES_IN, {folder}));
    return items;
}

}  // namespace

std::vector<std::string> ImportUnattended(CQuorinDoc* document, const std::string& path,
                                          const std::string& dataFolder, int* stored)
{
    std::vector<std::string> log;
    const ImportIni ini(WithSlash(dataFolder) + "import.ini");
    const std::string target =
        MoveToWorkingDate(InDataFolder(path, dataFolder), GetQuorinDocHost().GetWorkingDate());
    // A name that leads nowhere does not replace the path the user chose last.
    if (std::error_code error; !target.empty() && std::filesystem::exists(target, error))
        WriteProfileString("Import", "File", target.c_str());

    std::vector<WorkItem> items;
    if (!ini.Exists())
        log.push_back(MessageText(res_ids::IDS_IW_NO_IMPORT_INI));
    else if (std::error_code error; std::filesystem::is_directory(target, error))
        items = FolderItems(ini, target, &log);
    else
        items = {{target, TypeOf(ini, target, &log)}};

    int count = 0;
    if (!items.empty()) {
        const std::size_t files = items.size();
        ImportRun run(document, ini, nullptr);
        run.Start(std::move(items), {}, false);
        // One busy scope for the whole run: the windows wait, the working date
        // it moves is painted a few times a second, and the user may stop it.
        ZProgressLevel progress(GetQuorinDocHost(),
                                MessageTextFrom(program_strings::kImportChoiceStrings, res_ids::IDS_IMP_PROGRESS));
        std::size_t done = 0;
        run.onFileProgress = [&done](std::size_t file, int percent) { done = file * 100 + std::size_t(percent); };
        while (run.Step()) {
            if (progress.Step(done, files * 100)) {
                run.Stop();
                log.push_back(MessageTextFrom(program_strings::kImportChoiceStrings, res_ids::IDS_IMP_STOPPED));
            }
        }
        log.insert(log.end(), run.Messages().begin(), run.Messages().end());
        count = run.StoredCount();
        if (document)
            document->NotifyChanged(nullptr, false);
    }
    if (!log.empty())
        AppendImportLog(WithSlash(dataFolder) + "quorinlog.txt", log);
    if (stored)
        *stored = count;
    return log;
}
