#pragma once
// Trying a strategy plug-in in a short-lived child process before the program
// loads it, so that a plug-in that crashes or hangs when it is loaded or first
// called costs the child and not the program. A file that passed is
// remembered by its identity (size, modification time, inode) in the
// settings, so only plug-ins new to the catalogue, or changed, are tried.
#include <chrono>
#include <filesystem>
#include <string>

struct SyProbeResult {
    enum Outcome {
        Passed,   // loaded and answered in the child, or did not bind (the program says why itself)
        Crashed,  // the child died of a signal or stopped with an error
        Hung,     // the child did not finish in time and was stopped
        NotRun,   // no child could be started (the helper program is missing)
    };
    Outcome outcome = NotRun;
    std::string detail;  // the signal or the exit code, for the message
};

// The helper program that binds a plug-in as the catalogue does and exits:
// "syprobe <plug-in file>"; it lies beside the program.
inline constexpr const char* kSyProbeProgram = "syprobe";

// Runs the helper on plugin and waits at most timeout for it.
SyProbeResult ProbePluginInChild(const std::filesystem::path& plugin, std::chrono::milliseconds timeout);

// The catalogue's gate at start-up: true for a plug-in seen before unchanged
// or one that passes a probe now (then remembered); false, with a message
// naming the file, for one that crashed or hung. A failure is remembered as
// well: the same file is left out at later starts without a new probe or
// message, until it changes.
bool AdmitPlugin(const std::filesystem::path& plugin);
