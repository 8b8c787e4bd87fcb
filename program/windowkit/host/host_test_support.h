/*
 * Gives the tests a host with known answers and a window that records the texts posted to it, and
 * prepares the registry the components are created from. Call useFreshRegistry before runRegcomp:
 * the redirected directory is passed on through the environment, so the child process registers
 * where the test will look.
 */
#pragma once
// Shared pieces of the host services' tests: a host with fixed answers, a
// window object that collects WM_AUXTEXT events, and the test component's
// registration in a fresh registry.
#include "component_host.h"
#include "connection_aux_text.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QObject>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class TestHost : public ZComponentHost {
public:
    void ShowHelp(int contextId) override { helps.push_back(contextId); }
    std::vector<int> helps;

protected:
    int GetVersion() override { return 65; }
    std::string GetDirectory(int index) override { return index == 1 ? "/data/strategies/" : "/"; }
    int GetVersionDate() override { return 20070701; }
    void GetInfoList(int code, char* buffer, int size) override
    {
        // Other codes leave the buffer untouched, which the tests check; a list too long for size
        // is cut and still terminated.
        if (code == 706)
            std::snprintf(buffer, static_cast<std::size_t>(size), "AEX|KPN|Philips");
    }
};

class TextWindow : public QObject {
public:
    TextWindow() { AcceptAuxText(this); }
    bool event(QEvent* event) override
    {
        if (event->type() != ZAuxTextEvent::Type())
            return QObject::event(event);
        texts.push_back(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }
    // Delivers this window's queued events at once, without a running event loop. Texts accumulate
    // over calls until the test clears them.
    const std::vector<std::string>& delivered()
    {
        QCoreApplication::sendPostedEvents(this);
        return texts;
    }
    std::vector<std::string> texts;
};

inline std::filesystem::path testcompLibrary()
{
    return std::filesystem::path(QUORIN_TEST_BIN_DIR) / "libTestcomp.so";
}

// Runs regcomp on the test component; its exit code.
inline int runRegcomp(const std::string& arguments)
{
    const std::string command =
        (std::filesystem::path(QUORIN_TEST_BIN_DIR) / "regcomp").string() + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A regcomp ended by a signal gives -1, so it cannot pass for exit code 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void useFreshRegistry()
{
    setenv("XDG_CONFIG_HOME", quorin::testing::makeTempDir("registry").c_str(), 1);
}
