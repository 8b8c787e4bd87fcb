/*
 * Builds the real things the download tests work on: registered components, price files, ZIP
 * archives, a local web server and a sink. WritePriceArchive chains WritePriceFile and WriteZip,
 * and an archive put below the folder of an HttpFolderServer can then be fetched over HTTP. The
 * helpers check with ASSERT, which leaves only the helper itself, so a test runs on after a failed
 * one unless it looks for fatal failures.
 */
#include "download_test_support.h"

#include "com_runtime.h"
#include "connection_aux_text.h"
#include "quorin_doc.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <fstream>

namespace download_testing {

void RegisterComponents()
{
    for (const char* library : {NETSERV_LIBRARY, ZIPSERV_LIBRARY, QUOTEFETCH_STAND_IN_LIBRARY}) {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(library, &error), S_OK) << library << ": " << error;
    }
}

void WritePriceFile(const fs::path& path, const std::vector<Closes>& stocks)
{
    CQuorinDoc doc;
    for (const Closes& closes : stocks) {
        ZStock* stock = NewStock(closes.stock);
        for (const auto& [date, cents] : closes.prices)
            stock->SetPriceAt(date, cents);
        doc.AddStock(stock);
    }
    ASSERT_TRUE(doc.OnSaveDocument(path.string())) << path;
    // Saving may leave a backup beside the file; it is removed so that the folder holds the price
    // file alone.
    fs::remove(path.string() + ".backup");
}

void WriteZip(const fs::path& archive, const std::string& entry, const std::string& source, const std::string& mode)
{
    fs::create_directories(archive.parent_path());
    QStringList args{QStringLiteral(DOWNLOAD_TESTDATA "/make_zip.py"), QString::fromStdString(archive.string()),
                     QString::fromStdString(entry), QString::fromStdString(source)};
    // The mode is left out when empty, so the script sees three arguments rather than a fourth
    // blank one.
    if (!mode.empty())
        args << QString::fromStdString(mode);
    QProcess python;
    python.start(QStringLiteral(DOWNLOAD_TEST_PYTHON3), args);
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

void WritePriceArchive(const fs::path& archive, const std::vector<Closes>& stocks)
{
    fs::create_directories(archive.parent_path());
    // replace_extension changes the path it is called on, so it works on a copy: "ko2006.zip"
    // stays as it is and gives "ko2006.qrd".
    const fs::path file = fs::path(archive).replace_extension(".qrd");
    WritePriceFile(file, stocks);
    WriteZip(archive, file.filename().string(), file.string());
    fs::remove(file);
}

HttpFolderServer::HttpFolderServer(const fs::path& folder)
{
    // Port 0 lets the system pick a free port, so servers can run side by side. With -u Python
    // does not hold back the line that names the port.
    m_process.start(QStringLiteral(DOWNLOAD_TEST_PYTHON3),
                    {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory",
                     QString::fromStdString(folder.string())});
    // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
    static const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QByteArray said;
    // Output can arrive in pieces, so it is gathered until the port shows. After ten seconds
    // without output the loop ends with m_port at 0, and Started() is false.
    while (m_port == 0 && m_process.waitForReadyRead(10000)) {
        said += m_process.readAllStandardOutput();
        const QRegularExpressionMatch match = port.match(QString::fromUtf8(said));
        if (match.hasMatch())
            m_port = match.captured(1).toInt();
    }
}

HttpFolderServer::~HttpFolderServer()
{
    m_process.kill();
    // Waiting after the kill lets the process end before its QProcess is destroyed.
    m_process.waitForFinished(5000);
}

std::vector<std::string> HttpFolderServer::Requests()
{
    // '127.0.0.1 - - [date] "GET /quorin/download/ko2025.zip HTTP/1.1" 200 -'
    static const QRegularExpression get(QStringLiteral("\"GET ([^ ]+) HTTP"));
    // Python's server logs requests to standard error. Reading empties that channel, so the paths
    // are added to m_requests and each call returns the full list.
    m_process.waitForReadyRead(100);
    const QString log = QString::fromUtf8(m_process.readAllStandardError());
    for (auto it = get.globalMatch(log); it.hasNext();)
        m_requests.push_back(it.next().captured(1).toStdString());
    return m_requests;
}

HRESULT PostingSink::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    // COM's rules: an unknown interface leaves null in the caller's pointer, and a successful call
    // adds a reference that the caller must release.
    if (iid != IID_IUnknown && iid != IID_IAuxSink) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = static_cast<IAuxSink*>(this);
    AddRef();
    return S_OK;
}

HRESULT PostingSink::PostStatus(HWND window, const char* text)
{
    PostAuxText(window, text);
    return S_OK;
}

HRESULT PostingSink::PostProgress(HWND window, const char* text)
{
    PostAuxText(window, text);
    return S_OK;
}

std::vector<std::pair<std::string, std::string>> Snapshot(const fs::path& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    // The order of a directory walk is unspecified; sorting by path makes two snapshots comparable
    // with ==. Empty folders leave no trace in them.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace download_testing
