/*
 * Checks splitting, joining and switch parsing, first separately and then as a chain. The middle
 * test sends arguments through JoinCommandLine, SplitCommandLine and ParseSwitches in turn,
 * because what matters is that names with blanks still come out whole at the end.
 */
#include "command_line.h"

#include <gtest/gtest.h>

using Kind = CommandLineSwitch::Kind;
using Args = std::vector<std::string>;

TEST(CommandLine, SplitsAtBlanksOutsideQuotesAndKeepsTheQuotes)
{
    // Each case pairs a raw line with its arguments, quotes included. The last ones cover a
    // doubled quote, a quote that is never closed and an empty line, which gives no arguments at
    // all.
    const struct {
        const char* line;
        Args expected;
    } cases[] = {
        {"quorin", {"quorin"}},
        {"  quorin \t a.qrd  ", {"quorin", "a.qrd"}},
        {"quorin \"my prices.qrd\"", {"quorin", "\"my prices.qrd\""}},
        {"quorin /QRD=\"a b.qrd\",c.qrd x", {"quorin", "/QRD=\"a b.qrd\",c.qrd", "x"}},
        {"quorin \"say \"\"hi\"\" there\" next", {"quorin", "\"say \"\"hi\"\" there\"", "next"}},
        {"quorin \"unclosed part", {"quorin", "\"unclosed part"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(CommandLine, JoinedArgumentsSplitBackIntoNamesThatOpen)
{
    const Args arguments{"/usr/bin/quorin", "my prices.qrd", "/QRD=a b.qrd,c.qrd", "/DATA=/home/x/my data", "/IDLE"};
    const std::string line = JoinCommandLine(arguments);
    EXPECT_EQ(line, "/usr/bin/quorin \"my prices.qrd\" /QRD=\"a b.qrd,c.qrd\" /DATA=\"/home/x/my data\" /IDLE");
    const Args split = SplitCommandLine(line);
    ASSERT_EQ(split.size(), arguments.size());
    EXPECT_EQ(UnquotedName(split[1]), "my prices.qrd");

    const std::vector<CommandLineSwitch> switches = ParseSwitches(split);
    // Three switches out of five arguments: the program path also starts with a slash but matches
    // no prefix.
    ASSERT_EQ(switches.size(), 3u);
    ASSERT_EQ(switches[0].files.size(), 2u);
    // The list was quoted as a whole, so the first name carries only the opening quote and the
    // second only the closing one.
    EXPECT_EQ(UnquotedName(switches[0].files[0]), "a b.qrd");
    EXPECT_EQ(UnquotedName(switches[0].files[1]), "c.qrd");
    EXPECT_EQ(switches[1].files.front(), "/home/x/my data");
}

TEST(CommandLine, SwitchesMatchTheirFirstCharactersInAnyCase)
{
    const Args arguments{"quorin",         "/idlexyz",   "/QRD=a.qrd,b.qrd", "/pfd=prices.qrd", "/Mdl=m.mdl",
                         "/ASR=s.asr",     "/SCRIPT=run.txt", "/script=more.txt", "plain.qrd", "/QRDX=no",
                         "/STOCK=AEX", "/data=/tmp/d", "/noplugins"};
    const std::vector<CommandLineSwitch> switches = ParseSwitches(arguments);
    // Thirteen arguments give ten switches. The program name and plain.qrd are no switches, and
    // /QRDX=no fails because the prefix /QRD= includes the equals sign.
    ASSERT_EQ(switches.size(), 10u);
    EXPECT_EQ(switches[0].kind, Kind::Idle);
    EXPECT_EQ(switches[1].kind, Kind::OpenFiles);
    EXPECT_EQ(switches[1].files, (Args{"a.qrd", "b.qrd"}));
    EXPECT_EQ(switches[2].files, (Args{"prices.qrd"})) << "the letters do not restrict the file type";
    EXPECT_EQ(switches[3].files, (Args{"m.mdl"}));
    EXPECT_EQ(switches[4].files, (Args{"s.asr"}));
    EXPECT_EQ(switches[5].kind, Kind::Script);
    EXPECT_EQ(switches[5].files, (Args{"run.txt"}));
    EXPECT_EQ(switches[6].files, (Args{"more.txt"})) << "a second script adds to the first";
    EXPECT_EQ(switches[7].kind, Kind::SelectStock);
    EXPECT_EQ(switches[7].files, (Args{"AEX"}));
    EXPECT_EQ(switches[8].kind, Kind::DataDirectory);
    EXPECT_EQ(switches[9].kind, Kind::NoPlugins);
}
