#pragma once
// Ini text as the program's own files use it ("import.ini", the quote
// download list): sections and keys are found without regard to case (the
// first of a name counts), names keep their spelling and file order, a value
// is the text after the first '=' without surrounding blanks, and nothing is
// cut to a fixed length. The file is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252, and written back in the encoding it had.
#include <string>
#include <utility>
#include <vector>

struct SafeSaveResult;

class ImportIni {
public:
    using KeyValues = std::vector<std::pair<std::string, std::string>>;
    // One section as it stands in the file: every key line in order.
    struct Entry {
        std::string name;
        KeyValues keys;
        bool operator==(const Entry&) const = default;
    };

    // The basic file offered when there is none: teletext pages.
    static const char* const kBasicFile;

    ImportIni() = default;
    explicit ImportIni(std::string path);

    // Reads the file again; false when it does not exist or cannot be read
    // (the types are then empty).
    bool Load();
    // Writes the basic file where there is none; false when it cannot be written.
    bool CreateBasicFile();

    const std::string& Path() const { return m_path; }
    bool Exists() const;

    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(const std::string& section) const;
    // Empty when the section or the key is absent.
    std::string ReadKey(const std::string& section, const std::string& key) const;
    // Replaces the key's value in place, or appends the key at the end of its
    // section, or the section at the end of the file; then saves the whole
    // file safely. False when the file cannot be written.
    bool WriteKey(const std::string& section, const std::string& key, const std::string& value);
    // The same for several keys of one section, saved once: all or nothing.
    bool WriteKeys(const std::string& section, const KeyValues& keys);

    // Every section with all its key lines, in file order (a name met twice is
    // there twice), so that the whole file can be edited and written back.
    std::vector<Entry> Entries() const;
    // Writes the file anew from entries ("[name]", "key=value" lines, an empty
    // line after each section), keeping the previous file as "<path>.backup".
    SafeSaveResult ReplaceAll(const std::vector<Entry>& entries);

private:
    struct Line {
        std::string text;      // as read, without its line end
        int section = -1;      // index of the section it belongs to, -1 before the first
    };
    struct Section {
        std::string name;
        int header = 0;        // its line
    };

    void Parse(const std::string& text);
    int FindSection(const std::string& name) const;
    // The line of the key inside the section, -1 when absent.
    int FindKeyLine(int section, const std::string& key) const;
    int LastLineOf(int section) const;
    bool Save() const;
    std::string EncodedText() const;
    SafeSaveResult SaveWithBackup() const;
    void SetKey(int section, const std::string& key, const std::string& value);

    std::string m_path;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    bool m_windows1252 = false;
    bool m_byteOrderMark = false;
    std::string m_lineEnd = "\n";
};
