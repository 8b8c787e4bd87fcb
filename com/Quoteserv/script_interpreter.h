#pragma once
// Download scripts: text files of one command per line, run through the
// internet component's IControl. A line that begins with '#' is a comment;
// other lines are matched against the command prefixes (case counts) and a
// line that matches none is skipped.
#include "script_output.h"

#include <ctime>
#include <functional>
#include <optional>
#include <string>

struct IControl;
class QObject;

namespace quoteserv {

struct ZCellRef {
    int table = -1;
    int row = -1;
    int column = -1;
};
// "T3R12C0": table 3, row 12, column 0; table -1 when the form is wrong.
ZCellRef ParseCellRef(const std::string& text);
// text read by format ("dd-MMM-yyyy": d digits of the day, MMM a month
// abbreviation, yyyy or yy the year, other characters as written) with the
// time of day of now (local); nothing when the parts form no date.
std::optional<ZQuoteDate> ParseDate(const std::string& text, const std::string& format, std::time_t now);

// What a script reaches outside its session.
class ZScriptHost {
public:
    virtual ~ZScriptHost() = default;
    // A line for the dialog's message list, shown as written.
    virtual void AddMessage(const std::string& text) = 0;
    // The window that the session's status texts go to.
    virtual QObject* NotifyWindow() = 0;
    virtual std::time_t Now() = 0;
};

class ZScriptInterpreter {
public:
    ZScriptInterpreter(IControl* control, ZScriptHost& host) : m_control(control), m_host(host) {}

    // Runs the script file line by line into outputFolder; false when it
    // cannot be opened (the host has been told). stop is asked before each line.
    bool RunFile(const std::string& path, const std::string& outputFolder,
                 const std::function<bool()>& stop = {});
    void RunLine(const std::string& line, const ZScriptLine& where);

    // The date that script output is written for; the local parts of time 0
    // until DirectValue or SetDate sets it.
    const ZQuoteDate& QuoteDate() const { return m_quoteDate; }

private:
    void SetDate(const std::string& argument, const ZScriptLine& where);
    // A relative path is taken from the output folder.
    std::string InOutputFolder(const std::string& path) const;
    void Report(const std::vector<std::string>& messages);

    IControl* m_control;
    ZScriptHost& m_host;
    std::string m_outputFolder;
    ZQuoteDate m_quoteDate = ZQuoteDate::Local(0);
};

} // namespace quoteserv
