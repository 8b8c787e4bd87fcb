#include "portfolio_storage.h"

#include "archive.h"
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
    Archive archive = Archive::fromFile(path, PortfolioFileType());
    m_partialSource.clear();
    const int result = m_engine.Serialize(archive, silent);
    if (m_engine.IsPartial())
        m_partialSource = path;
    return result;
}

bool ZPortfolioFile::Save(const std::string& path, Backup backup)
{
    const bool replacesPartialSource = !m_partialSource.empty() && SamePath(path, m_partialSource);
    if (replacesPartialSource &&
        !AskYesNo("Deze portefeuille is niet volledig geladen: de laatste %d transacties ontbreken.\n\n"
                  "Wilt u hem toch opslaan over %s?",
                  m_engine.NotLoadedCount(), path.c_str()))
        return false;
    Archive archive;
    m_engine.Serialize(archive, true);
    // A backup that cannot be made does not stop the save: the old file stays until the new one is complete.
    const bool keepBackup = backup == Backup::FromSetting && GetProfileInt("Data", "PFDbackup", 1) != 0;
    try {
        archive.saveToFile(path, {.backup = keepBackup});
    } catch (const ArchiveException& e) {
        Alert("Kan de portefeuille niet opslaan in %s\n%s", path.c_str(), e.what());
        return false;
    }
    if (replacesPartialSource)
        m_partialSource.clear();  // the file now holds what the engine holds
    return true;
}
