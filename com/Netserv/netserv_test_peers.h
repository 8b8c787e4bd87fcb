#pragma once
// What the internet component's tests talk to: real peers on 127.0.0.1 run
// by the Python that CMake found, and a sink that records the texts the
// component posts.
#include "com_ptr.h"
#include "interfaces/aux_sink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace netserv_test {

using namespace std::chrono_literals;

// A Python script from the test data folder, started with args; it prints
// its port on its first line. Killed when the peer goes.
class PythonPeer {
public:
    PythonPeer(const std::string& script, const std::vector<std::string>& args = {});
    ~PythonPeer();
    PythonPeer(const PythonPeer&) = delete;
    PythonPeer& operator=(const PythonPeer&) = delete;

    bool started() const { return m_port > 0; }
    // Why the peer did not start (the script's own words, such as a missing module).
    const std::string& error() const { return m_error; }
    int port() const { return m_port; }
    std::string url(const std::string& path, const std::string& scheme = "http") const;

private:
    int m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
    std::string m_error;
};

std::string TestDataPath(const std::string& name);

// An IAuxSink that keeps every posted text, in order. Counted: a worker may
// still hold it for a moment after its last text; make it with New.
class RecordingSink final : public IAuxSink {
public:
    static ZComPtr<RecordingSink> New() { return ZComPtr<RecordingSink>::Adopt(new RecordingSink); }

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }
    HRESULT ShowHelp(int) override { return S_OK; }
    HRESULT GetInfo(int, int, char*, int) override { return S_OK; }
    HRESULT PostStatus(HWND, const char* text) override;
    HRESULT PostProgress(HWND, const char* text) override;

    // The first text starting with "Download complete" or "Download failed",
    // waiting up to timeout; "" when none came.
    std::string WaitForFinal(std::chrono::milliseconds timeout = 20s);
    std::vector<std::string> Texts();
    // The number of final notices so far.
    int Finals();

private:
    void Record(const char* text);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_texts;
    RecordingSink() = default;
    ~RecordingSink() = default;

    std::atomic<ULONG> m_refs{1};
};

bool IsFinal(const std::string& text);
std::string ReadFile(const std::string& path);

} // namespace netserv_test
