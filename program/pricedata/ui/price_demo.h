#pragma once
// What the price-file demos share. Demo code only.
#include "com_runtime.h"
#include "date.h"
#include "mdi_frame.h"
#include "multi_doc_template.h"
#include "price_doc_commands.h"
#include "program_resources.h"
#include "win_app.h"

#include <QApplication>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <string>

// Set up before any window: settings in a throwaway folder, the Qt
// application, the calendar, the built-in texts and the chart component
// beside the program.
class ZPriceDemoSession {
public:
    ZPriceDemoSession(int& argc, char** argv) : m_qt(argc, argv)
    {
        ZCalendar::Init();
        SetResourceModule(&BuiltInResources());
        std::string error;
        if (RegisterServerLibrary(ProgramFolder() / "libChartserv.so", &error) != S_OK)
            std::cerr << "chart component: " << error << '\n';
    }

private:
    // Set before the application exists, so that nothing reads the user's own settings.
    struct ThrowawaySettings {
        ThrowawaySettings() { qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit()); }
        QTemporaryDir folder;
    };

    ThrowawaySettings m_settings;
    QApplication m_qt;
};

// An application with a main frame and the price document's template, which
// closes its documents before the frame goes.
class ZPriceDemoApp : public CWinApp {
public:
    ZPriceDemoApp() : CWinApp("Quorin")
    {
        priceTemplate = static_cast<CMultiDocTemplate*>(AddDocTemplate(
            std::make_unique<CMultiDocTemplate>(10129, NewPriceDocument, NewPriceFrame, NewPriceView)));
        SetMainWnd(&frame);
    }
    ~ZPriceDemoApp() override { CloseAllDocuments(); }

    CMDIFrameWnd frame;
    CMultiDocTemplate* priceTemplate;
};
