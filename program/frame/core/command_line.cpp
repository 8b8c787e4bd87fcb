/*
 * Turns a command line into arguments and the arguments into switches. JoinCommandLine goes the
 * other way for arguments that are already split, quoting them so that SplitCommandLine finds the
 * same boundaries again. Quote characters survive splitting; they are removed later, by
 * UnquotedName.
 */
#include "command_line.h"

#include "text_format.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The prefix has to be in upper case, because only the text is converted.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

bool needsQuotes(std::string_view text)
{
    return text.find_first_of(" \t") != std::string_view::npos;
}

// Doubles inner quotes so that SplitCommandLine does not end the quoted part at them: a "b becomes
// "a ""b".
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    return out + "\"";
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    const std::size_t n = commandLine.size();
    while (true) {
        while (i < n && isBlank(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        const std::size_t start = i;
        bool inQuotes = false;
        // Blanks separate only outside quotes. A quote may open in the middle of an argument, as
        // in /QRD="a b.qrd",c.qrd, and an unclosed one takes in the rest of the line.
        while (i < n && (inQuotes || !isBlank(commandLine[i]))) {
            if (commandLine[i] == '"') {
                if (!inQuotes)
                    inQuotes = true;
                else if (i + 1 < n && commandLine[i + 1] == '"')
                    ++i;  // a doubled quote inside a quoted part
                else
                    inQuotes = false;
            }
            ++i;
        }
        arguments.emplace_back(commandLine.substr(start, i - start));
    }
    return arguments;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        // A switch keeps its name outside the quotes, since ParseSwitches compares the first
        // characters: /QRD=a b.qrd becomes /QRD="a b.qrd". With a blank before the equals sign the
        // whole argument is quoted.
        const std::size_t equals = argument.find('=');
        if (!needsQuotes(argument))
            line += argument;
        else if (argument.starts_with('/') && equals != std::string::npos && !needsQuotes(argument.substr(0, equals)))
            line += argument.substr(0, equals + 1) + quoted(argument.substr(equals + 1));
        else
            line += quoted(argument);
    }
    return line;
}

std::string UnquotedName(std::string name)
{
    if (name.starts_with('"'))
        name.erase(0, 1);
    // Everything from the last quote on goes, so "a.qrd"x gives a.qrd. A name without quotes
    // passes unchanged.
    if (const std::size_t quote = name.rfind('"'); quote != std::string::npos)
        name.erase(quote);
    return name;
}

std::vector<CommandLineSwitch> ParseSwitches(const std::vector<std::string>& arguments)
{
    using Kind = CommandLineSwitch::Kind;
    static constexpr std::array<std::string_view, 4> kFileSwitches{"/QRD=", "/PFD=", "/MDL=", "/ASR="};
    static constexpr std::string_view kIdle = "/IDLE";
    static constexpr std::string_view kNoPlugins = "/NOPLUGINS";
    static constexpr std::array<std::pair<std::string_view, Kind>, 3> kValueSwitches{{
        {"/SCRIPT=", Kind::Script},
        {"/DATA=", Kind::DataDirectory},
        {"/STOCK=", Kind::SelectStock},
    }};

    std::vector<CommandLineSwitch> switches;
    for (const std::string& argument : arguments) {
        if (startsWithIgnoringCase(argument, kIdle)) {
            switches.push_back({Kind::Idle, {}});
            continue;
        }
        if (startsWithIgnoringCase(argument, kNoPlugins)) {
            switches.push_back({Kind::NoPlugins, {}});
            continue;
        }
        bool matched = false;
        for (std::string_view prefix : kFileSwitches) {
            if (startsWithIgnoringCase(argument, prefix)) {
                CommandLineSwitch open{Kind::OpenFiles, {}};
                // The files keep their quotes here, unlike the single values below. A list quoted
                // as a whole, "a b.qrd,c.qrd", splits into "a b.qrd and c.qrd", each with one
                // stray quote that UnquotedName removes.
                SplitString(argument.substr(prefix.size()), &open.files, ',');
                switches.push_back(std::move(open));
                matched = true;
                break;
            }
        }
        // An argument yields at most one switch: matched blocks this loop after a file switch or
        // an earlier value switch.
        for (const auto& [prefix, kind] : kValueSwitches) {
            if (!matched && startsWithIgnoringCase(argument, prefix)) {
                switches.push_back({kind, {UnquotedName(argument.substr(prefix.size()))}});
                matched = true;
            }
        }
    }
    return switches;
}
