// Shows the internet component's browser window on a page, as the quote
// download component's test mode does, and saves the page beside it.
//   netserv_demo URL [FILE]   FILE defaults to page.html in the current folder
#include "com_ptr.h"
#include "com_runtime.h"
#include "netserv_interfaces.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: netserv_demo URL [FILE]\n");
        return 2;
    }
    RegisterBundledServers(std::filesystem::path(argv[0]).parent_path());
    ZComPtr<IBrowser> browser;
    if (FAILED(CoCreateInstance(CLSID_ComDownload, nullptr, CLSCTX_INPROC_SERVER, IID_IBrowser, browser.putVoid()))) {
        std::fprintf(stderr, "the internet component is not registered\n");
        return 1;
    }
    browser->Navigate(nullptr, argv[1], argc > 2 ? argv[2] : "page.html", 0);
    return app.exec();
}
