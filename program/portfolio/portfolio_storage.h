#pragma once
// A portfolio file on disk: reading it into an engine, and writing an engine
// back so that a failed save never destroys the previous file.
#include <string>

class ZPortfolio;

class ZPortfolioFile {
public:
    explicit ZPortfolioFile(ZPortfolio& engine) : m_engine(engine) {}

    // Reads path into the engine; the result of ZPortfolio::Serialize.
    // Throws ArchiveException when the file cannot be read or is damaged.
    int Load(const std::string& path, bool silent);

    enum class Backup { FromSetting, None };
    // Writes the engine to path through a temporary file. With FromSetting the
    // old file is first copied to "<path>.backup" when Data\PFDbackup (default 1)
    // is on. An engine whose load was stopped asks before it replaces the file
    // it came from. False, with a message, when nothing was written.
    bool Save(const std::string& path, Backup backup = Backup::FromSetting);

private:
    ZPortfolio& m_engine;
    std::string m_loadedFrom;
};
