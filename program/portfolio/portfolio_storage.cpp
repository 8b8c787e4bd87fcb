/*
 * Carries a portfolio between an engine and its file, with the engine's Serialize filling or
 * reading the Archive. A load that stopped part way leaves its path in m_partialSource. A later
 * save onto that same file then asks first, because it would replace records the engine never took
 * in.
 */
#include "portfolio_storage.h"

#include "archive.h"
#include "message_box.h"
#include "message_text.h"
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
    // Equivalence can only be established for existing files; otherwise the normalised paths
    // decide, so two spellings of a path not yet on disk still match.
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
    else
        archive.refuseUnexplainedTail(path);
    return result;
}

bool ZPortfolioFile::Save(const std::string& path, Backup backup)
{
    const bool replacesPartialSource = !m_partialSource.empty() && SamePath(path, m_partialSource);
    if (replacesPartialSource &&
        !AskYesNo("%s", MessageText(res_ids::IDS_PF_ASK_SAVE_INCOMPLETE,
                                    {std::to_string(m_engine.NotLoadedCount()), path})
                            .c_str()))
        return false;
    Archive archive;
    m_engine.Serialize(archive, true);
    // A backup that cannot be made does not stop the save: the old file stays until the new one is complete.
    const bool keepBackup = backup == Backup::FromSetting && GetProfileInt("Data", "PFDbackup", 1) != 0;
    try {
        archive.saveToFile(path, {.backup = keepBackup});
    } catch (const ArchiveException& e) {
        Alert("%s", MessageText(res_ids::IDS_PF_CANNOT_SAVE, {path, e.what()}).c_str());
        return false;
    }
    // A save to another path keeps the mark, so a later save onto the partly loaded file still
    // asks.
    if (replacesPartialSource)
        m_partialSource.clear();  // the file now holds what the engine holds
    return true;
}
