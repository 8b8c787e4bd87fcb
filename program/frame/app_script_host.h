#pragma once
// ZAppScriptHost: the batch script runner's host in the program. It drives
// the open price, module and sector documents, ticks on the main frame's
// script timer and shows the script's history in the status bar. Every
// message of a running script, its own and those of the commands it runs,
// goes to the log file with the line and to the status bar, so that an
// unattended run never waits at a message box.
#include "script_runner.h"

#include <memory>

class CDocument;
class CQuorinApp;

class ZAppScriptHost : public ScriptHost {
public:
    explicit ZAppScriptHost(CQuorinApp& app);
    ~ZAppScriptHost() override;

    // Reads the script at path and starts it on the script timer.
    void LoadScript(const std::string& path);
    bool IsRunning() const { return m_runner.IsRunning(); }

    std::vector<std::string> DocumentTitles(ScriptDocKind kind) override;
    int RunDocumentCommand(ScriptDocKind kind, std::size_t index, int command, const std::string& argument) override;
    void StartTimer(int milliseconds) override;
    void ShowHistory(const std::string& history) override;
    void Report(ScriptMessage message, const std::vector<std::string>& arguments) override;
    int SecondsOfDay() override;
    std::optional<std::string> StartProgram(const std::string& program,
                                            const std::vector<std::string>& arguments) override;

private:
    std::vector<CDocument*> documents(ScriptDocKind kind) const;
    void runLine();
    std::string importPath(int command, const std::string& argument) const;
    // A message shown while the script runs: to the log and the status bar.
    void logAndShow(const std::string& text);

    CQuorinApp& m_app;
    ScriptRunner m_runner{*this};
};
