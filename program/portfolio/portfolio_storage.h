#pragma once
// A portfolio file on disk: reading it into an engine, and writing an engine
// back so that a failed save never destroys the previous file.
#include "archive.h"

#include <string>

class ZPortfolio;

// The check of a portfolio file's first bytes, for Archive::fromFile.
FileTypeCheck PortfolioFileType();

class ZPortfolioFile {
public:
    explicit ZPortfolioFile(ZPortfolio& engine) : m_engine(engine) {}

    // Reads path into the engine; the result of ZPortfolio::Serialize.
    // Throws ArchiveException when the file cannot be read or is damaged.
    int Load(const std::string& path, bool silent);

    enum class Backup { FromSetting, None };
    // Writes the engine to path along the safe-save road. With FromSetting the
    // old file is kept as "<path>.backup" when Data\PFDbackup (default 1) is
    // on. An engine whose load was stopped asks before it replaces the file it
    // came from. False, with a message, when nothing was written.
    bool Save(const std::string& path, Backup backup = Backup::FromSetting);

private:
    ZPortfolio& m_engine;
    std::string m_partialSource;  // the file a stopped load came from
};
