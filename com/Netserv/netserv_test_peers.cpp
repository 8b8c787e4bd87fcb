#include "netserv_test_peers.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

extern char** environ;

namespace netserv_test {

std::string TestDataPath(const std::string& name) { return std::string(NETSERV_TESTDATA) + "/" + name; }

PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& args)
{
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        m_error = "no pipe";
        return;
    }
    if (::pipe2(in, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        m_error = "no pipe";
        return;
    }
    std::vector<std::string> argv{NETSERV_PYTHON, TestDataPath(script)};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& arg : argv)
        raw.push_back(arg.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The peer ends when its stdin does: when this process ends, however it ends.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    m_stdin = in[1];
    if (rc != 0) {
        ::close(out[0]);
        m_error = "cannot start " + argv[0];
        return;
    }
    m_pid = pid;
    // The first line is the port; anything else is the script's complaint.
    FILE* stream = ::fdopen(out[0], "r");
    char line[4096];
    std::string said;
    while (std::fgets(line, sizeof line, stream)) {
        said += line;
        if (said.find_first_not_of("0123456789\n") == std::string::npos && said.back() == '\n') {
            m_port = std::stoi(said);
            break;
        }
    }
    if (m_port <= 0)
        m_error = argv[0] + " " + argv[1] + " did not start: " + said;
    // The rest of the output is not read: the peers print nothing more.
    std::fclose(stream);
}

PythonPeer::~PythonPeer()
{
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::string PythonPeer::url(const std::string& path, const std::string& scheme) const
{
    return scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

HRESULT RecordingSink::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IAuxSink) {
        *object = static_cast<IAuxSink*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT RecordingSink::PostStatus(HWND, const char* text)
{
    Record(text);
    return S_OK;
}

HRESULT RecordingSink::PostProgress(HWND, const char* text)
{
    Record(text);
    return S_OK;
}

void RecordingSink::Record(const char* text)
{
    {
        const std::lock_guard lock(m_mutex);
        m_texts.emplace_back(text);
    }
    m_changed.notify_all();
}

bool IsFinal(const std::string& text)
{
    return text.starts_with("Download complete") || text.starts_with("Download failed");
}

std::string RecordingSink::WaitForFinal(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    std::string found;
    m_changed.wait_for(lock, timeout, [&] {
        for (const auto& text : m_texts)
            if (IsFinal(text)) {
                found = text;
                return true;
            }
        return false;
    });
    return found;
}

std::vector<std::string> RecordingSink::Texts()
{
    const std::lock_guard lock(m_mutex);
    return m_texts;
}

int RecordingSink::Finals()
{
    const std::lock_guard lock(m_mutex);
    int count = 0;
    for (const auto& text : m_texts)
        count += IsFinal(text) ? 1 : 0;
    return count;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace netserv_test
