// The internet component server: its class table and the four entry points.
#include "co_download.h"
#include "co_multifile.h"
#include "co_smtp.h"
#include "com_server.h"
#include "version_block.h"

QUORIN_VERSION_BLOCK("FileVersion=1.0.0.0\nTitle=Netserv\nInternalName=Netserv\n"
                     "LegalCopyright=Copyright (C) Vendrel\n");

namespace {

constexpr ZComClassInfo kClasses[] = {
    {CLSID_ComDownload, kComDownloadProgId, "ComDownload Component - Netserv", ZClassFactory::Create<CoDownload>},
    {CLSID_ComMultifile, kComMultifileProgId, "ComMultifile Component - Netserv",
     ZClassFactory::Create<CoMultifile>},
    {CLSID_ComSmtp, kComSmtpProgId, "ComSmtp Component - Netserv", ZClassFactory::Create<CoSmtp>},
};
constinit ZComServer g_server(kClasses);

} // namespace

QUORIN_COMPONENT_SERVER(g_server)
