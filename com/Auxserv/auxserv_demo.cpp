// Registers the shared dialogs component beside this program and shows one
// of its dialogs through the component, as the program does:
//   auxserv_demo [--english] progress|ask|about|sysinfo|colour|select|messages
#include "com_advise.h"
#include "com_application.h"
#include "com_ptr.h"
#include "com_runtime.h"
#include "create_component.h"
#include "interfaces/aux_sink.h"
#include "interfaces/auxserv.h"
#include "interfaces/language.h"
#include "message_box_ui.h"
#include "version_block.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <cstdio>
#include <cstring>

// The about box is pointed at this very program, so this block supplies the version and legal
// notice that the demo shows.
QUORIN_VERSION_BLOCK("FileVersion=7.1.0.3\nTitle=Quorin\nInternalName=quorin\n"
                     "LegalCopyright=Copyright (C) 1996-2024 Vendrel\n");

namespace {

class DemoApplication final : public ZComApplication {
public:
    // Set by main before the first component is created, so that the component starts in the
    // chosen language.
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// The host's answers to the about box.
class DemoSink final : public IAuxSink {
public:
    // Knows only IUnknown and the sink interface; for others it clears the output pointer, as COM
    // requires. It takes no reference, because the counts below are fixed.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IAuxSink ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // Fixed counts, because the sink lives on the stack of runAbout: a Release must never delete
    // it, and its scope alone ends its life.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    HRESULT ShowHelp(int contextId) override
    {
        std::printf("help %d\n", contextId);
        return S_OK;
    }
    // Numbers other than 53000 and 53001 get the licence line. snprintf cuts a long text to the
    // buffer and still ends it with a zero. For a kind other than text the buffer is left
    // untouched.
    HRESULT GetInfo(int kind, int id, char* buffer, int size) override
    {
        const char* text = id == 53000 ? "Quorin" : id == 53001 ? "Beleggen met een plan" : "Licentie: J. de Vries";
        if (kind == ZInfoText)
            std::snprintf(buffer, static_cast<std::size_t>(size), "%s", text);
        return S_OK;
    }
    HRESULT PostStatus(HWND, const char*) override { return S_OK; }
    HRESULT PostProgress(HWND, const char*) override { return S_OK; }
};

// The object and its interface, each held for as long as the demo needs them.
template <typename Interface>
struct Created {
    // Members are destroyed in reverse order, so the interface is released before the object.
    ZComPtr<IUnknown> object;
    ZComPtr<Interface> iface;

    // The result code is not kept; callers test the interface pointer through operator bool
    // instead.
    Created(const CLSID& clsid, const IID& iid) { CreateComponent(clsid, iid, object.put(), iface.putVoid()); }
    Interface* operator->() const { return iface.get(); }
    explicit operator bool() const { return static_cast<bool>(iface); }
};

// Shows two nested levels on one object: the outer one counts six stocks, the inner one the work
// on each. A stop ends both loops, but both CloseLevel calls still run, so that each opened level
// is closed.
int runProgress()
{
    const Created<IProgress> outer(CLSID_ComProgress, IID_IProgress);
    if (!outer)
        return 1;
    outer->OpenLevel();
    outer->SetText("Optimaliseren van alle aandelen");
    const char* stocks[] = {"AEX-index", "ABN Amro", "ASML", "KPN", "Philips", "Shell"};
    int stop = 0;
    for (int i = 0; i < 6 && !stop; ++i) {
        outer->Step(i + 1, 6, &stop);
        outer->OpenLevel();
        outer->SetText((std::string("Optimaliseren van ") + stocks[i]).c_str());
        // Four million calls move the count only a thousand times: rounds 0 to 3999 report 1, and
        // round 3999999 reports 999 + 1 = 1000. The many calls in between show what a tight loop
        // of Step costs.
        for (int round = 0; round < 4'000'000 && !stop; ++round)
            outer->Step(round / 4000 + 1, 1000, &stop);
        outer->CloseLevel();
    }
    outer->CloseLevel();
    return 0;
}

int runAbout(bool report)
{
    const Created<IAbout> about(CLSID_ComAbout, IID_IAbout);
    if (!about)
        return 1;
    // Declared before the advise object and so destroyed after it, which keeps the sink alive for
    // as long as the connection.
    DemoSink sink;
    ZAdvise advise;
    // Must come before Show, because the box asks for its texts through this connection.
    advise.Advise(about.object.get(), IID_IAuxSink, &sink);
    if (report) {
        // Show doesn't return until the box is closed, so the press on the system report button,
        // 220, is scheduled beforehand and runs in the box's own event loop. If no modal window is
        // up after 200 ms, nothing happens.
        QTimer::singleShot(200, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                if (auto* button = box->findChild<QPushButton*>("ctl_220"))
                    button->click();
        });
    }
    // The temporary byte array lives until the end of the full statement, so the path stays valid
    // throughout the call.
    about->Show(QCoreApplication::applicationFilePath().toUtf8().constData());
    return 0;
}

// The last branch takes what is left, which is "messages": main lets only the four known names
// through.
int runDialog(const char* what)
{
    const Created<IAuxUi> ui(CLSID_AuxservUi, IID_IAuxUi);
    if (!ui)
        return 1;
    if (!std::strcmp(what, "ask")) {
        int answer = 0;
        ui->Ask("Quorin", "Het aandeel Philips bestaat al in het koersbestand.\nWilt u de koersen samenvoegen?",
                &answer);
        std::printf("%d\n", answer);
    } else if (!std::strcmp(what, "colour")) {
        // The high bit marks a reference to a system colour, here number 13, instead of a plain
        // RGB value.
        COLORREF colour = 0x8000000D;
        ui->PickColor(&colour);
        std::printf("%08x\n", colour);
    } else if (!std::strcmp(what, "select")) {
        const std::vector<std::string> items{"Philips", "ABN Amro", "Shell", "KPN", "Unilever", "ASML"};
        // One entry for each item, as the component writes its result by item position.
        std::vector<int> selected(items.size());
        ui->SelectStrings(&items, "Kies aandelen", 0x0802, "", 0, selected.data());
    } else {
        const std::vector<std::string> lines{"Regel 12: onbekend aandeel \"Fokker\"",
                                             "Regel 40: datum 20240231 ongeldig", "Regel 41: koers ontbreekt"};
        ui->ShowMessages(&lines, "Fouten bij importeren");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes first, since the message boxes, the style and the dialogs need a running QApplication.
    QApplication app(argc, argv);
    InstallQtMessageBoxes();
    QApplication::setWindowIcon(app.style()->standardIcon(QStyle::SP_DesktopIcon));
    DemoApplication demo;
    int arg = 1;
    // The switch counts only as the first argument; after it the dialog name moves up one place.
    // Without a name the progress demo runs.
    if (arg < argc && !std::strcmp(argv[arg], "--english")) {
        demo.language = kLanguageEnglish;
        ++arg;
    }
    const char* what = arg < argc ? argv[arg] : "progress";

    std::string error;
    // The library is looked for beside the program, not in the working directory, so the demo can
    // be started from elsewhere.
    const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libAuxserv.so";
    if (FAILED(RegisterServerLibrary(server, &error))) {
        std::fprintf(stderr, "cannot register %s: %s\n", server.c_str(), error.c_str());
        return 1;
    }
    if (!std::strcmp(what, "progress"))
        return runProgress();
    // "sysinfo" is the about box with its report button pressed by the timer.
    if (!std::strcmp(what, "about") || !std::strcmp(what, "sysinfo"))
        return runAbout(!std::strcmp(what, "sysinfo"));
    if (!std::strcmp(what, "ask") || !std::strcmp(what, "colour") || !std::strcmp(what, "select") ||
        !std::strcmp(what, "messages"))
        return runDialog(what);
    std::fprintf(stderr, "usage: auxserv_demo [--english] progress|ask|about|sysinfo|colour|select|messages\n");
    return 2;
}
