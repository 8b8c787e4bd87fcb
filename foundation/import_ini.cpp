/*
 * Reads an ini file into a flat list of lines plus a list of sections that point at their header
 * lines, edits both in memory and writes the whole text back. Load decodes the bytes and Parse
 * fills the lists; a lookup goes from a name to a section index and from there to a line index. A
 * section's lines lie together and carry its index, so a search ends at the first line of another
 * section. Text is held as UTF-8; the encoding flags and line end noted while reading shape the
 * bytes that EncodedText builds.
 */
#include "import_ini.h"

#include "archive.h"
#include "codepage.h"
#include "safe_save.h"
#include "text_encoding.h"

#include <cstring>
#include <filesystem>
#include <strings.h>

const char* const ImportIni::kBasicFile = "[Teletekst]\nRecognizeBy=Content\nContent=NOS Teletekst\nMethod=Teletekst\n";

namespace {

std::string Trimmed(const std::string& text)
{
    // Text of nothing but blanks must return here, because substr with npos as its start would
    // throw.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameName(const std::string& a, const std::string& b)
{
    // strcasecmp stops at a NUL byte, so the length check keeps a name with an embedded NUL from
    // matching its shorter prefix.
    return a.size() == b.size() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The section name of a "[name]" line, or false.
bool SectionHeader(const std::string& line, std::string* name)
{
    const std::string text = Trimmed(line);
    if (text.size() < 2 || text.front() != '[')
        return false;
    // The first ']' ends the name and text after it is ignored: " [A] x" gives "A", and "[]" is a
    // section with an empty name.
    const auto close = text.find(']');
    if (close == std::string::npos)
        return false;
    *name = text.substr(1, close - 1);
    return true;
}


}  // namespace

ImportIni::ImportIni(std::string path) : m_path(std::move(path))
{
    // The result is dropped: without a readable file the object starts empty, and WriteKeys can
    // still build the file from there.
    Load();
}

bool ImportIni::Exists() const
{
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(m_path, ec);
}

bool ImportIni::Load()
{
    m_lines.clear();
    m_sections.clear();
    m_windows1252 = false;
    m_byteOrderMark = false;
    std::string bytes;
    if (!ReadWholeFile(m_path, &bytes))
        return false;
    // Noted from the raw bytes, since the decoded text no longer shows the mark and EncodedText
    // has to put it back.
    m_byteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
    Parse(DecodeImportText(bytes, &m_windows1252));
    return true;
}

void ImportIni::Parse(const std::string& text)
{
    // One CRLF anywhere makes CRLF the line end for the whole file when it is saved, so mixed line
    // ends become uniform.
    m_lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    for (std::string_view view : SplitLines(text)) {
        // A line starts out in the latest section met, which is 0 - 1 = -1 before the first
        // header. A header line then moves to the section it opens.
        Line line{std::string(view), static_cast<int>(m_sections.size()) - 1};
        std::string name;
        if (SectionHeader(line.text, &name)) {
            m_sections.push_back({name, static_cast<int>(m_lines.size())});
            line.section = static_cast<int>(m_sections.size()) - 1;
        }
        m_lines.push_back(std::move(line));
    }
}

bool ImportIni::CreateBasicFile()
{
    try {
        Archive out;
        out.write(kBasicFile, std::strlen(kBasicFile));
        out.saveToFile(m_path);
    } catch (const ArchiveException&) {
        return false;
    }
    // Reading the file back brings the lines, sections and encoding flags in step with what was
    // just written.
    return Load();
}

std::vector<std::string> ImportIni::SectionNames() const
{
    std::vector<std::string> names;
    for (const Section& section : m_sections)
        names.push_back(section.name);
    return names;
}

int ImportIni::FindSection(const std::string& name) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (SameName(m_sections[i].name, name))
            return static_cast<int>(i);
    return -1;
}

int ImportIni::FindKeyLine(int section, const std::string& key) const
{
    // The section must be a valid index, as nothing here checks it; callers deal with the -1 of
    // FindSection first.
    for (int i = m_sections[section].header + 1; i < static_cast<int>(m_lines.size()) && m_lines[i].section == section;
         ++i) {
        const auto equals = m_lines[i].text.find('=');
        if (equals != std::string::npos && SameName(Trimmed(m_lines[i].text.substr(0, equals)), key))
            return i;
    }
    return -1;
}

int ImportIni::LastLineOf(int section) const
{
    int last = m_sections[section].header;
    while (last + 1 < static_cast<int>(m_lines.size()) && m_lines[last + 1].section == section)
        ++last;
    // New keys go after the section's last key, before the blank lines that part it from the next.
    while (last > m_sections[section].header && Trimmed(m_lines[last].text).empty())
        --last;
    return last;
}

std::vector<std::string> ImportIni::KeyNames(const std::string& sectionName) const
{
    std::vector<std::string> names;
    const int section = FindSection(sectionName);
    if (section < 0)
        return names;
    for (int i = m_sections[section].header + 1; i < static_cast<int>(m_lines.size()) && m_lines[i].section == section;
         ++i) {
        const auto equals = m_lines[i].text.find('=');
        if (equals != std::string::npos)
            names.push_back(Trimmed(m_lines[i].text.substr(0, equals)));
    }
    return names;
}

std::string ImportIni::ReadKey(const std::string& sectionName, const std::string& key) const
{
    const int section = FindSection(sectionName);
    const int line = section < 0 ? -1 : FindKeyLine(section, key);
    if (line < 0)
        return {};
    const std::string& text = m_lines[line].text;
    // FindKeyLine accepts a line only when it has an '=', so the search succeeds here. Later ones
    // stay in the value: "Content=a=b" gives "a=b".
    return Trimmed(text.substr(text.find('=') + 1));
}

void ImportIni::SetKey(int section, const std::string& key, const std::string& value)
{
    const std::string text = key + "=" + value;
    const int line = FindKeyLine(section, key);
    if (line >= 0) {
        // The whole line is replaced, so the key takes the caller's spelling and blanks around the
        // '=' go.
        m_lines[line].text = text;
        return;
    }
    const int after = LastLineOf(section) + 1;
    m_lines.insert(m_lines.begin() + after, Line{text, section});
    // Later sections lie below the inserted line, so their header indexes move down by one;
    // without this their lookups would start at the wrong line.
    for (std::size_t i = section + 1; i < m_sections.size(); ++i)
        ++m_sections[i].header;
}

bool ImportIni::WriteKey(const std::string& sectionName, const std::string& key, const std::string& value)
{
    return WriteKeys(sectionName, {{key, value}});
}

bool ImportIni::WriteKeys(const std::string& sectionName, const KeyValues& keys)
{
    int section = FindSection(sectionName);
    if (section < 0) {
        // The header index is the line count before the header line is added, so this must come
        // before the push to m_lines.
        m_sections.push_back({sectionName, static_cast<int>(m_lines.size())});
        section = static_cast<int>(m_sections.size()) - 1;
        m_lines.push_back({"[" + sectionName + "]", section});
    }
    for (const auto& [key, value] : keys)
        SetKey(section, key, value);
    return Save();
}

std::vector<ImportIni::Entry> ImportIni::Entries() const
{
    std::vector<Entry> entries;
    for (const Section& section : m_sections)
        entries.push_back({section.name, {}});
    for (const Line& line : m_lines) {
        const auto equals = line.text.find('=');
        // Lines before the first section have no entry to go to, and a header such as "[a=b]"
        // would otherwise pass for a key line.
        if (line.section < 0 || equals == std::string::npos || line.text.starts_with('['))
            continue;
        entries[std::size_t(line.section)].keys.emplace_back(Trimmed(line.text.substr(0, equals)),
                                                             Trimmed(line.text.substr(equals + 1)));
    }
    return entries;
}

SafeSaveResult ImportIni::ReplaceAll(const std::vector<Entry>& entries)
{
    m_lines.clear();
    m_sections.clear();
    // The new text gets LF line ends, while the encoding flags of the last Load stay in force.
    m_lineEnd = "\n";
    for (const Entry& entry : entries) {
        const int section = static_cast<int>(m_sections.size());
        m_sections.push_back({entry.name, static_cast<int>(m_lines.size())});
        m_lines.push_back({"[" + entry.name + "]", section});
        for (const auto& [key, value] : entry.keys)
            m_lines.push_back({key + "=" + value, section});
        m_lines.push_back({std::string(), section});
    }
    return SaveWithBackup();
}

std::string ImportIni::EncodedText() const
{
    std::string text;
    for (const Line& line : m_lines)
        text += line.text + m_lineEnd;
    // The two forms exclude each other: the mark is put back only on text that stays UTF-8.
    if (m_windows1252)
        text = utf8ToCp1252(text);
    else if (m_byteOrderMark)
        text.insert(0, "\xEF\xBB\xBF");
    return text;
}

SafeSaveResult ImportIni::SaveWithBackup() const
{
    const std::string text = EncodedText();
    return SaveFileSafely(m_path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                          {.backup = true});
}

bool ImportIni::Save() const
{
    const std::string text = EncodedText();
    try {
        Archive out;
        out.write(text.data(), text.size());
        out.saveToFile(m_path);
    } catch (const ArchiveException&) {
        return false;
    }
    return true;
}
