// Download jobs through IFcb, against the local HTTP server.
#include "com_ptr.h"
#include "com_runtime.h"
#include "netserv_interfaces.h"
#include "netserv_test_peers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <thread>

using namespace netserv_test;
namespace fs = std::filesystem;

namespace {

// One HTTP peer serves the whole suite, while each test gets its own IFcb object and its own
// folder, so files and job lists do not mix between tests.
class JobObject : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // The library has to be registered before NewJobs can create its object by class id.
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
        s_http = new PythonPeer("http_peer.py");
    }
    static void TearDownTestSuite() { delete s_http; }

    void SetUp() override
    {
        ASSERT_TRUE(s_http->started()) << s_http->error();
        m_fcb = NewJobs();
        m_folder = quorin::testing::makeTempDir("jobs");
    }

    static ZComPtr<IFcb> NewJobs()
    {
        ZComPtr<IFcb> fcb;
        EXPECT_EQ(CoCreateInstance(CLSID_ComMultifile, nullptr, CLSCTX_INPROC_SERVER, IID_IFcb, fcb.putVoid()), S_OK);
        return fcb;
    }

    // Creates and starts a job against the peer and returns without waiting, so the job may still
    // be running when the caller gets its number.
    int StartJob(const std::string& path, short method, const std::string& file = "out.bin")
    {
        int job = 0;
        EXPECT_EQ(m_fcb->Create(&job, s_http->url(path).c_str(), (m_folder / file).c_str(), method), S_OK);
        EXPECT_EQ(m_fcb->Start(job), S_OK);
        return job;
    }

    // Waits until the job has ended; its result.
    short Finish(int job)
    {
        // A nonzero result is stored shortly before the job stops counting as running, so the
        // result alone does not prove the end. Start serves as the probe: it answers
        // NETSERV_E_JOBRUNNING until the worker is through. Each loop waits about 20 seconds at
        // most, 2000 turns of 10 ms.
        short result = 0;
        for (int i = 0; i < 2000; ++i) {
            EXPECT_EQ(m_fcb->Query(job, nullptr, nullptr, nullptr, nullptr, nullptr, &result), S_OK);
            if (result != 0 && m_fcb->Start(job) != NETSERV_E_JOBRUNNING)
                break;
            std::this_thread::sleep_for(10ms);
        }
        // The probe above started a finished job again: let that run end too.
        for (int i = 0; i < 2000 && m_fcb->Remove(job) == NETSERV_E_JOBBUSY; ++i)
            std::this_thread::sleep_for(10ms);
        return result;
    }

    static PythonPeer* s_http;
    ZComPtr<IFcb> m_fcb;
    fs::path m_folder;
};

PythonPeer* JobObject::s_http = nullptr;

} // namespace

TEST_F(JobObject, NumbersComeFromOneCounterAndUnknownJobsAreTold)
{
    // A second object shows that numbers are shared between objects while the jobs themselves are
    // not.
    ZComPtr<IFcb> other = NewJobs();
    int first = 0, second = 0, third = 0;
    ASSERT_EQ(m_fcb->Create(&first, "u", "f", 1), S_OK);
    ASSERT_EQ(other->Create(&second, "u", "f", 1), S_OK);
    ASSERT_EQ(m_fcb->Create(&third, "u", "f", 1), S_OK);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    // The number exists, but in the other object's list, so this object does not know it.
    EXPECT_EQ(m_fcb->Query(second, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), NETSERV_E_NOJOB);
    for (HRESULT hr : {m_fcb->Start(second), m_fcb->Stop(second), m_fcb->Remove(second)})
        EXPECT_EQ(hr, NETSERV_E_NOJOB);

    // Filled with other values beforehand, so the checks prove that Query writes each output even
    // for a job that has not run.
    std::string status = "x", error = "y";
    int read = 9, total = 9, code = 9;
    short result = 9;
    ASSERT_EQ(m_fcb->Query(first, &status, &error, &read, &total, &code, &result), S_OK);
    EXPECT_EQ(status + error, "");
    EXPECT_EQ(read + total + code + result, 0);
    // Stopping a job that was never started is accepted.
    EXPECT_EQ(m_fcb->Stop(first), S_OK);
}

TEST_F(JobObject, ResultsOfTheThreeMethods)
{
    struct Case {
        const char* path;
        short method;
        short result;
    };
    // An answer without a length has no total to match, which makes methods 1 and 3 report it as
    // incomplete. Method 2 does not compare counts, so it has no such case.
    const Case cases[] = {
        {"/ok.txt", 1, ZFcbComplete},  {"/nolength", 1, ZFcbIncomplete}, {"/404", 1, ZFcbFailed},
        {"/ok.txt", 3, ZFcbComplete},  {"/nolength", 3, ZFcbIncomplete}, {"/404", 3, ZFcbFailed},
        {"/table.html", 2, ZFcbComplete}, {"/404", 2, ZFcbFailed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Finish(StartJob(c.path, c.method)), c.result) << c.path << " method " << c.method;
}

TEST_F(JobObject, JobStateAfterTheRun)
{
    int job = StartJob("/ok.txt", 3, "ok.txt");
    short result = 0;
    // Polls here instead of calling Finish, which would run the job again and then remove it,
    // leaving no state to look at. Gives up after about 10 seconds.
    for (int i = 0; i < 1000 && result == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        m_fcb->Query(job, nullptr, nullptr, nullptr, nullptr, nullptr, &result);
    }
    std::string status;
    int read = 0, total = 0, code = 0;
    // Asked again once the result is known, because the query that first saw it may have copied
    // the texts and counts a moment earlier.
    ASSERT_EQ(m_fcb->Query(job, &status, nullptr, &read, &total, &code, &result), S_OK);
    EXPECT_EQ(result, ZFcbComplete);
    EXPECT_EQ(code, 200);
    // The body is "first line" and "second line", each with CR LF: 12 + 13 = 25 bytes.
    EXPECT_EQ(read, 25);
    EXPECT_EQ(total, 25);
    EXPECT_EQ(status, "Download complete|" + s_http->url("/ok.txt"));
    EXPECT_EQ(ReadFile((m_folder / "ok.txt").string()), "first line\r\nsecond line\r\n");

    job = StartJob("/404", 1, "failed.txt");
    result = 0;
    for (int i = 0; i < 1000 && result == 0; ++i) {
        std::this_thread::sleep_for(10ms);
        m_fcb->Query(job, nullptr, nullptr, nullptr, nullptr, nullptr, &result);
    }
    std::string error;
    ASSERT_EQ(m_fcb->Query(job, nullptr, &error, nullptr, nullptr, &code, &result), S_OK);
    // The job's error has neither the bar nor the URL, and the message's CR LF stays inside the
    // parentheses.
    EXPECT_EQ(error, "Download failed [800C0006] (The server answered with HTTP status 404.\r\n)");
    EXPECT_EQ(code, 404);
    // A failed transfer is never committed, so no file appears under the target name.
    EXPECT_FALSE(fs::exists(m_folder / "failed.txt"));
}

TEST_F(JobObject, TheBrowserMethodSavesThePageAsTheBrowserDoes)
{
    const int job = StartJob("/script.html", 2, "page.html");
    EXPECT_EQ(Finish(job), ZFcbComplete);
    // The script is saved as plain text and has not run: the title is still "Script". The outer
    // HTML tags come out in upper case on lines of their own.
    EXPECT_EQ(ReadFile((m_folder / "page.html").string()),
              "<HTML>\n<head><title>Script</title><script>document.title='ran'; "
              "window.location='http://127.0.0.1:1/';</script></head><body><p>Zichtbare tekst %s %d<img src=\"/pixel.png\"></p></body>\n"
              "</HTML>");
}

TEST_F(JobObject, ARunningJobStaysUntilStopped)
{
    const int job = StartJob("/slow", 1);
    std::this_thread::sleep_for(100ms);
    // While the job runs it can be neither removed nor started a second time.
    EXPECT_EQ(m_fcb->Remove(job), NETSERV_E_JOBBUSY);
    EXPECT_EQ(m_fcb->Start(job), NETSERV_E_JOBRUNNING);
    ASSERT_EQ(m_fcb->Stop(job), S_OK);
    short result = 0;
    std::string error;
    // Remove is both the wait and the cleanup. The query follows each busy answer, because a
    // removed job can no longer be asked; its last values are the ones checked below.
    for (int i = 0; i < 500 && m_fcb->Remove(job) == NETSERV_E_JOBBUSY; ++i) {
        std::this_thread::sleep_for(10ms);
        m_fcb->Query(job, nullptr, &error, nullptr, nullptr, nullptr, &result);
    }
    EXPECT_EQ(result, ZFcbFailed);
    // 80004004 is E_ABORT: the stop is reported as an abort and not as a network error.
    EXPECT_EQ(error, "Download failed [80004004] (Operation aborted\r\n)");
}

TEST_F(JobObject, ReleasingTheObjectStopsItsJobs)
{
    StartJob("/slow", 3);
    std::this_thread::sleep_for(100ms);
    const auto before = std::chrono::steady_clock::now();
    // The release must return within 100 ms although the slow answer is still under way, which
    // shows that it does not wait for the worker.
    m_fcb.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms);
    // Gives the detached worker time to notice the stop and end before the suite goes on.
    std::this_thread::sleep_for(1500ms);
}
