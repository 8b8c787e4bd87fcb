// Shows one of the shared dialogs for a look at it:
//   auxserv_demo progress|ask|about|sysinfo|colour|select|messages
#include "about_dialog.h"
#include "ask_dialog.h"
#include "choose_color_dialog.h"
#include "progress_levels.h"
#include "select_string_dialog.h"
#include "show_messages_dialog.h"
#include "sys_colors.h"
#include "sysinfo_dialog.h"

#include "message_box_ui.h"
#include "version_block.h"

#include <QApplication>
#include <QStyle>
#include <QTimer>

#include <cstdio>

using namespace auxserv;

QUORIN_VERSION_BLOCK("FileVersion=7.1.0.3\nTitle=Quorin\nInternalName=quorin\n"
                     "LegalCopyright=Copyright (C) 1996-2024 Vendrel\n");

namespace {

int runProgress()
{
    ZProgressLevels levels;
    levels.enter();
    levels.setText(QStringLiteral("Optimaliseren van alle aandelen"));
    const QStringList stocks{"AEX-index", "ABN Amro", "ASML", "KPN", "Philips", "Shell"};
    for (int stock = 0; stock < stocks.size(); ++stock) {
        if (levels.step(stock + 1, static_cast<int>(stocks.size())))
            return 0;
        levels.enter();
        levels.setText(QStringLiteral("Optimaliseren van ") + stocks[stock]);
        for (int round = 0; round < 4'000'000; ++round) {
            if (levels.step(round / 4000 + 1, 1000)) {
                levels.leave();
                return 0;
            }
        }
        levels.leave();
    }
    levels.leave();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtMessageBoxes();
    QApplication::setWindowIcon(app.style()->standardIcon(QStyle::SP_DesktopIcon));
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("progress");
    if (what == QLatin1String("progress"))
        return runProgress();
    if (what == QLatin1String("ask")) {
        ZDlgYNAS dialog(QStringLiteral("Quorin"),
                        QStringLiteral("Het aandeel Philips bestaat al in het koersbestand.\nWilt u de koersen "
                                       "samenvoegen?"));
        dialog.exec();
        std::printf("%d\n", dialog.answer());
        return 0;
    }
    if (what == QLatin1String("about") || what == QLatin1String("sysinfo")) {
        ZAboutHost host{[](int id) {
                            switch (id) {
                            case 53000: return QStringLiteral("Quorin");
                            case 53001: return QStringLiteral("Beleggen met een plan");
                            default: return QStringLiteral("Licentie voor J. de Vries, Utrecht");
                            }
                        },
                        {}};
        ZDlgAbout dialog(QCoreApplication::applicationFilePath(), host, {"www.vendrel.nl", "vendrel.nl"});
        if (what == QLatin1String("sysinfo"))
            QTimer::singleShot(0, &dialog, &ZDlgAbout::showSystemReport);
        return dialog.exec();
    }
    if (what == QLatin1String("colour"))
        return ZDlgChooseColor(systemColourRef(13)).exec();
    if (what == QLatin1String("select"))
        return ZDlgSelectString({"Philips", "ABN Amro", "Shell", "KPN", "Unilever", "ASML"}, "Kies aandelen",
                                ListSort | ListExtendedSelection, {})
            .exec();
    if (what == QLatin1String("messages"))
        return ZDlgShowMessages({"Regel 12: onbekend aandeel \"Fokker\"", "Regel 40: datum 20240231 ongeldig",
                                 "Regel 41: koers ontbreekt"},
                                "Fouten bij importeren")
            .exec();
    std::fprintf(stderr, "usage: auxserv_demo progress|ask|about|sysinfo|colour|select|messages\n");
    return 2;
}
