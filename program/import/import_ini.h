#pragma once
// "import.ini": the import types of the installation, one section per type.
// Sections and keys are found without regard to case (the first of a name
// counts), names keep their spelling and file order, a value is the text
// after the first '=' without surrounding blanks, and nothing is cut to a
// fixed length. The file is read as UTF-8 when it is valid UTF-8, else as
// Windows-1252, and written back in the encoding it had.
#include <string>
#include <vector>

class ImportIni {
public:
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

    std::string m_path;
    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    bool m_windows1252 = false;
    bool m_byteOrderMark = false;
    std::string m_lineEnd = "\n";
};
