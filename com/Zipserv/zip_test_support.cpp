#include "zip_test_support.h"

#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace ziptest {
namespace {
// A zone with a UTC offset and daylight saving, so that any shift of a time
// stamp by the offset shows in the tests (and in the tools they start).
struct TimeZone {
    TimeZone()
    {
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
} g_timeZone;
} // namespace

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int run(const std::string& command, std::string* output)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runPython(const std::string& program, const std::vector<std::string>& args, std::string* output)
{
    const auto script = quorin::testing::makeTempDir("py") / "script.py";
    writeFile(script, program);
    std::string command = "python3 " + quote(script.string());
    for (const std::string& arg : args)
        command += " " + quote(arg);
    return run(command, output);
}

std::string textBytes(std::size_t size, unsigned seed)
{
    static const char* const kWords[] = {"koers", "fonds", "optie", "datum", "slot", "AEX", "12.50", "\n", "; "};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
        text += std::string(kWords[random() % std::size(kWords)]) + " ";
    text.resize(size);
    return text;
}

std::string noiseBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

CurrentFolder::CurrentFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder()
{
    std::filesystem::current_path(m_previous);
}

std::uint32_t le(const std::string& bytes, std::size_t pos, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(pos + static_cast<std::size_t>(i)));
    return value;
}

std::vector<CentralRecord> centralRecords(const std::string& archive)
{
    const std::size_t end = archive.size() - 22;
    const std::size_t count = le(archive, end + 10, 2);
    std::size_t pos = le(archive, end + 16, 4);
    std::vector<CentralRecord> records;
    for (std::size_t i = 0; i < count; ++i) {
        if (le(archive, pos, 4) != 0x02014B50)
            throw std::runtime_error("no central header");
        CentralRecord r;
        r.versionMadeBy = static_cast<std::uint16_t>(le(archive, pos + 4, 2));
        r.flags = static_cast<std::uint16_t>(le(archive, pos + 8, 2));
        r.method = static_cast<std::uint16_t>(le(archive, pos + 10, 2));
        r.dosDateTime = le(archive, pos + 12, 4);
        r.crc = le(archive, pos + 16, 4);
        r.compressedSize = le(archive, pos + 20, 4);
        r.uncompressedSize = le(archive, pos + 24, 4);
        const std::size_t nameLength = le(archive, pos + 28, 2);
        const std::size_t extraLength = le(archive, pos + 30, 2);
        const std::size_t commentLength = le(archive, pos + 32, 2);
        r.externalAttributes = le(archive, pos + 38, 4);
        r.localHeaderOffset = le(archive, pos + 42, 4);
        r.name = archive.substr(pos + 46, nameLength);
        r.extra = archive.substr(pos + 46 + nameLength, extraLength);
        records.push_back(r);
        pos += 46 + nameLength + extraLength + commentLength;
    }
    return records;
}

} // namespace ziptest
