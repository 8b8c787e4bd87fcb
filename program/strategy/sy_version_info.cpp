/*
 * Finds the version section of an ELF plug-in by going from the file header to the section table
 * and the name table, and splits the section's text into keys and values. Each read is checked
 * against the file size first. ReadSyVersionInfo is the way in: it takes the file's stamp, asks a
 * store shared by the whole process, and goes to the file only when the store has no answer. Only
 * results with status Ok are kept, so a failed read is tried again at the next call.
 */
#include "sy_version_info.h"

#include "message_text.h"
#include "sy_file_stamp.h"
#include "sy_plugin.h"

#include <elf.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace {

// Larger sections are not version texts; refusing them keeps a hostile file
// from making the scan allocate much.
constexpr std::uint64_t kMaxSectionSize = 64 * 1024;
constexpr std::uint16_t kMaxSections = 4096;

class ElfFile {
public:
    explicit ElfFile(const std::filesystem::path& path) : m_in(path, std::ios::binary)
    {
        // errno is turned into text at once, before another call can change it; isOpen() is true
        // only while this text is empty.
        if (!m_in) {
            m_error = std::strerror(errno);
            return;
        }
        m_in.seekg(0, std::ios::end);
        m_size = static_cast<std::uint64_t>(m_in.tellg());
    }

    const std::string& error() const { return m_error; }
    bool isOpen() const { return m_error.empty(); }

    bool read(std::uint64_t offset, void* out, std::uint64_t count)
    {
        // Subtracting avoids offset + count, which could wrap around in 64 bits. With size 100,
        // offset 90 and count 20 the test is 20 > 10, so the read is refused; the first half keeps
        // the subtraction from going below zero.
        if (offset > m_size || count > m_size - offset)
            return false;
        m_in.seekg(static_cast<std::streamoff>(offset));
        m_in.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<std::uint64_t>(m_in.gcount()) == count;
    }

private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
    std::string m_error;
};

bool isElf64LittleEndian(const Elf64_Ehdr& header)
{
    // The section table is read straight into an array of Elf64_Shdr, so the entry size stated in
    // the file has to equal the size of the struct.
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_ident[EI_DATA] == ELFDATA2LSB &&
           header.e_shentsize == sizeof(Elf64_Shdr);
}

// Takes the digits before the first dot: "7.1" gives 7, while "v.1", ".1" and an empty text give
// nothing.
std::optional<int> parseMajorVersion(const std::string& text)
{
    int major = 0;
    std::size_t digits = 0;
    for (char c : text) {
        if (c == '.')
            break;
        // A sixth digit is refused, so the result stays at 99999 or below and cannot overflow.
        if (c < '0' || c > '9' || digits == 5)
            return std::nullopt;
        major = major * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    return major;
}

SyVersionInfo parseVersionText(const std::string& text)
{
    SyVersionInfo info;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::size_t eq = line.find('=');
        // The split is at the first '=', so a value may contain more of them. Lines without a key
        // are skipped, and emplace keeps the first value of a repeated key.
        if (eq != std::string::npos && eq > 0)
            info.strings.emplace(line.substr(0, eq), line.substr(eq + 1));
        pos = end + 1;
    }
    if (const std::string* version = info.Find("FileVersion"))
        info.fileVersionMajor = parseMajorVersion(*version);
    return info;
}

} // namespace

const std::string* SyVersionInfo::Find(const std::string& key) const
{
    auto it = strings.find(key);
    return it == strings.end() ? nullptr : &it->second;
}

int SyVersionInfo::SpecCount() const
{
    const std::string* text = Find("NrSpecs");
    // At most six digits are accepted, which bounds the count at 999999 and keeps the sum below
    // within an int.
    if (!text || text->empty() || text->size() > 6)
        return 0;
    int count = 0;
    for (char c : *text) {
        if (c < '0' || c > '9')
            return 0;
        count = count * 10 + (c - '0');
    }
    return count;
}

namespace {

SyVersionRead readVersionInfo(const std::filesystem::path& path)
{
    SyVersionRead result;
    ElfFile file(path);
    if (!file.isOpen()) {
        result.systemText = file.error();
        return result;
    }
    // Preset for the early returns below; only the successful end clears it.
    result.systemText = MessageText(res_ids::IDS_EN_NO_VERSION_INFO);

    Elf64_Ehdr header;
    // The name table's index is checked here because it is used as a subscript into the section
    // list further on.
    if (!file.read(0, &header, sizeof header) || !isElf64LittleEndian(header) ||
        header.e_shnum == 0 || header.e_shnum > kMaxSections || header.e_shstrndx >= header.e_shnum)
        return result;

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!file.read(header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return result;

    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_type != SHT_STRTAB || names.sh_size > kMaxSectionSize)
        return result;
    std::string nameTable(names.sh_size, '\0');
    if (!file.read(names.sh_offset, nameTable.data(), nameTable.size()))
        return result;

    const std::string wanted = SY_VERSION_SECTION;
    for (const Elf64_Shdr& section : sections) {
        // The compared length includes the closing NUL, so a longer name that merely starts with
        // the wanted one does not match. The offset test comes first because compare throws when
        // it starts beyond the end of the string.
        if (section.sh_name >= nameTable.size() ||
            nameTable.compare(section.sh_name, wanted.size() + 1, wanted.c_str(), wanted.size() + 1) != 0)
            continue;
        // The section exists from here on, so a later failure is reported as Unreadable and no
        // longer as NoInfo.
        result.status = SyVersionRead::Unreadable;
        if (section.sh_type == SHT_NOBITS || section.sh_size == 0 || section.sh_size > kMaxSectionSize)
            return result;
        std::string text(section.sh_size, '\0');
        if (!file.read(section.sh_offset, text.data(), text.size()))
            return result;
        // The text ends at its first NUL and anything after it is dropped; a section without a NUL
        // counts as malformed.
        std::size_t terminator = text.find('\0');
        if (terminator == std::string::npos)
            return result;
        text.resize(terminator);
        result.info = parseVersionText(text);
        result.status = SyVersionRead::Ok;
        result.systemText.clear();
        return result;
    }
    return result;
}

// The version texts read so far.
SyKeptByStamp<SyVersionInfo>& readVersions()
{
    static SyKeptByStamp<SyVersionInfo> versions;
    return versions;
}

} // namespace

SyVersionRead ReadSyVersionInfo(const std::filesystem::path& path)
{
    // The catalogue, every binding of a strategy and the strategy dialog read
    // the same few files again and again.
    const std::optional<SyFileStamp> stamp = SyFileStamp::Of(path.string());
    // Without a stamp a kept text could not be checked against the file, so the store is passed by
    // in both directions.
    if (!stamp)
        return readVersionInfo(path);
    if (std::optional<SyVersionInfo> kept = readVersions().Find(path.string(), *stamp)) {
        SyVersionRead read;
        read.status = SyVersionRead::Ok;
        read.info = std::move(*kept);
        return read;
    }
    // The stamp was taken before this read. If the file changes in between, the text is kept under
    // the older stamp, and a lookup with the new one does not take it for current.
    SyVersionRead read = readVersionInfo(path);
    if (read.status == SyVersionRead::Ok)
        readVersions().Keep(path.string(), *stamp, read.info);
    return read;
}
