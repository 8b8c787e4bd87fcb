#include "sysinfo_report.h"

#include "aux_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <sys/utsname.h>

namespace auxserv {
namespace {

constexpr int kMaxSearchFolders = 20;

QString memoryLine(int textId, std::int64_t bytes)
{
    QString line = QStringLiteral("%1: %2 bytes").arg(auxText(textId)).arg(bytes);
    const std::int64_t kb = bytes >> 10;
    if (kb != 0)
        line += QStringLiteral(" (%1 KB)").arg(kb);
    const std::int64_t mb = kb / 1024;
    if (mb != 0)
        line += QStringLiteral(" (%1 MB)").arg(mb);
    return line;
}

} // namespace

ZSysFolders ZSysFolders::ofThisProcess()
{
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QString configRoot = configHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                                    : QString::fromLocal8Bit(configHome);
    return {QCoreApplication::applicationDirPath(), QDir::currentPath(), systemLibraryFolder(),
            configRoot + QStringLiteral("/Vendrel"), QString::fromLocal8Bit(qgetenv("PATH"))};
}

ZSysInfoReport::ZSysInfoReport(ZHostInfo& host, ZSysFolders folders, ZSysFactFiles files)
    : m_host(host), m_folders(std::move(folders)), m_files(std::move(files))
{
}

QStringList ZSysInfoReport::build()
{
    QStringList lines;
    lines << hostLine() << osLine() << machineIdLine();
    lines << QStringLiteral("%1: %2").arg(auxText(IdsDateTime),
                                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd  HH:mm:ss")));
    lines << memoryLines() << processorLine() << resolutionLine() << browserLine();
    lines << LibraryLine(QStringLiteral("libQt6Widgets.so.6")) << LibraryLine(QStringLiteral("libQt6PrintSupport.so.6"));
    lines << QStringLiteral("ModuleDirectory=") + m_folders.moduleDirectory
          << QStringLiteral("CurrentDirectory=") + m_folders.currentDirectory
          << QStringLiteral("SystemDirectory=") + m_folders.systemDirectory
          << QStringLiteral("ConfigDirectory=") + m_folders.configDirectory
          << QStringLiteral("PATH=") + m_folders.searchPath;
    lines << auxText(IdsOwnFiles);
    lines << QStringLiteral(" ") << auxText(IdsSystemFiles) << loadedLibraryLines();
    lines << QStringLiteral(" ") << QStringLiteral("Registry");
    return lines;
}

QString ZSysInfoReport::hostLine()
{
    return m_host.GetTitle() + QLatin1Char(' ') + m_host.GetFileVersion();
}

QString ZSysInfoReport::osLine() const
{
    QString name = osName(m_files.osRelease);
    if (name.isEmpty())
        name = QStringLiteral("Linux");
    utsname kernel{};
    if (uname(&kernel) != 0)
        return name;
    return QStringLiteral("%1  Kernel=%2  %3").arg(name, QString::fromLocal8Bit(kernel.release),
                                                 QString::fromLocal8Bit(kernel.version));
}

QString ZSysInfoReport::machineIdLine() const
{
    if (const auto id = machineId(m_files.machineId))
        return *id;
    return QStringLiteral("GetMachineId/Read %1 failed").arg(m_files.machineId);
}

QStringList ZSysInfoReport::memoryLines() const
{
    const auto memory = memoryStatus(m_files);
    if (!memory)
        return {QStringLiteral("%1: %2").arg(auxText(IdsMemoryLoad), auxText(IdsUnknown))};
    return {QStringLiteral("%1: %2%").arg(auxText(IdsMemoryLoad)).arg(memory->loadPercent),
            memoryLine(IdsTotalPhysical, memory->totalPhysical), memoryLine(IdsFreePhysical, memory->freePhysical),
            memoryLine(IdsTotalVirtual, memory->totalVirtual), memoryLine(IdsFreeVirtual, memory->freeVirtual)};
}

QString ZSysInfoReport::processorLine() const
{
    const QString processor = processorText(m_files.cpuinfo);
    return QStringLiteral("Processor: ") + (processor.isEmpty() ? auxText(IdsUnknown) : processor);
}

QString ZSysInfoReport::resolutionLine()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QStringLiteral("%1: %2").arg(auxText(IdsResolution), auxText(IdsUnknown));
    const QSize pixels = screen->size() * screen->devicePixelRatio();
    return QStringLiteral("%1: %2x%3x%4x1").arg(auxText(IdsResolution)).arg(pixels.width()).arg(pixels.height()).arg(screen->depth());
}

QString ZSysInfoReport::browserLine()
{
    // The desktop's default browser as Debian's alternatives name it.
    const QString link = QStandardPaths::findExecutable(QStringLiteral("x-www-browser"));
    QString line = QStringLiteral("Webbrowser: ");
    if (link.isEmpty())
        return line + auxText(IdsBrowserNotFound);
    const QString target = QFileInfo(link).canonicalFilePath();
    if (target.isEmpty())
        return line + auxText(IdsBrowserUnreadable);
    const QString version = fileVersion(target);
    return line + target + QStringLiteral("  ") + (version.isEmpty() ? auxText(IdsVersionUnreadable) : VersionText(version));
}

QString ZSysInfoReport::LibraryLine(const QString& soname) const
{
    QString path;
    for (const QString& loaded : loadedLibraries()) {
        if (QFileInfo(loaded).fileName() == soname)
            path = loaded;
    }
    if (path.isEmpty() && !m_folders.systemDirectory.isEmpty())
        path = QDir(m_folders.systemDirectory).filePath(soname);
    const QString line = soname + QStringLiteral(": ");
    if (path.isEmpty() || !QFileInfo::exists(path))
        return line + auxText(IdsFileMissing);
    const QString version = fileVersion(path);
    return line + (version.isEmpty() ? auxText(IdsVersionUnreadable) : VersionText(version));
}

QString ZSysInfoReport::VersionText(const QString& version)
{
    return auxText(IdsVersion) + QLatin1Char(' ') + version;
}

QString ZSysInfoReport::fileVersion(const QString& path)
{
    const ZVersionInfo info = ZVersionInfo::read(path);
    if (info.hasFileVersion())
        return info.fileVersionText();
    // A library's name is mostly a link to the file that carries the full version.
    const QString real = QFileInfo(path).canonicalFilePath();
    return versionFromFileName(real.isEmpty() ? path : real);
}

QString ZSysInfoReport::PathEntry(int i) const
{
    const QStringList entries = m_folders.searchPath.split(QLatin1Char(':'));
    return i >= 0 && i < entries.size() ? entries[i] : QString();
}

QString ZSysInfoReport::FileLine(const QString& fileName) const
{
    QStringList folders{m_folders.moduleDirectory, m_folders.currentDirectory, m_folders.systemDirectory,
                        m_folders.configDirectory};
    for (int i = 0; folders.size() < kMaxSearchFolders; ++i) {
        const QString entry = PathEntry(i);
        if (entry.isEmpty())
            break;
        folders << entry;
    }
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (folder.isEmpty() || !QFileInfo::exists(path))
            continue;
        const QString version = fileVersion(path);
        if (!version.isEmpty())
            return path + QStringLiteral(": ") + version;
    }
    return auxTextArg(IdsNotFound, fileName);
}

QStringList ZSysInfoReport::loadedLibraryLines() const
{
    QStringList lines;
    for (const QString& path : loadedLibraries()) {
        const QString version = fileVersion(path);
        lines << path + QStringLiteral(": ") + (version.isEmpty() ? auxText(IdsVersionUnreadable) : version);
    }
    return lines;
}

} // namespace auxserv
