#pragma once
// The program's command line: its arguments and the switches among them.
#include <string>
#include <string_view>
#include <vector>

// Splits a command line as the program's start-up reads it: arguments are
// separated by blanks and tabs outside double quotes; a quoted part ends at
// a double quote not directly followed by another (a doubled quote inside it
// is passed over); the quote characters stay in the argument text.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The command line of arguments that the system has already split (argv):
// an argument with blanks or tabs gets double quotes around it, or, for a
// switch "/NAME=value", around its value, so SplitCommandLine gives the
// same arguments back and quoted file names open.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// A name without one leading double quote and cut before its last double
// quote, as quoted file names on the command line are opened.
std::string UnquotedName(std::string name);

struct CommandLineSwitch {
    enum class Kind {
        Idle,       // "/IDLE": the process runs at idle priority
        OpenFiles,  // "/QRD=", "/PFD=", "/MDL=", "/ASR=": the files, opened by their extension
        Script,     // "/SCRIPT=": a batch script file
        // For running on a data set without touching the user's settings:
        DataDirectory,  // "/DATA=": the data directory of this run (instead of Data\Directory)
        SelectStock,    // "/STOCK=": the stock to make current in the first open price document
        NoPlugins,      // "/NOPLUGINS": load no strategy plug-ins (a way past a broken one)
    };
    Kind kind;
    // OpenFiles: the list split at ','; the other kinds with a value: that value alone.
    std::vector<std::string> files;
};

// The switches of the arguments, in order. Each argument is compared on its
// first characters without regard to case ("/idlexyz" is /IDLE); an
// argument that matches no switch is left alone.
std::vector<CommandLineSwitch> ParseSwitches(const std::vector<std::string>& arguments);
