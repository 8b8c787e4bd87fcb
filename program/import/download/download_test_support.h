#pragma once
// What the price download's tests stand on: price files written by the
// program's own writer, ZIP archives made by Python's zipfile, a real HTTP
// server on 127.0.0.1 over a folder, and a sink that posts the internet
// component's texts to a window as the program's own sink does.
#include "com_ptr.h"
#include "date.h"
#include "interfaces/aux_sink.h"

#include <QProcess>

#include <atomic>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace download_testing {

namespace fs = std::filesystem;

// Registers the internet and ZIP components and the quote download stand-in.
void RegisterComponents();

struct Closes {
    std::string stock;
    std::vector<std::pair<ZDate, int>> prices;
};
// A price file holding these closes, saved as the program saves one.
void WritePriceFile(const fs::path& path, const std::vector<Closes>& stocks);

// An archive of one entry made by Python's zipfile (see make_zip.py).
void WriteZip(const fs::path& archive, const std::string& entry, const std::string& source,
              const std::string& mode = {});
// The archive the server offers: a price file of these closes as entry "<name>.qrd".
void WritePriceArchive(const fs::path& archive, const std::vector<Closes>& stocks);

// python3 -m http.server on 127.0.0.1 over folder.
class HttpFolderServer {
public:
    explicit HttpFolderServer(const fs::path& folder);
    ~HttpFolderServer();
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    bool Started() const { return m_port > 0; }
    // The paths of the GET requests so far, in order.
    std::vector<std::string> Requests();

private:
    QProcess m_process;
    int m_port = 0;
    std::vector<std::string> m_requests;
};

// Posts the texts of the components it is advised on to their windows.
class PostingSink final : public IAuxSink {
public:
    static ZComPtr<PostingSink> New() { return ZComPtr<PostingSink>::Adopt(new PostingSink); }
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
    HRESULT PostStatus(HWND window, const char* text) override;
    HRESULT PostProgress(HWND window, const char* text) override;

private:
    PostingSink() = default;
    ~PostingSink() = default;
    std::atomic<ULONG> m_refs{1};
};

// Every file below folder with its bytes, to compare a folder before and after.
std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& folder);

}  // namespace download_testing
