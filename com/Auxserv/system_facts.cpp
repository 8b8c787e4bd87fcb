/*
 * Gathers facts about the machine and the process from small text files, the resource limits and
 * the dynamic loader. Most lookups load a whole file into a hash of keys and values and then pick
 * the keys they need. A file that will not open looks the same as one without the key, and callers
 * answer both with a fallback or an empty result. Nothing is cached, so each call reads afresh.
 */
#include "system_facts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include <link.h>
#include <sys/resource.h>

#include <algorithm>

namespace auxserv {
namespace {

// "Key<separator>value" lines of a text file; the first occurrence of a key counts.
QHash<QString, QString> keyValues(const QString& path, QChar separator)
{
    QHash<QString, QString> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream in(&file);
    for (QString line; in.readLineInto(&line);) {
        const qsizetype at = line.indexOf(separator);
        if (at <= 0)
            continue;
        const QString key = line.left(at).trimmed();
        // Keeping the first value matters for cpuinfo, which repeats its keys for each processor:
        // the result describes the first one.
        if (!values.contains(key))
            values.insert(key, line.mid(at + 1).trimmed());
    }
    return values;
}

QString unquoted(QString value)
{
    // Both ends must carry the same quote, and the size check keeps a lone quote from being its
    // own partner.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

// A meminfo or status quantity such as "16314444 kB", in bytes.
std::optional<std::int64_t> kilobytes(const QHash<QString, QString>& values, const QString& key)
{
    const QString value = values.value(key);
    bool ok = false;
    // Only the text before the first space is parsed, so "16314444 kB" gives 16314444 * 1024 =
    // 16705990656. A missing key gives an empty string, which fails to parse.
    const qint64 n = value.section(QLatin1Char(' '), 0, 0).toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return static_cast<std::int64_t>(n) * 1024;
}

// The top of the user address space: the power of two above the highest
// user mapping (the kernel's own high mappings such as vsyscall left aside).
std::optional<std::int64_t> userAddressSpace(const QString& mapsFile)
{
    QFile file(mapsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::uint64_t highest = 0;
    QTextStream in(&file);
    for (QString line; in.readLineInto(&line);) {
        bool ok = false;
        const std::uint64_t end = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('-'), 1, 1).toULongLong(&ok, 16);
        // The bound also keeps the doubling below within 64 bits.
        if (ok && end < (std::uint64_t{1} << 62))
            highest = std::max(highest, end);
    }
    if (highest == 0)
        return std::nullopt;
    std::uint64_t top = 1;
    // A highest end of 0x7ffffffff000 gives 0x800000000000, which is 2^47.
    while (top < highest)
        top <<= 1;
    return static_cast<std::int64_t>(top);
}

} // namespace

QString osName(const QString& osReleaseFile)
{
    const QHash<QString, QString> values = keyValues(osReleaseFile, QLatin1Char('='));
    const QString pretty = unquoted(values.value(QStringLiteral("PRETTY_NAME")));
    if (!pretty.isEmpty())
        return pretty;
    return QStringList{unquoted(values.value(QStringLiteral("NAME"))), unquoted(values.value(QStringLiteral("VERSION")))}
        .join(QLatin1Char(' '))
        .trimmed();
}

std::optional<QString> machineId(const QString& machineIdFile)
{
    QFile file(machineIdFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString id = QString::fromLatin1(file.readLine(200)).trimmed();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

std::optional<ZMemoryStatus> memoryStatus(const ZSysFactFiles& files)
{
    const QHash<QString, QString> meminfo = keyValues(files.meminfo, QLatin1Char(':'));
    const auto total = kilobytes(meminfo, QStringLiteral("MemTotal"));
    auto available = kilobytes(meminfo, QStringLiteral("MemAvailable"));
    if (!available)
        available = kilobytes(meminfo, QStringLiteral("MemFree"));
    // A zero total is refused because the percentage below divides by it.
    if (!total || !available || *total == 0)
        return std::nullopt;

    ZMemoryStatus status;
    status.totalPhysical = *total;
    // The cap keeps the used part from going negative; a total of 16000 with 4000 free gives a
    // load of 75.
    status.freePhysical = std::min(*available, *total);
    status.loadPercent = static_cast<int>((status.totalPhysical - status.freePhysical) * 100 / status.totalPhysical);

    rlimit limit{};
    // A finite soft limit is the ceiling of the address space; without one the mappings decide,
    // and 0 means neither was to be had.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        status.totalVirtual = static_cast<std::int64_t>(limit.rlim_cur);
    else
        status.totalVirtual = userAddressSpace(files.processMaps).value_or(0);
    const auto used = kilobytes(keyValues(files.processStatus, QLatin1Char(':')), QStringLiteral("VmSize"));
    // A missing VmSize counts as nothing used, and the floor of 0 covers a total that is unknown
    // or below the used size.
    status.freeVirtual = std::max<std::int64_t>(0, status.totalVirtual - used.value_or(0));
    return status;
}

QString processorText(const QString& cpuinfoFile)
{
    const QHash<QString, QString> values = keyValues(cpuinfoFile, QLatin1Char(':'));
    QString text = values.value(QStringLiteral("model name"));
    // Keys are case-sensitive: "Model" here is a name, while "model" below is a number.
    if (text.isEmpty())
        text = values.value(QStringLiteral("Model"));  // ARM boards
    if (text.isEmpty())
        text = values.value(QStringLiteral("cpu"));  // PowerPC
    if (text.isEmpty())
        return {};
    bool hasModel = false;
    bool hasStepping = false;
    const int model = values.value(QStringLiteral("model")).toInt(&hasModel);
    const int stepping = values.value(QStringLiteral("stepping")).toInt(&hasStepping);
    // The flags are tested and not the numbers, so a model or stepping of 0 still counts.
    if (hasModel && hasStepping)
        text += QStringLiteral(" Model %1 Stepping %2").arg(model).arg(stepping);
    return text;
}

QStringList loadedLibraries()
{
    QStringList paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The program itself has an empty name, the kernel's vDSO no file.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                static_cast<QStringList*>(out)->append(QString::fromLocal8Bit(info->dlpi_name));
            // Zero tells dl_iterate_phdr to go on; another value would end the walk at this
            // library.
            return 0;
        },
        &paths);
    return paths;
}

QString systemLibraryFolder()
{
    for (const QString& path : loadedLibraries()) {
        // With ".so" in the prefix, libc.so.6 matches but libcrypto.so.3 does not.
        if (QFileInfo(path).fileName().startsWith(QLatin1String("libc.so")))
            return QFileInfo(path).absolutePath();
    }
    return {};
}

} // namespace auxserv
