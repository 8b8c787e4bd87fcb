/*
 * Gathers facts about the host, the machine, its libraries and the registry and turns them into
 * display lines in a fixed order. build() asks one helper per subject and joins the results; a
 * fact that cannot be had mostly becomes a line saying so, so that one failure does not stop the
 * report. Versions of files come through fileVersion, which the browser, library, component and
 * file lookups share. The folders and the paths of the fact files are handed in at construction,
 * which lets a caller point the report at other data.
 */
#include "sysinfo_report.h"

#include "aux_texts.h"
#include "registry_key.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <sys/utsname.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace auxserv {
namespace {

// Counts the four fixed folders too, so at most 16 entries of the search path are tried.
constexpr int kMaxSearchFolders = 20;

// The component servers of the program, each with the ProgID of one class.
constexpr struct {
    const char* library;
    const char* progId;
} kComponentServers[] = {
    {"libPrefserv.so", "Vendrel.Prefserv"},   {"libAuxserv.so", "Vendrel.ComAbout"},
    {"libChartserv.so", "Vendrel.Chartserv"}, {"libPrintserv.so", "Vendrel.Printserv"},
    {"libNetserv.so", "Vendrel.ComDownload"}, {"libQuoteserv.so", "Vendrel.Quoteserv"},
    {"libZipserv.so", "Vendrel.Zipserv"},
};

// The default text of a key, or nothing when it cannot be read.
std::optional<QString> defaultText(const ZRegistryKey& key)
{
    const std::optional<std::string> text = key.Text(nullptr);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

// A text or double-word value as the report shows it.
QString valueText(DWORD type, const BYTE* data, DWORD size)
{
    // Stored text may include its terminating null and more behind it; section keeps what comes
    // before the first null.
    if (type == REG_SZ)
        return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).section(QChar(u'\0'), 0, 0);
    // Starts at zero because a value shorter than four bytes fills just part of it. Being signed,
    // a double word of 0xFFFFFFFF shows as -1.
    std::int32_t number = 0;
    std::memcpy(&number, data, std::min<std::size_t>(size, sizeof number));
    return QString::number(number);
}

// Units that round down to zero are left out: 500 gives "500 bytes", 2048 adds "(2 KB)", and
// 16777216000 adds "(16384000 KB) (16000 MB)".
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
    // An unset and an empty variable count the same: both fall back to .config in the home folder.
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
    // Readers of the report rely on this order. Some helpers give a varying number of lines, such
    // as one or five for memory, so positions after them can shift. The registry comes last, so
    // whatever follows its heading is registry data. A single space, not an empty string, makes
    // the blank row before a heading.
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
    lines << auxText(IdsOwnFiles) << ownFileLines();
    lines << QStringLiteral(" ") << auxText(IdsSystemFiles) << loadedLibraryLines();
    lines << QStringLiteral(" ") << QStringLiteral("Registry") << registryLines();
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
    // The three-argument arg fills the places in one pass, so a percent sign in the kernel's texts
    // is not taken for a place marker.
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
    // Without readable figures the five lines shrink to a single one that says the load is
    // unknown.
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
    // Qt gives the size in device-independent pixels; the ratio turns it into physical ones, so
    // 1280x720 at a ratio of 1.5 is reported as 1920x1080.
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
    // Follows the chain of links to the real program, whose path and version are the ones worth
    // reporting. The result is empty when the chain ends at a file that does not exist.
    const QString target = QFileInfo(link).canonicalFilePath();
    if (target.isEmpty())
        return line + auxText(IdsBrowserUnreadable);
    const QString version = fileVersion(target);
    return line + target + QStringLiteral("  ") + (version.isEmpty() ? auxText(IdsVersionUnreadable) : VersionText(version));
}

QString ZSysInfoReport::LibraryLine(const QString& soname) const
{
    QString path;
    // A loaded copy goes before the one in the system folder, since that is the one the process
    // really uses. The match is on the exact file name, and with several matches the last one
    // counts.
    for (const QString& loaded : loadedLibraries()) {
        if (QFileInfo(loaded).fileName() == soname)
            path = loaded;
    }
    // With an empty folder name QDir would look in the current directory, hence the test.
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
    // The version block wins over the name. Without one, a link such as libz.so.1 is followed to
    // libz.so.1.2.13, which yields 1.2.13; a path that cannot be resolved is judged by its own
    // name.
    const ZVersionInfo info = ZVersionInfo::read(path);
    if (info.hasFileVersion())
        return info.fileVersionText();
    // A library's name is mostly a link to the file that carries the full version.
    const QString real = QFileInfo(path).canonicalFilePath();
    return versionFromFileName(real.isEmpty() ? path : real);
}

QString ZSysInfoReport::PathEntry(int i) const
{
    // Empty entries are kept, so "a::b" has three entries and the second is empty. An empty entry
    // and an index past the end thus look alike, which lets FileLine end its loop with one test.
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
        // An empty folder name would make the path relative to the current directory, so it is
        // passed over.
        if (folder.isEmpty() || !QFileInfo::exists(path))
            continue;
        const QString version = fileVersion(path);
        // A copy without a version does not end the search; a later folder may hold one that has a
        // version.
        if (!version.isEmpty())
            return path + QStringLiteral(": ") + version;
    }
    return auxTextArg(IdsNotFound, fileName);
}

QString ZSysInfoReport::ComponentLine(const QString& label, const QString& progId) const
{
    const QString line = label + QStringLiteral(": ");
    // Two steps lead to the server: the ProgID's CLSID key gives the class id, and that class's
    // InprocServer32 key gives the library's path as its default text. A missing class id and a
    // missing server key give the same message, whereas a server key without readable default text
    // gets its own.
    const auto classId = defaultText(ZRegistryKey::Open(HKEY_CLASSES_ROOT, (progId + QStringLiteral("\\CLSID")).toStdString()));
    const ZRegistryKey server = ZRegistryKey::Open(
        HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\%1\\InprocServer32").arg(classId.value_or(QString())).toStdString());
    if (!classId || !server)
        return line + auxText(IdsClassNotFound);
    const auto path = defaultText(server);
    if (!path)
        return line + auxText(IdsServerUnreadable);
    if (!QFileInfo::exists(*path))
        return line + auxText(IdsFileMissing);
    const QString version = fileVersion(*path);
    return line + (version.isEmpty() ? auxText(IdsVersionUnreadable) : VersionText(version));
}

QStringList ZSysInfoReport::ownFileLines() const
{
    QStringList lines;
    for (const auto& server : kComponentServers)
        lines << ComponentLine(QString::fromLatin1(server.library), QString::fromLatin1(server.progId));
    // The same servers again, now as their English companions and looked up in the folders instead
    // of the registry: libPrefserv.so becomes libPrefservEnglish.so.
    for (const auto& server : kComponentServers)
        lines << FileLine(QString::fromLatin1(server.library).replace(QLatin1String(".so"), QLatin1String("English.so")));
    return lines;
}

QStringList ZSysInfoReport::registryLines()
{
    QStringList lines;
    const ZRegistryKey hostKey(m_host.OpenKey(QString()));
    // A host without a key of its own adds nothing below the heading.
    if (hostKey)
        ListRegistry(hostKey.get(), QStringLiteral("\\"), &lines);
    return lines;
}

void ZSysInfoReport::ListRegistry(HKEY key, const QString& path, QStringList* lines)
{
    // At the top the path is a lone backslash, so its lines begin with two.
    const QString prefix = path + QLatin1Char('\\');
    char name[1024];
    for (DWORD i = 0;; ++i) {
        // The call takes the buffer's size and overwrites it with the name's length, so it must be
        // set again for each key.
        DWORD nameSize = sizeof name;
        const LONG found = RegEnumKeyEx(key, i, name, &nameSize);
        // A key whose name does not fit in the buffer is skipped, and the index moves on to the
        // next.
        if (found == ERROR_MORE_DATA)
            continue;
        if (found != ERROR_SUCCESS)
            break;
        const ZRegistryKey subKey = ZRegistryKey::Open(key, name);
        // Recursing before the values are read puts the deepest lines first. A subkey that cannot
        // be opened is left out without a line.
        if (subKey)
            ListRegistry(subKey.get(), prefix + QString::fromUtf8(name), lines);
    }
    std::vector<BYTE> data(1000);
    for (DWORD i = 0;; ++i) {
        DWORD nameSize = sizeof name;
        DWORD type = REG_NONE;
        auto dataSize = static_cast<DWORD>(data.size());
        LONG read = RegEnumValue(key, i, name, &nameSize, &type, data.data(), &dataSize);
        // The data did not fit and dataSize now tells how much room it needs. The buffer grows and
        // the same index is read again, with nameSize restored because the first call may have
        // changed it. The larger buffer is kept for the values that follow.
        if (read == ERROR_MORE_DATA && dataSize > data.size()) {
            data.resize(dataSize);
            nameSize = sizeof name;
            read = RegEnumValue(key, i, name, &nameSize, &type, data.data(), &dataSize);
        }
        if (read != ERROR_SUCCESS)
            break;
        // Other types give just their type number, without path or name: a binary value shows as
        // "Unknown type 3".
        if (type == REG_SZ || type == REG_DWORD)
            *lines << prefix + QString::fromUtf8(name) + QLatin1Char('=') +
                          valueText(type, data.data(), dataSize);
        else
            *lines << QStringLiteral("Unknown type %1").arg(type);
    }
}

QStringList ZSysInfoReport::loadedLibraryLines() const
{
    QStringList lines;
    for (const QString& path : loadedLibraries()) {
        const QString version = fileVersion(path);
        // The bare version follows the path here, without the word that VersionText puts before
        // it.
        lines << path + QStringLiteral(": ") + (version.isEmpty() ? auxText(IdsVersionUnreadable) : version);
    }
    return lines;
}

} // namespace auxserv
