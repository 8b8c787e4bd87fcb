// Opens the quote download dialog on the made-up pages of samples/quotefetch,
// served on 127.0.0.1, with settings and output in a folder of its own.
//   quoteserv_demo [--start] [--english]
#include "com_ptr.h"
#include "com_runtime.h"
#include "interfaces/language.h"
#include "iquotefetch.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace {

// The sample file with {SERVER} replaced.
bool CopySample(const QString& from, const QString& to, const QString& server)
{
    // Replaces the marker in the raw bytes, so the rest of the sample is copied unchanged. False
    // means that one of the two files could not be opened.
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    out.write(in.readAll().replace("{SERVER}", server.toUtf8()));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Removed with all its contents when main returns. It is declared before the server and the
    // component, so it is destroyed after both.
    QTemporaryDir home;
    // The demo's own settings, list and output folder (the home folder by
    // default): the user's stay untouched.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    // Both variables must be set before the component is created, because it looks for its
    // settings and list below them.
    qputenv("HOME", home.path().toUtf8());
    const QString samples = QStringLiteral(QUORIN_SAMPLES) + QStringLiteral("/quotefetch");

    QProcess server;
    server.setProgram(QStringLiteral("python3"));
    // Port 0 lets the system choose a free port, and -u stops Python from holding back the line
    // that names it.
    server.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                         QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), samples});
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.start();
    QString port;
    QByteArray output;
    // The output is collected over several reads, as the line may arrive in pieces. The loop gives
    // up after 5 seconds without any output, or when the server has ended.
    while (port.isEmpty() && server.waitForReadyRead(5000)) {
        output += server.readAll();
        port = QRegularExpression(QStringLiteral("port (\\d+)")).match(QString::fromUtf8(output)).captured(1);
    }
    if (port.isEmpty()) {
        std::fprintf(stderr, "python3 -m http.server did not start\n");
        return 1;
    }
    const QString address = QStringLiteral("http://127.0.0.1:") + port;
    const QString own = home.filePath(QStringLiteral("config/Vendrel/Quotefetch"));
    QDir().mkpath(own);
    // The list and the script have to be in place before Run, with the port just found filled in
    // as the address.
    if (!CopySample(samples + QStringLiteral("/quotefetch.txt"), own + QStringLiteral("/quotefetch.txt"), address) ||
        !CopySample(samples + QStringLiteral("/opties.qs"), own + QStringLiteral("/opties.qs"), address)) {
        std::fprintf(stderr, "the samples are missing\n");
        return 1;
    }

    RegisterBundledServers(std::filesystem::path(argv[0]).parent_path());
    ZComPtr<IQuotefetch> fetch;
    if (FAILED(CoCreateInstance(CLSID_Quoteserv, nullptr, CLSCTX_INPROC_SERVER, IID_IQuotefetch, fetch.putVoid()))) {
        std::fprintf(stderr, "the quote download component is not registered\n");
        return 1;
    }
    if (args.contains(QStringLiteral("--english"))) {
        ZComPtr<ILanguage> language;
        if (SUCCEEDED(fetch->QueryInterface(IID_ILanguage, language.putVoid())))
            language->SetLanguage(3);
    }
    // Does not return until the dialog is closed, so the server stays up for the whole session and
    // is killed only afterwards.
    fetch->Run(args.contains(QStringLiteral("--start")) ? 1 : 0);
    std::string result;
    fetch->GetResult(&result);
    std::printf("output folder: %s\n", result.c_str());
    server.kill();
    server.waitForFinished(2000);
    return 0;
}
