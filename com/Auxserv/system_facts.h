#pragma once
// Facts about this machine and process for the system report, read from the
// files the system keeps them in. Each reader takes its file so that tests
// can hand it a sample; a fact that cannot be had comes back empty.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace auxserv {

struct ZSysFactFiles {
    QString osRelease = QStringLiteral("/etc/os-release");
    QString machineId = QStringLiteral("/etc/machine-id");
    QString meminfo = QStringLiteral("/proc/meminfo");
    QString cpuinfo = QStringLiteral("/proc/cpuinfo");
    QString processStatus = QStringLiteral("/proc/self/status");
    QString processMaps = QStringLiteral("/proc/self/maps");
};

struct ZMemoryStatus {
    int loadPercent = 0;
    std::int64_t totalPhysical = 0;
    std::int64_t freePhysical = 0;
    std::int64_t totalVirtual = 0;
    std::int64_t freeVirtual = 0;
};

// The operating system's name from an os-release file: PRETTY_NAME, else
// NAME and VERSION; empty when the file has neither.
QString osName(const QString& osReleaseFile);

// The machine's identity, the first line of a machine-id file.
std::optional<QString> machineId(const QString& machineIdFile);

// Physical memory from meminfo (available memory counts as free); virtual
// memory is this process's address space: its size limit or the span of user
// addresses, and what its mappings have not taken.
std::optional<ZMemoryStatus> memoryStatus(const ZSysFactFiles& files);

// The processor's model name, with its model and stepping numbers where the
// cpuinfo file gives them; empty when it names no processor.
QString processorText(const QString& cpuinfoFile);

// The shared libraries this process has loaded, in load order, as paths.
QStringList loadedLibraries();

// The folder the system's C library was loaded from.
QString systemLibraryFolder();

} // namespace auxserv
