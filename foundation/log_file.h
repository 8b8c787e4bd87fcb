#pragma once
// The components' log file: "log.txt" directly in the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share). Each line is a UTC time stamp
// "YYYYMMDD-HH:MM:SS/mmm", a blank, the text and CR LF. The file is opened
// for each line under an exclusive lock; a file that another writer holds is
// tried 10 times, 10 ms apart, after which the line is dropped silently. On
// the GUI thread Log never waits: a busy file's retries run on a helper thread.
#include <chrono>
#include <string>

// printf-style; the text is UTF-8.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends one line to the file at path as Log does; false when it was dropped.
bool AppendLogLine(const std::string& path, const std::string& text,
                   std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// The time stamp of a log line, in UTC.
std::string LogTimeStamp(std::chrono::system_clock::time_point when);

// Where Log writes.
std::string LogFilePath();
