#include "file_analysis.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr Open(const std::string& path)
{
    return FilePtr(path.empty() ? nullptr : std::fopen(path.c_str(), "rb"));
}

// Reads lines of at most maxLength characters; a longer line continues as
// the next one, as a fixed line buffer reads it.
class LineReader {
public:
    LineReader(std::FILE* file, std::size_t maxLength) : m_file(file), m_max(maxLength) {}
    bool Next(std::string* line)
    {
        line->clear();
        int c = 0;
        while (line->size() < m_max && (c = getc_unlocked(m_file)) != EOF) {
            if (c == '\n')
                break;
            line->push_back(static_cast<char>(c));
        }
        if (line->empty() && c == EOF)
            return false;
        if (!line->empty() && line->back() == '\r')
            line->pop_back();
        return true;
    }

private:
    std::FILE* m_file;
    std::size_t m_max;
};

constexpr std::array<bool, 256> BinaryBytes()
{
    std::array<bool, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const int low = b % 128;
        table[std::size_t(b)] = low < 32 && low != 9 && low != 10 && low != 13;
    }
    return table;
}

bool IsSeparatorCandidate(int c)
{
    if (std::isalpha(c) || c == 64 || (c >= 32 && c <= 43) || (c >= 46 && c <= 57) || (c >= 60 && c <= 62) ||
        c == 10 || c == 13)
        return false;
    return c >= 0 && c < 128;
}

// A '-' between digits joins the parts of a date ("05-03-2004", "2024-03-01");
// counted as a separator it would cut every date in three.
bool IsDateDash(const std::string& line, std::size_t at)
{
    const auto digit = [&line](std::size_t i) { return line[i] >= '0' && line[i] <= '9'; };
    return line[at] == '-' && at > 0 && at + 1 < line.size() && digit(at - 1) && digit(at + 1);
}

}  // namespace

bool IsBinaryFile(const std::string& path, bool* unreadable)
{
    static constexpr std::array<bool, 256> kBinary = BinaryBytes();
    FilePtr file = Open(path);
    if (unreadable)
        *unreadable = !file;
    if (!file)
        return true;
    std::vector<unsigned char> block(1 << 16);
    std::size_t read;
    while ((read = std::fread(block.data(), 1, block.size(), file.get())) > 0)
        if (std::any_of(block.begin(), block.begin() + std::ptrdiff_t(read), [](unsigned char b) { return kBinary[b]; }))
            return true;
    return false;
}

char DetectSeparator(const std::string& path)
{
    FilePtr file = Open(path);
    if (!file)
        return 0;
    LineReader reader(file.get(), 9999);
    std::string line;
    if (!reader.Next(&line))
        return 0;
    std::array<int, 128> counts;
    counts.fill(-1);  // unset
    std::array<bool, 128> running{};
    for (int c = 0; c < 128; ++c)
        running[std::size_t(c)] = IsSeparatorCandidate(c);
    for (int turn = 0; turn < 3 && reader.Next(&line); ++turn) {
        if (line.size() < 3)
            continue;
        // What stands inside quotes is the field's own text, as the import reads it.
        std::array<int, 128> inLine{};
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (!quoted && static_cast<unsigned char>(line[i]) < 128 && !IsDateDash(line, i))
                ++inLine[std::size_t(line[i])];
        }
        for (int c = 0; c < 128; ++c) {
            if (!running[std::size_t(c)])
                continue;
            int n = inLine[std::size_t(c)];
            if (n == 1 && line[0] == c)
                n = 0;
            int& count = counts[std::size_t(c)];
            if (count < 0) {
                count = n;
            } else if (count != n) {
                count = 0;
                running[std::size_t(c)] = false;
            }
        }
    }
    int best = 0;
    int bestCount = 0;
    // On equal counts the comma gives way: it is the decimal mark of many files.
    for (int c = 0; c < 128; ++c)
        if (running[std::size_t(c)] && (counts[std::size_t(c)] > bestCount ||
                                         (best == ',' && counts[std::size_t(c)] == bestCount)))
            best = c, bestCount = counts[std::size_t(c)];
    if (bestCount > 0)
        return static_cast<char>(best);
    std::array<int, 100> tally{};
    for (int n = 0; n < 100 && reader.Next(&line); ++n) {
        const auto commas = std::count(line.begin(), line.end(), ',');
        if (commas < 100)
            ++tally[std::size_t(commas)];
    }
    for (int commas = 1; commas < 100; ++commas)
        if (tally[std::size_t(commas)] > 80)
            return ',';
    return 0;
}

bool IsHtmlFile(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    std::string extension = dot == std::string::npos ? path : path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension != "HTM" && extension != "HTML" && extension != "TXT")
        return false;
    FilePtr file = Open(path);
    if (!file)
        return false;
    std::string head(9999, '\0');
    head.resize(std::fread(head.data(), 1, head.size(), file.get()));
    for (char& c : head)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return head.find("<HTML") != std::string::npos;
}

int CountColumns(const std::string& path)
{
    FilePtr file = Open(path);
    if (!file)
        return 0;
    LineReader reader(file.get(), 998);
    std::array<int, 100> tally{};
    int total = 0;
    std::string line;
    while (reader.Next(&line)) {
        int runs = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
            if (line[i] == ' ' && (i == 0 || line[i - 1] != ' '))
                ++runs;
        if (runs < 100) {
            ++tally[std::size_t(runs)];
            ++total;
        }
    }
    if (total == 0)
        return 0;
    const auto best = std::max_element(tally.begin(), tally.end()) - tally.begin();
    return tally[std::size_t(best)] >= 0.9 * total ? int(best) + 1 : 0;
}

std::string GuessDateFormat(const std::string& sample)
{
    const char separator = sample.find('/') != std::string::npos   ? '/'
                           : sample.find('-') != std::string::npos ? '-'
                                                                   : 0;
    if (!separator)
        return sample.size() == 6 ? "jjmmdd" : "jjjjmmdd";
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = sample.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(sample.substr(start, at - start));
    parts.push_back(sample.substr(start));
    if (parts.size() != 3)
        return {};
    const int v1 = std::atoi(parts[0].c_str());
    const int v2 = std::atoi(parts[1].c_str());
    // The part of the year, of the month and of the day.
    int year, month, day;
    if (v1 == 0 || v1 > 31) {
        year = 0;
        std::tie(month, day) = v2 <= 12 ? std::pair{1, 2} : std::pair{2, 1};
    } else if (v2 == 0 || v2 > 31) {
        year = 1;
        std::tie(month, day) = v1 <= 12 ? std::pair{0, 2} : std::pair{2, 0};
    } else {
        year = 2;
        std::tie(month, day) = v1 <= 12 ? std::pair{0, 1} : std::pair{1, 0};
    }
    std::string letters[3];
    letters[year] = parts[std::size_t(year)].size() <= 2 ? "jj" : "jjjj";
    letters[month] = parts[std::size_t(month)].size() == 1 ? "m" : "mm";
    letters[day] = parts[std::size_t(day)].size() == 1 ? "d" : "dd";
    return letters[0] + separator + letters[1] + separator + letters[2];
}
