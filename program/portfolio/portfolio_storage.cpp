#include "portfolio_storage.h"

#include "archive.h"
#include "file_utils.h"
#include "message_box.h"
#include "portfolio.h"
#include "profile.h"

#include <filesystem>
#include <system_error>

namespace {

bool SamePath(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error))
        return true;
    return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

} // namespace

int ZPortfolioFile::Load(const std::string& path, bool silent)
{
    Archive archive = Archive::fromFile(path);
    m_loadedFrom = path;
    return m_engine.Serialize(archive, silent);
}

bool ZPortfolioFile::Save(const std::string& path, Backup backup)
{
    if (m_engine.IsPartial() && SamePath(path, m_loadedFrom) &&
        !AskYesNo("Deze portefeuille is niet volledig geladen: de laatste %d transacties ontbreken.\n\n"
                  "Wilt u hem toch opslaan over %s?",
                  m_engine.NotLoadedCount(), path.c_str()))
        return false;
    Archive archive;
    m_engine.Serialize(archive, true);
    // A failing copy does not stop the save: the old file stays until the new one is complete.
    if (backup == Backup::FromSetting && GetProfileInt("Data", "PFDbackup", 1) != 0)
        FileCopy(path, path + ".backup");
    try {
        archive.saveToFile(path);
    } catch (const ArchiveException& e) {
        Alert("Kan de portefeuille niet opslaan in %s\n%s", path.c_str(), e.what());
        return false;
    }
    m_loadedFrom = path;
    return true;
}
