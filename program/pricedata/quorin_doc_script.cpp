/*
 * Carries out the script's import and save commands on a price document, and writes the document
 * to a path. An import picks its file and hands it to the installed host; a save must pass
 * MaySaveTo before WriteToPath runs. The script gets 0 back on every path, so a failed write shows
 * only in the alert.
 */
#include "quorin_doc.h"

#include "archive.h"
#include "current_date_file.h"
#include "message_box.h"
#include "message_text.h"
#include "profile.h"
#include "quorin_doc_host.h"

#include <strings.h>

namespace {
constexpr int kScriptImport = 3;
constexpr int kScriptSave = 5;
} // namespace

std::string CQuorinDoc::GetCurrentDateFile() const
{
    return CurrentDateFile(GetProfileString("Import", "File", ""), ZCalendar::Today());
}

int CQuorinDoc::RunScriptCommand(int kind, const char* argument)
{
    if (kind == kScriptImport) {
        std::string file;
        if (!argument || !*argument)
            file = GetProfileString("Import", "File", "");
        else if (strcasecmp(argument, "AUTOCURDATE") == 0)
            file = GetCurrentDateFile();
        else
            file = argument;
        GetQuorinDocHost().RunImport(this, file);
    } else if (kind == kScriptSave) {
        // The same safe save as from the menu.
        if (!MaySaveTo(GetPathName()))
            return 0;
        WriteToPath(GetPathName());
    }
    return 0;
}

void CQuorinDoc::WriteToPath(const std::string& path)
{
    try {
        Archive ar;
        // Serialize comes before saveToFile, so an ArchiveException here means the path was not
        // yet touched.
        Serialize(ar);
        ar.saveToFile(path, SaveOptions());
    } catch (const ArchiveException& error) {
        Alert("%s", MessageText(res_ids::IDS_EN_QRD_CANNOT_WRITE, {path, error.what()}).c_str());
        return;
    }
    SavedTo(path);
}
