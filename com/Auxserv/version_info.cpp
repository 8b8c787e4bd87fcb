/*
 * Finds the version block inside an ELF file and turns its lines into named values and a
 * four-number version. Reading maps the file, walks its section headers to the block, copies the
 * block out and parses the copy. Offsets and sizes come from the file itself, so they are checked
 * against the mapped length before use. The outcome of the search becomes the status, which in
 * turn decides what the version text says.
 */
#include "version_info.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <elf.h>

#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace auxserv {
namespace {

// Must stay equal to the section name in version_block.h, or blocks that were embedded are no
// longer found.
constexpr std::string_view kSectionName = ".qversion";

enum class SectionLookup { NotElf, Malformed, Absent, Found };

// Copies a T from bytes at offset when it lies within them.
template <typename T>
std::optional<T> readAt(std::span<const uchar> bytes, std::uint64_t offset)
{
    // The offset is compared first so that the subtraction cannot wrap; adding sizeof(T) to a huge
    // offset could.
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return std::nullopt;
    // Copied with memcpy because an offset taken from the file need not be aligned for T.
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

template <typename Ehdr, typename Shdr>
SectionLookup findSection(std::span<const uchar> bytes, QByteArray* contents)
{
    const auto header = readAt<Ehdr>(bytes, 0);
    if (!header)
        return SectionLookup::Malformed;
    if (header->e_shnum == 0)
        return SectionLookup::Absent;
    // The entry size must equal Shdr because section() steps through the table by sizeof(Shdr).
    if (header->e_shentsize != sizeof(Shdr) || header->e_shstrndx >= header->e_shnum)
        return SectionLookup::Malformed;
    const auto section = [&](unsigned index) {
        return readAt<Shdr>(bytes, header->e_shoff + std::uint64_t{index} * sizeof(Shdr));
    };
    const auto names = section(header->e_shstrndx);
    if (!names || names->sh_offset > bytes.size() || bytes.size() - names->sh_offset < names->sh_size)
        return SectionLookup::Malformed;
    const std::string_view nameTable(reinterpret_cast<const char*>(bytes.data() + names->sh_offset),
                                     names->sh_size);
    for (unsigned i = 0; i < header->e_shnum; ++i) {
        const auto candidate = section(i);
        if (!candidate || candidate->sh_name >= nameTable.size())
            return SectionLookup::Malformed;
        const std::string_view rest = nameTable.substr(candidate->sh_name);
        // Names in the table end with a NUL. Should the last one lack it, find gives npos and the
        // rest of the table is compared.
        if (rest.substr(0, rest.find('\0')) != kSectionName)
            continue;
        // A NOBITS section takes up no bytes in the file, so its offset and size describe nothing
        // that could be copied.
        if (candidate->sh_type == SHT_NOBITS || candidate->sh_offset > bytes.size() ||
            bytes.size() - candidate->sh_offset < candidate->sh_size)
            return SectionLookup::Malformed;
        *contents = QByteArray(reinterpret_cast<const char*>(bytes.data() + candidate->sh_offset),
                               static_cast<qsizetype>(candidate->sh_size));
        return SectionLookup::Found;
    }
    return SectionLookup::Absent;
}

SectionLookup findVersionSection(std::span<const uchar> bytes, QByteArray* contents)
{
    if (bytes.size() < EI_NIDENT || std::memcmp(bytes.data(), ELFMAG, SELFMAG) != 0)
        return SectionLookup::NotElf;
    // Headers are copied without byte swapping, so files marked big-endian are turned away.
    if (bytes[EI_DATA] != ELFDATA2LSB)
        return SectionLookup::Malformed;
    switch (bytes[EI_CLASS]) {
    case ELFCLASS64:
        return findSection<Elf64_Ehdr, Elf64_Shdr>(bytes, contents);
    case ELFCLASS32:
        return findSection<Elf32_Ehdr, Elf32_Shdr>(bytes, contents);
    default:
        return SectionLookup::Malformed;
    }
}

std::optional<std::array<std::uint16_t, 4>> parseFixedVersion(const QString& text)
{
    // An empty text splits into one empty part, which fails to parse, so a block without
    // FileVersion ends up with no fixed version.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() > 4)
        return std::nullopt;
    // Parts left out stay 0: "7.1" gives 7, 1, 0, 0, while "7.1.0.70000" is refused because 70000
    // exceeds 16 bits.
    std::array<std::uint16_t, 4> numbers{};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok);
        if (!ok || n > 0xFFFF)
            return std::nullopt;
        numbers[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(n);
    }
    return numbers;
}

} // namespace

ZVersionInfo ZVersionInfo::fromBlock(const QByteArray& block)
{
    ZVersionInfo info;
    // The section may be padded with NULs after the text.
    const QByteArray text = block.left(block.indexOf('\0') < 0 ? block.size() : block.indexOf('\0'));
    for (const QByteArray& line : text.split('\n')) {
        // Only the first "=" separates, so a value may contain more of them. A repeated name keeps
        // its last value.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            info.m_values.insert(QString::fromUtf8(line.left(eq)).trimmed(), QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    info.m_status = Status::NoFixedVersion;
    if (const auto fixed = parseFixedVersion(info.m_values.value(QStringLiteral("FileVersion")))) {
        info.m_fileVersion = *fixed;
        info.m_status = Status::Present;
    }
    return info;
}

ZVersionInfo ZVersionInfo::read(const QString& path)
{
    ZVersionInfo missing;
    QFile file(path);
    if (!file.exists())
        return missing;
    ZVersionInfo unreadable;
    unreadable.m_status = Status::Unreadable;
    if (!file.open(QIODevice::ReadOnly))
        return unreadable;
    // An empty file cannot be mapped, so it is answered here as having no block instead of as
    // unreadable.
    if (file.size() == 0)
        return missing;
    // Mapped, not read: only the header pages of a large library are touched.
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return unreadable;
    QByteArray block;
    const SectionLookup found = findVersionSection({mapped, static_cast<std::size_t>(file.size())}, &block);
    // The block holds its own copy of the bytes, so the mapping can go before it is parsed.
    file.unmap(const_cast<uchar*>(mapped));
    switch (found) {
    case SectionLookup::Found:
        return fromBlock(block);
    case SectionLookup::Malformed:
        return unreadable;
    case SectionLookup::NotElf:
    case SectionLookup::Absent:
        break;
    }
    return missing;
}

QString ZVersionInfo::fileVersionText() const
{
    switch (m_status) {
    case Status::Missing:
        return QStringLiteral("-1");
    case Status::Unreadable:
        return QStringLiteral("-2");
    case Status::NoFixedVersion:
        return QStringLiteral("-3");
    case Status::Present:
        break;
    }
    QString text = QStringLiteral("%1.%2").arg(m_fileVersion[0]).arg(m_fileVersion[1]);
    if (m_fileVersion[2] != 0 || m_fileVersion[3] != 0)
        text += QStringLiteral(".%1.%2").arg(m_fileVersion[2]).arg(m_fileVersion[3]);
    return text;
}

QString versionFromFileName(const QString& fileName)
{
    // The match is tied to the end of the name, so "libfoo-1.2.so" and "libfoo.so.1.bak" both give
    // an empty result.
    static const QRegularExpression pattern(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+)*)$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(fileName).fileName());
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace auxserv
