#pragma once
// The system report: facts about the machine and the host program for
// support questions, one line each, built completely when asked for.
#include "host_info.h"
#include "system_facts.h"

#include <QString>
#include <QStringList>

namespace auxserv {

// The folders the report names and searches, taken once when it is made.
struct ZSysFolders {
    QString moduleDirectory;   // the host program's folder
    QString currentDirectory;
    QString systemDirectory;   // where the system's libraries are
    QString configDirectory;   // where the settings are kept
    QString searchPath;        // PATH

    static ZSysFolders ofThisProcess();
};

class ZSysInfoReport {
public:
    ZSysInfoReport(ZHostInfo& host, ZSysFolders folders, ZSysFactFiles files = {});

    QStringList build();

    // "<path>: <version>" for the first versioned file of that name in the
    // module, current, system and settings folders and then the search path
    // (up to its first empty entry), 20 folders at most; else "<name>
    // niet gevonden.".
    QString FileLine(const QString& fileName) const;
    // The i-th entry of the search path (from 0), empty past the last.
    QString PathEntry(int i) const;
    // "<soname>: Versie <version>" for a system library, loaded or in the
    // system folder.
    QString LibraryLine(const QString& soname) const;

    // "<label>: Versie <version>" for the component server that the registry
    // names for a class, found through its ProgID; or what was missing.
    QString ComponentLine(const QString& label, const QString& progId) const;
    // Appends a line "<path>\<name>=<value>" for every value of key and of
    // its subkeys, subkeys first, each under its path.
    static void ListRegistry(HKEY key, const QString& path, QStringList* lines);

    // "Versie 7.1" and the like.
    static QString VersionText(const QString& version);
    // The version a file carries in its version block or, failing that, in
    // its name; empty when it has none.
    static QString fileVersion(const QString& path);

private:
    QString hostLine();
    QString osLine() const;
    QString machineIdLine() const;
    QStringList memoryLines() const;
    QString processorLine() const;
    static QString resolutionLine();
    static QString browserLine();
    QStringList ownFileLines() const;
    QStringList loadedLibraryLines() const;
    QStringList registryLines();

    ZHostInfo& m_host;
    ZSysFolders m_folders;
    ZSysFactFiles m_files;
};

} // namespace auxserv
